/*
 * Builds the label texts by scanning a designer's format from left to right, replacing the
 * placeholders it recognises and copying the rest. Number looks for the {0} forms, Date for runs
 * of field letters and quoted text. Both hand their values to Padded, which adds the zeros.
 */
#include "loomwork/persistence/ProfileLabelFormat.h"

#include <algorithm>

namespace Loomwork::Core
{

namespace
{

// At most this many digits of padding: a format cannot make the label allocate without bound.
constexpr std::size_t MAX_PADDING = 16;

std::string Padded(int64_t value, std::size_t digits)
{
    // The sign is put on after padding, so -3 at two digits gives -03. The 64-bit parameter lets
    // even the smallest int32_t be negated without overflow.
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

} // namespace

std::string ProfileLabelFormat::Number(std::string_view format, int32_t number)
{
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size())
    {
        if (format.compare(i, 3, "{0}") == 0)
        {
            out += Padded(number, 0);
            i += 3;
            continue;
        }
        // For "{0:00}" with 3, end stops at the closing brace with zeros at 2, so 03 is appended
        // and the scan resumes after the brace.
        if (format.compare(i, 3, "{0:") == 0)
        {
            std::size_t end = i + 3;
            while (end < format.size() && format[end] == '0')
                ++end;
            const std::size_t zeros = end - (i + 3);
            // An unclosed form, one without zeros or one with more than 16 falls through and is
            // copied as plain text, one character at a time.
            if (zeros > 0 && zeros <= MAX_PADDING && end < format.size() && format[end] == '}')
            {
                out += Padded(number, zeros);
                i = end + 1;
                continue;
            }
        }
        out.push_back(format[i]);
        ++i;
    }
    return out;
}

std::string ProfileLabelFormat::Date(std::string_view format, const ProfileDate& date)
{
    struct Field
    {
        char letter;
        int value;
    };
    const Field fields[] = {{'y', date.year}, {'M', date.month},  {'d', date.day},
                            {'H', date.hour}, {'m', date.minute}, {'s', date.second}};
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '\'')
        {
            if (i + 1 < format.size() && format[i + 1] == '\'')
            {
                out.push_back('\'');
                i += 2;
                continue;
            }
            const std::size_t close = format.find('\'', i + 1);
            // A quote that is never closed takes in the rest of the format.
            const std::size_t stop = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, stop - i - 1));
            i = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        const Field* field = nullptr;
        for (const Field& candidate : fields)
            if (candidate.letter == c)
                field = &candidate;
        if (field == nullptr)
        {
            out.push_back(c);
            ++i;
            continue;
        }
        // The whole run of one letter counts as a single field, so MM is one month and not two.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // Three or more letters show the full year; fewer show its last two digits, so 2005 gives
        // 2005 for yyyy, 05 for yy and 5 for y. Other fields stop at two digits of padding however
        // long the run is.
        if (c == 'y')
            out +=
                run >= 3 ? Padded(field->value, std::min(run, MAX_PADDING)) : Padded(field->value % 100, run);
        else
            out += Padded(field->value, run >= 2 ? 2 : 1);
        i += run;
    }
    return out;
}

} // namespace Loomwork::Core
