#pragma once

#include <string>

namespace Engine
{

class PreferenceStore;

// The identifier analytics reports for this installation: 32 random hexadecimal digits made the
// first time it is asked for and kept in the preference store. It is drawn from the system's
// random source, never from hardware, the account or anything else that names the person, so
// deleting the preferences makes the device a new, unrelated one. A new id is staged in the
// store, not saved.
class AnalyticsInstallId
{
public:
    static constexpr const char* KEY = "analytics.installId";

    static std::string Get(PreferenceStore& store);
    static bool IsWellFormed(const std::string& id);
};

} // namespace Engine
