#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "loomwork/persistence/ProfileDate.h"

namespace Loomwork::Core
{

// The two display forms of the profile label. Designers' formats are read as plain text with a
// few placeholders; nothing in them is ever handed to a formatting library, so any text is safe.
class ProfileLabelFormat
{
public:
    // Every "{0}" becomes the number; "{0:00}" pads it with zeros to as many digits as there are
    // zeros (3 with "{0:00}" shows as 03). Any other text, braces included, is kept as it is.
    static std::string Number(std::string_view format, int32_t number);

    // The date fields yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss and s are replaced (MM is the month,
    // mm the minute); text in single quotes is kept as it is ('' outside quotes is one quote); any other
    // character is kept as it is.
    static std::string Date(std::string_view format, const ProfileDate& date);
};

} // namespace Loomwork::Core
