/*
 * Converts a save date to and from its fixed 19-character text and reads the current local time.
 * Now prefers a replacement clock held in the current world's services and falls back to the
 * system clock when none is set.
 */
#include "loomwork/persistence/ProfileDate.h"

#include "engine/services/WorldServices.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace Loomwork::Core
{

namespace
{

struct TestClock
{
    std::function<ProfileDate()> now;
};

// Returned by reference, so the same accessor serves both to call the clock and to replace it.
std::function<ProfileDate()>& Clock()
{
    return Engine::WorldServices::Current().Get<TestClock>().now;
}

bool ReadNumber(std::string_view text, size_t start, size_t length, int low, int high, int& value)
{
    std::string_view digits = text.substr(start, length);
    // Checked by hand because from_chars would accept a leading minus sign.
    for (char c : digits)
    {
        if (c < '0' || c > '9')
            return false;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value >= low && value <= high;
}

} // namespace

std::string ProfileDate::ToText() const
{
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<ProfileDate> ProfileDate::Parse(std::string_view text)
{
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    ProfileDate date;
    // Seconds run to 60 to admit a leap second.
    if (!ReadNumber(text, 0, 4, 1, 9999, date.year) || !ReadNumber(text, 5, 2, 1, 12, date.month) ||
        !ReadNumber(text, 8, 2, 1, 31, date.day) || !ReadNumber(text, 11, 2, 0, 23, date.hour) ||
        !ReadNumber(text, 14, 2, 0, 59, date.minute) || !ReadNumber(text, 17, 2, 0, 60, date.second))
        return std::nullopt;
    return date;
}

ProfileDate ProfileDate::Now()
{
    if (Clock())
        return Clock()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm year counts from 1900 and its month from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void ProfileDate::SetClockForTesting(std::function<ProfileDate()> clock)
{
    // An empty function brings the system clock back.
    Clock() = std::move(clock);
}

} // namespace Loomwork::Core
