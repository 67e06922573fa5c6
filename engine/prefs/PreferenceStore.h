#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

// The persistent key-value store behind player settings and save records. Every value is text;
// the number helpers store the number's text, so a value written as a number can be read back as
// a string and the other way round. Writes are staged: reads see them at once, but only Save()
// makes them durable, as one unit.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Commits every staged change at once. False when the commit failed; the changes then stay
    // staged, so a later Save() can try again.
    virtual bool Save() = 0;
    // Why the last Save() failed, in one line; empty after a successful one.
    virtual std::string LastError() const { return {}; }

    // A missing value, or one that is not entirely a number of the asked kind, gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    // The text forms the number helpers use: shortest round-trip decimal; non-finite values as
    // "NaN", "Infinity" and "-Infinity" so they read back unchanged.
    static std::string FormatFloat(float value);
    static bool ParseFloat(std::string_view text, float& value);
    static bool ParseInt(std::string_view text, int32_t& value);
};

} // namespace Engine
