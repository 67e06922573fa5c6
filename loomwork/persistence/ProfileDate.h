#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Loomwork::Core
{

// The local date and time of a profile's last save, to the second. Written as ISO 8601 without a
// zone ("2026-12-24T13:25:36"), which reads back to the same date and time on every machine.
struct ProfileDate
{
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const ProfileDate&) const = default;

    std::string ToText() const;
    // Nothing for a text that is not such a date (a profile with it counts as never saved).
    static std::optional<ProfileDate> Parse(std::string_view text);

    // The current local date and time; tests replace the clock (for the world running the test).
    static ProfileDate Now();
    static void SetClockForTesting(std::function<ProfileDate()> clock);
};

} // namespace Loomwork::Core
