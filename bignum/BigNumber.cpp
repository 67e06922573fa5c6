#include "bignum/BigNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace
{

// U+1D57 U+02B0, the superscript "th" that marks a negative magnitude in the short form.
constexpr std::string_view ORDINAL_MARK = "\xE1\xB5\x97\xCA\xB0";

// 1000^k and 1000^-k for k = 0 … 102 as correctly rounded literals: every finite double reaches
// the band [1, 1000) with one scaling by one of them (at most two for subnormals).
constexpr int LARGEST_POWER = 102;
constexpr double POWERS[LARGEST_POWER + 1] = {
    1e0,   1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30,  1e33,  1e36,  1e39,  1e42,
    1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63,  1e66,  1e69,  1e72,  1e75,  1e78,  1e81,  1e84,  1e87,
    1e90,  1e93,  1e96,  1e99,  1e102, 1e105, 1e108, 1e111, 1e114, 1e117, 1e120, 1e123, 1e126, 1e129, 1e132,
    1e135, 1e138, 1e141, 1e144, 1e147, 1e150, 1e153, 1e156, 1e159, 1e162, 1e165, 1e168, 1e171, 1e174, 1e177,
    1e180, 1e183, 1e186, 1e189, 1e192, 1e195, 1e198, 1e201, 1e204, 1e207, 1e210, 1e213, 1e216, 1e219, 1e222,
    1e225, 1e228, 1e231, 1e234, 1e237, 1e240, 1e243, 1e246, 1e249, 1e252, 1e255, 1e258, 1e261, 1e264, 1e267,
    1e270, 1e273, 1e276, 1e279, 1e282, 1e285, 1e288, 1e291, 1e294, 1e297, 1e300, 1e303, 1e306};
constexpr double INVERSE_POWERS[LARGEST_POWER + 1] = {
    1e0,    1e-3,   1e-6,   1e-9,   1e-12,  1e-15,  1e-18,  1e-21,  1e-24,  1e-27,  1e-30,  1e-33,  1e-36,
    1e-39,  1e-42,  1e-45,  1e-48,  1e-51,  1e-54,  1e-57,  1e-60,  1e-63,  1e-66,  1e-69,  1e-72,  1e-75,
    1e-78,  1e-81,  1e-84,  1e-87,  1e-90,  1e-93,  1e-96,  1e-99,  1e-102, 1e-105, 1e-108, 1e-111, 1e-114,
    1e-117, 1e-120, 1e-123, 1e-126, 1e-129, 1e-132, 1e-135, 1e-138, 1e-141, 1e-144, 1e-147, 1e-150, 1e-153,
    1e-156, 1e-159, 1e-162, 1e-165, 1e-168, 1e-171, 1e-174, 1e-177, 1e-180, 1e-183, 1e-186, 1e-189, 1e-192,
    1e-195, 1e-198, 1e-201, 1e-204, 1e-207, 1e-210, 1e-213, 1e-216, 1e-219, 1e-222, 1e-225, 1e-228, 1e-231,
    1e-234, 1e-237, 1e-240, 1e-243, 1e-246, 1e-249, 1e-252, 1e-255, 1e-258, 1e-261, 1e-264, 1e-267, 1e-270,
    1e-273, 1e-276, 1e-279, 1e-282, 1e-285, 1e-288, 1e-291, 1e-294, 1e-297, 1e-300, 1e-303, 1e-306};

// c × 1000^k for 0 <= k <= 2 × LARGEST_POWER.
double ScaleUp(double c, int k)
{
    if (k <= LARGEST_POWER)
    {
        return c * POWERS[k];
    }
    return c * POWERS[LARGEST_POWER] * POWERS[k - LARGEST_POWER];
}

// The fewest k steps of × 1000 that bring a (0 < a < 0.01) to at least floor. log10(a) is below
// (exponent + 1) × log10(2), which gives a start at or under the answer.
int StepsUp(double a, double floor)
{
    const double lowest = (std::log10(floor) - (std::ilogb(a) + 1) * 0.30102999566398120) / 3.0;
    int k = static_cast<int>(std::ceil(lowest)) - 1;
    if (k < 0)
    {
        k = 0;
    }
    while (ScaleUp(a, k) < floor)
    {
        ++k;
    }
    return k;
}

// The fewest k steps of ÷ 1000 that bring a (a >= 1000, finite) below 1000; log10(a) is at least
// exponent × log10(2).
int StepsDown(double a)
{
    int k = static_cast<int>(std::ilogb(a) * (0.30102999566398120 / 3.0)) - 1;
    if (k < 0)
    {
        k = 0;
    }
    while (a / POWERS[k] >= 1000.0)
    {
        ++k;
    }
    return k;
}

// Labels are built in place and copied into a string once. The longest label, a coefficient
// written in full (309 digits) with a four-group scale name, stays well below the capacity.
class TextBuffer
{
public:
    void Append(char c)
    {
        if (_size < CAPACITY)
        {
            _data[_size++] = c;
        }
    }
    void Append(std::string_view text)
    {
        const size_t n = text.size() < CAPACITY - _size ? text.size() : CAPACITY - _size;
        std::memcpy(_data.data() + _size, text.data(), n);
        _size += n;
    }
    // Shortest text that reads back as exactly this double.
    void AppendShortest(double value)
    {
        const auto result = std::to_chars(End(), _data.data() + CAPACITY, value);
        _size = static_cast<size_t>(result.ptr - _data.data());
    }
    void AppendInteger(int64_t value)
    {
        const auto result = std::to_chars(End(), _data.data() + CAPACITY, value);
        _size = static_cast<size_t>(result.ptr - _data.data());
    }
    // A non-negative whole double, every digit written out.
    void AppendWhole(double whole)
    {
        if (whole < 1e18)
        {
            AppendInteger(static_cast<int64_t>(whole));
            return;
        }
        const auto result = std::to_chars(End(), _data.data() + CAPACITY, whole, std::chars_format::fixed, 0);
        _size = static_cast<size_t>(result.ptr - _data.data());
    }
    char* Begin() { return _data.data(); }
    size_t Size() const { return _size; }
    std::string Str() const { return std::string(_data.data(), _size); }

private:
    static constexpr size_t CAPACITY = 640;
    char* End() { return _data.data() + _size; }

    std::array<char, CAPACITY> _data;
    size_t _size = 0;
};

// |value| split into its integer part and its first three decimals truncated to an integer. The
// fraction is taken in double precision, so 1.001 (stored as 1.000999…) has no decimals.
struct TruncatedDecimal
{
    double whole;
    int thousandths;
};

TruncatedDecimal Truncate(double magnitudeOfValue)
{
    const double whole = std::floor(magnitudeOfValue);
    int thousandths = static_cast<int>((magnitudeOfValue - whole) * 1000.0);
    if (thousandths > 999)
    {
        thousandths = 999;
    }
    return {whole, thousandths};
}

void AppendThousandths(TextBuffer& out, int thousandths, bool trimZeros)
{
    char digits[4] = {'.', static_cast<char>('0' + thousandths / 100),
                      static_cast<char>('0' + thousandths / 10 % 10),
                      static_cast<char>('0' + thousandths % 10)};
    size_t length = 4;
    if (trimZeros)
    {
        while (digits[length - 1] == '0')
        {
            --length;
        }
    }
    out.Append(std::string_view(digits, length));
}

// "-", the integer part and the three truncated decimals of value: padded to three digits in the
// short form, trailing zeros dropped in the long form. No decimals when they truncate to 0, and no
// sign when nothing but "0" remains.
void AppendDecimal(TextBuffer& out, double value, bool trimZeros)
{
    const TruncatedDecimal parts = Truncate(std::fabs(value));
    if (value < 0.0 && (parts.whole > 0.0 || parts.thousandths > 0))
    {
        out.Append('-');
    }
    out.AppendWhole(parts.whole);
    if (parts.thousandths != 0)
    {
        AppendThousandths(out, parts.thousandths, trimZeros);
    }
}

// Short-form name of magnitude k ≥ 1: K, M, B, T, then (k − 4) in bijective base 26 with a = 1.
// Writes at most SHORT_NAME_CAPACITY characters and returns the end.
constexpr size_t SHORT_NAME_CAPACITY = 16;
constexpr char* WriteShortName(char* out, int64_t k)
{
    if (k <= 4)
    {
        if (k > 0)
        {
            *out++ = "KMBT"[k - 1];
        }
        return out;
    }
    char letters[SHORT_NAME_CAPACITY] = {};
    size_t count = 0;
    for (int64_t n = k - 4; n > 0; n /= 26)
    {
        --n;
        letters[count++] = static_cast<char>('a' + n % 26);
    }
    while (count > 0)
    {
        *out++ = letters[--count];
    }
    return out;
}

void AppendShortName(TextBuffer& out, int64_t k)
{
    char name[SHORT_NAME_CAPACITY];
    out.Append(std::string_view(name, static_cast<size_t>(WriteShortName(name, k) - name)));
}

// Texts of 0 … 999 for the short label, looked up instead of built digit by digit: labels are made
// for numbers all over the range, and the digit counts and the letters of the names would be
// branches the processor cannot guess. Each entry is its characters and, last, its length.
struct LabelPart
{
    char text[3];
    char length;
};
using LabelTable = std::array<LabelPart, 1000>;

constexpr LabelTable WHOLE_TEXTS = []
{
    LabelTable table{};
    for (int n = 0; n < 1000; ++n)
    {
        const int length = n >= 100 ? 3 : n >= 10 ? 2 : 1;
        for (int i = length - 1, v = n; i >= 0; --i, v /= 10)
        {
            table[n].text[i] = static_cast<char>('0' + v % 10);
        }
        table[n].length = static_cast<char>(length);
    }
    return table;
}();

// The three decimals, zero-padded (their "." is written apart).
constexpr LabelTable DECIMAL_TEXTS = []
{
    LabelTable table{};
    for (int n = 0; n < 1000; ++n)
    {
        table[n] = {{static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                     static_cast<char>('0' + n % 10)},
                    3};
    }
    return table;
}();

// The short names of magnitudes 0 … 999 ("", K, M, B, T, a … z, aa … zz, aaa, …).
constexpr LabelTable NAME_TEXTS = []
{
    LabelTable table{};
    for (int k = 0; k < 1000; ++k)
    {
        char name[SHORT_NAME_CAPACITY] = {};
        const char* end = WriteShortName(name, k);
        for (int i = 0; i < 3; ++i)
        {
            table[k].text[i] = name[i];
        }
        table[k].length = static_cast<char>(end - name);
    }
    return table;
}();

char* WritePart(char* out, const LabelPart& part)
{
    std::memcpy(out, part.text, sizeof(part.text));
    return out + part.length;
}

// The short label of a coefficient below 1000 in size at a magnitude from -999 to 999 other than 0,
// the form nearly every label takes: the same text as AppendDecimal (short form) followed by the
// name, written without branches into a buffer small enough for the string to keep it inline.
std::string ShortLabel(double c, int32_t magnitude)
{
    const double a = std::fabs(c);
    const int whole = static_cast<int>(a); // a < 1000, so this is its floor
    const int thousandths = std::min(static_cast<int>((a - whole) * 1000.0), 999);
    const int k = magnitude < 0 ? -magnitude : magnitude;

    // Every part is copied at its full width and the end moved by its length.
    char text[1 + 3 + 4 + 3 + ORDINAL_MARK.size() + 1];
    char* out = text;
    *out = '-';
    out += c < 0.0 && (whole > 0 || thousandths > 0);
    out = WritePart(out, WHOLE_TEXTS[static_cast<size_t>(whole)]);
    *out = '.';
    std::memcpy(out + 1, DECIMAL_TEXTS[static_cast<size_t>(thousandths)].text, 3);
    out += thousandths != 0 ? 4 : 0;
    out = WritePart(out, NAME_TEXTS[static_cast<size_t>(k)]);
    std::memcpy(out, ORDINAL_MARK.data(), ORDINAL_MARK.size());
    out += magnitude < 0 ? ORDINAL_MARK.size() : 0;
    return std::string(text, static_cast<size_t>(out - text));
}

// Latin prefixes for the short-scale names. A units prefix can take a letter from the tens or
// hundreds prefix that follows it: each of those carries the marks that decide which one.
enum Mark : unsigned
{
    MARK_S = 1,
    MARK_X = 2,
    MARK_M = 4,
    MARK_N = 8
};

struct Prefix
{
    std::string_view text;
    unsigned marks;
};

constexpr std::string_view UNITS[10] = {"",        "un", "duo",   "tre",  "quattuor",
                                        "quinqua", "se", "septe", "octo", "nove"};
constexpr Prefix TENS[10] = {{"", 0},
                             {"deci", MARK_N},
                             {"viginti", MARK_M | MARK_S},
                             {"triginta", MARK_N | MARK_S},
                             {"quadraginta", MARK_N | MARK_S},
                             {"quinquaginta", MARK_N | MARK_S},
                             {"sexaginta", MARK_N},
                             {"septuaginta", MARK_N},
                             {"octoginta", MARK_M | MARK_X},
                             {"nonaginta", 0}};
constexpr Prefix HUNDREDS[10] = {{"", 0},
                                 {"centi", MARK_N | MARK_X},
                                 {"ducenti", MARK_N},
                                 {"trecenti", MARK_N | MARK_S},
                                 {"quadringenti", MARK_N | MARK_S},
                                 {"quingenti", MARK_N | MARK_S},
                                 {"sescenti", MARK_N},
                                 {"septingenti", MARK_N},
                                 {"octingenti", MARK_M | MARK_X},
                                 {"nongenti", 0}};
// The first nine names keep their traditional stems.
constexpr std::string_view SMALL_ILLI[10] = {"nilli",     "milli",    "billi",    "trilli",  "quadrilli",
                                             "quintilli", "sextilli", "septilli", "octilli", "nonilli"};

// One group (0 … 999) of a name index, ending in "illi": the units, tens and hundreds prefixes in
// that order, the final vowel replaced by "illi".
void AppendGroup(TextBuffer& out, int group)
{
    if (group < 10)
    {
        out.Append(SMALL_ILLI[group]);
        return;
    }
    const int units = group % 10;
    const Prefix& tens = TENS[group / 10 % 10];
    const Prefix& hundreds = HUNDREDS[group / 100];
    const unsigned next = tens.text.empty() ? hundreds.marks : tens.marks;

    char stem[48];
    size_t length = 0;
    const auto add = [&](std::string_view part)
    {
        std::memcpy(stem + length, part.data(), part.size());
        length += part.size();
    };
    add(UNITS[units]);
    if (units == 3 && (next & (MARK_S | MARK_X)))
    {
        add("s");
    }
    else if (units == 6 && (next & MARK_S))
    {
        add("s");
    }
    else if (units == 6 && (next & MARK_X))
    {
        add("x");
    }
    else if ((units == 7 || units == 9) && (next & MARK_M))
    {
        add("m");
    }
    else if ((units == 7 || units == 9) && (next & MARK_N))
    {
        add("n");
    }
    add(tens.text);
    add(hundreds.text);
    out.Append(std::string_view(stem, length - 1));
    out.Append("illi");
}

// The capitalised short-scale name of 1000^(n + 1): 1 Million, 2 Billion, … 10 Decillion,
// 11 Undecillion, …, 100 Centillion, …, 1000 Millinillion. Indices of a thousand and more are
// written group by group in base 1000, most significant first.
void AppendScaleName(TextBuffer& out, uint64_t n)
{
    int groups[8];
    int count = 0;
    do
    {
        groups[count++] = static_cast<int>(n % 1000);
        n /= 1000;
    } while (n > 0);
    const size_t start = out.Size();
    while (count > 0)
    {
        AppendGroup(out, groups[--count]);
    }
    out.Append("on");
    char& first = out.Begin()[start];
    first = static_cast<char>(first - 'a' + 'A');
}

int64_t AbsoluteMagnitude(int32_t magnitude)
{
    return magnitude < 0 ? -int64_t{magnitude} : int64_t{magnitude};
}

} // namespace

// The whole rule: signs first, then magnitudes, then the scaled coefficients.
int BigNumber::CompareSlow(const BigNumber& a, const BigNumber& b)
{
    const bool aPositive = a.coefficient > 0.0;
    const bool bPositive = b.coefficient > 0.0;
    if (aPositive != bPositive)
    {
        return aPositive ? 1 : -1;
    }
    const int64_t d = int64_t{a.magnitude} - b.magnitude;
    const bool aNegative = a.coefficient < 0.0;
    const bool bNegative = b.coefficient < 0.0;
    if (aNegative || bNegative)
    {
        // Below zero a larger magnitude means a smaller number; zero lies above every negative.
        if (aNegative != bNegative)
        {
            return aNegative ? -1 : 1;
        }
        if (d >= ALIGNMENT_CUTOFF)
        {
            return -1;
        }
        if (d <= -ALIGNMENT_CUTOFF)
        {
            return 1;
        }
        return CompareScaled(a, b, d);
    }
    if (d >= ALIGNMENT_CUTOFF)
    {
        return 1;
    }
    if (d <= -ALIGNMENT_CUTOFF)
    {
        return -1;
    }
    return CompareScaled(a, b, d);
}

BigNumber BigNumber::NormaliseSlow(double c, int64_t m)
{
    if (c == 0.0 || !std::isfinite(c))
    {
        return BigNumber();
    }
    // Stepping by 1000 a hundred times would drift (1e300 would end as 999.9999999999997 × 1000^99);
    // one scaling by the whole power lands where the steps aim. A single step is the same either way.
    const double a = std::fabs(c);
    if (a < 0.01)
    {
        int k = StepsUp(a, 0.01);
        if (m - k != 0 && ScaleUp(a, k) < 1.0)
        {
            ++k; // the second loop's step, folded into the same scaling
        }
        c = ScaleUp(c, k);
        m -= k;
    }
    else if (a >= 1000.0)
    {
        const int k = StepsDown(a);
        c /= POWERS[k];
        m += k;
    }
    // The rule itself; after the scaling above each loop takes at most one step.
    while (std::fabs(c) < 0.01)
    {
        c *= 1000.0;
        --m;
    }
    while (std::fabs(c) < 1.0 && m != 0)
    {
        c *= 1000.0;
        --m;
    }
    while (std::fabs(c) >= 1000.0)
    {
        c /= 1000.0;
        ++m;
    }
    if (m > MAX_MAGNITUDE)
    {
        return BigNumber(std::copysign(MAX_COEFFICIENT, c), MAX_MAGNITUDE, RAW);
    }
    if (m < MIN_MAGNITUDE)
    {
        return BigNumber(std::copysign(1.0, c), MIN_MAGNITUDE, RAW);
    }
    return BigNumber(c, static_cast<int32_t>(m), RAW);
}

// Operands written field by field can hold coefficients whose sum overflows the double range;
// normalised first, they cannot.
BigNumber BigNumber::SumSlow(double c, int32_t m, double ac, int32_t am, double bc, int32_t bm)
{
    if (std::isinf(c) && std::isfinite(ac) && std::isfinite(bc))
    {
        const BigNumber a = Normalise(ac, am);
        const BigNumber b = Normalise(bc, bm);
        return Sum(a.coefficient, a.magnitude, b.coefficient, b.magnitude);
    }
    return NormaliseSlow(c, m);
}

// A product or quotient of finite non-zero coefficients that leaves the normal double range
// (large factors, coefficients written field by field) is redone on normalised operands, whose
// coefficients multiply and divide within it, instead of collapsing to zero.
BigNumber BigNumber::ScaleSlow(const BigNumber& a, double factor)
{
    const double c = a.coefficient * factor;
    if (std::isnormal(c))
    {
        return NormaliseSlow(c, a.magnitude);
    }
    if (std::isnormal(a.coefficient) && std::isfinite(factor) && factor != 0.0)
    {
        return Normalise(a.coefficient, a.magnitude) * BigNumber(factor);
    }
    return NormaliseSlow(c, a.magnitude);
}

BigNumber BigNumber::ProductSlow(const BigNumber& a, const BigNumber& b)
{
    const double c = a.coefficient * b.coefficient;
    const int64_t m = int64_t{a.magnitude} + b.magnitude;
    if (std::isnormal(c))
    {
        return NormaliseSlow(c, m);
    }
    if (std::isnormal(a.coefficient) && std::isnormal(b.coefficient))
    {
        const BigNumber x = Normalise(a.coefficient, a.magnitude);
        const BigNumber y = Normalise(b.coefficient, b.magnitude);
        return NormaliseSlow(x.coefficient * y.coefficient, int64_t{x.magnitude} + y.magnitude);
    }
    return NormaliseSlow(c, m);
}

BigNumber BigNumber::QuotientSlow(const BigNumber& a, const BigNumber& b)
{
    const double c = a.coefficient / b.coefficient;
    const int64_t m = int64_t{a.magnitude} - b.magnitude;
    if (std::isnormal(c))
    {
        return NormaliseSlow(c, m);
    }
    if (std::isnormal(a.coefficient) && std::isnormal(b.coefficient))
    {
        const BigNumber x = Normalise(a.coefficient, a.magnitude);
        const BigNumber y = Normalise(b.coefficient, b.magnitude);
        return NormaliseSlow(x.coefficient / y.coefficient, int64_t{x.magnitude} - y.magnitude);
    }
    // Division by zero, or an infinite or not-a-number operand: zero, like any infinite result.
    return NormaliseSlow(c, m);
}

double BigNumber::ToDouble() const
{
    if (coefficient == 0.0)
    {
        return 0.0;
    }
    double c = coefficient;
    int64_t m = magnitude;
    // Beyond the table the value is far outside the double range for any normalised coefficient;
    // a coefficient written field by field is scaled in whole table steps until it is too.
    while (m > LARGEST_POWER && std::isfinite(c))
    {
        c *= POWERS[LARGEST_POWER];
        m -= LARGEST_POWER;
    }
    while (m < -LARGEST_POWER && c != 0.0)
    {
        c *= INVERSE_POWERS[LARGEST_POWER];
        m += LARGEST_POWER;
    }
    if (!std::isfinite(c) || c == 0.0)
    {
        return c;
    }
    return m >= 0 ? c * POWERS[m] : c * INVERSE_POWERS[-m];
}

namespace
{

// Every short label but the common one: zero, plain values, coefficients written field by field.
[[gnu::noinline]] std::string ShortTextInFull(double c, int32_t magnitude)
{
    if (c == 0.0 || !std::isfinite(c))
    {
        return "0";
    }
    TextBuffer out;
    if (magnitude == 0)
    {
        out.AppendShortest(c);
        return out.Str();
    }
    if ((magnitude == 1 || magnitude == -1) && c < 1.0)
    {
        // The plain value: c × 1000^magnitude.
        out.AppendShortest(magnitude == 1 ? c * 1000.0 : c / 1000.0);
        return out.Str();
    }
    AppendDecimal(out, c, false);
    AppendShortName(out, AbsoluteMagnitude(magnitude));
    if (magnitude < 0)
    {
        out.Append(ORDINAL_MARK);
    }
    return out.Str();
}

} // namespace

std::string BigNumber::ToShortString() const
{
    const double c = coefficient;
    const int32_t m = magnitude;
    const bool plainValue = m == 0 || ((m == 1 || m == -1) && c < 1.0);
    if (!plainValue && c != 0.0 && std::fabs(c) < 1000.0 && m > -1000 && m < 1000)
    {
        return ShortLabel(c, m);
    }
    return ShortTextInFull(c, m);
}

std::string BigNumber::ToLongString() const
{
    const double c = coefficient;
    if (c == 0.0 || !std::isfinite(c))
    {
        return "0";
    }
    TextBuffer out;
    if (magnitude > 1 || magnitude < -1)
    {
        AppendDecimal(out, c, true);
        out.Append(' ');
        AppendScaleName(out, static_cast<uint64_t>(AbsoluteMagnitude(magnitude) - 1));
        if (magnitude < 0)
        {
            // 1000^-2 is a millionth: "5 Millionth" is 5 × 10^-6.
            out.Append("th");
        }
        return out.Str();
    }
    const double plain = magnitude == 0 ? c : magnitude == 1 ? c * 1000.0 : c / 1000.0;
    AppendDecimal(out, plain, true);
    return out.Str();
}

std::string BigNumber::ToJson() const
{
    const bool finite = std::isfinite(coefficient);
    TextBuffer out;
    out.Append("{\"coefficient\": ");
    out.AppendShortest(finite ? coefficient : 0.0);
    out.Append(", \"magnitude\": ");
    out.AppendInteger(finite ? magnitude : 0);
    out.Append('}');
    return out.Str();
}

namespace
{

// A reader for the two-field object of BigNumber::FromJson; it knows no other JSON.
class JsonObjectReader
{
public:
    explicit JsonObjectReader(std::string_view text) : _text(text) {}

    std::optional<BigNumber> Read()
    {
        bool haveCoefficient = false;
        bool haveMagnitude = false;
        double coefficient = 0.0;
        int32_t magnitude = 0;

        SkipSpace();
        if (!Consume('{'))
        {
            return Fail("expected '{'");
        }
        SkipSpace();
        if (!Consume('}'))
        {
            while (true)
            {
                SkipSpace();
                const size_t keyAt = _pos;
                std::string_view key;
                if (!ReadKey(key))
                {
                    return Fail("expected a field name in double quotes");
                }
                SkipSpace();
                if (!Consume(':'))
                {
                    return Fail("expected ':' after \"" + std::string(key) + "\"");
                }
                SkipSpace();
                if (key == "coefficient")
                {
                    if (haveCoefficient)
                    {
                        return FailAt(keyAt, "duplicate field \"coefficient\"");
                    }
                    if (!ReadCoefficient(coefficient))
                    {
                        return std::nullopt;
                    }
                    haveCoefficient = true;
                }
                else if (key == "magnitude")
                {
                    if (haveMagnitude)
                    {
                        return FailAt(keyAt, "duplicate field \"magnitude\"");
                    }
                    if (!ReadMagnitude(magnitude))
                    {
                        return std::nullopt;
                    }
                    haveMagnitude = true;
                }
                else
                {
                    return FailAt(keyAt, "unknown field \"" + std::string(key) + "\"");
                }
                SkipSpace();
                if (Consume('}'))
                {
                    break;
                }
                if (!Consume(','))
                {
                    return Fail("expected ',' or '}'");
                }
            }
        }
        if (!haveCoefficient)
        {
            return Fail("missing field \"coefficient\"");
        }
        if (!haveMagnitude)
        {
            return Fail("missing field \"magnitude\"");
        }
        SkipSpace();
        if (_pos != _text.size())
        {
            return Fail("unexpected text after the object");
        }
        return BigNumber(coefficient, magnitude);
    }

    const std::string& Error() const { return _error; }

private:
    std::optional<BigNumber> Fail(const std::string& reason) { return FailAt(_pos, reason); }
    std::optional<BigNumber> FailAt(size_t at, const std::string& reason)
    {
        _error = reason + " at character " + std::to_string(at + 1);
        return std::nullopt;
    }

    void SkipSpace()
    {
        while (_pos < _text.size() &&
               (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r'))
        {
            ++_pos;
        }
    }
    bool Consume(char c)
    {
        if (_pos < _text.size() && _text[_pos] == c)
        {
            ++_pos;
            return true;
        }
        return false;
    }
    bool IsDigitAt(size_t at) const { return at < _text.size() && _text[at] >= '0' && _text[at] <= '9'; }
    size_t SkipDigits(size_t at) const
    {
        while (IsDigitAt(at))
        {
            ++at;
        }
        return at;
    }

    // Field names here need no escapes; a name with one is simply not a known field.
    bool ReadKey(std::string_view& key)
    {
        if (!Consume('"'))
        {
            return false;
        }
        const size_t start = _pos;
        while (_pos < _text.size() && _text[_pos] != '"')
        {
            if (_text[_pos] == '\\' && _pos + 1 < _text.size())
            {
                ++_pos;
            }
            ++_pos;
        }
        if (_pos >= _text.size())
        {
            return false;
        }
        key = _text.substr(start, _pos - start);
        ++_pos;
        return true;
    }

    // The end of a JSON number starting at _pos (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?),
    // or npos when there is none. integral reports whether it had neither fraction nor exponent.
    size_t ScanNumber(bool& integral) const
    {
        size_t at = _pos;
        if (at < _text.size() && _text[at] == '-')
        {
            ++at;
        }
        if (!IsDigitAt(at))
        {
            return std::string_view::npos;
        }
        at = _text[at] == '0' ? at + 1 : SkipDigits(at);
        integral = true;
        if (at < _text.size() && _text[at] == '.')
        {
            if (!IsDigitAt(at + 1))
            {
                return std::string_view::npos;
            }
            at = SkipDigits(at + 1);
            integral = false;
        }
        if (at < _text.size() && (_text[at] == 'e' || _text[at] == 'E'))
        {
            ++at;
            if (at < _text.size() && (_text[at] == '+' || _text[at] == '-'))
            {
                ++at;
            }
            if (!IsDigitAt(at))
            {
                return std::string_view::npos;
            }
            at = SkipDigits(at);
            integral = false;
        }
        return at;
    }

    bool ReadCoefficient(double& value)
    {
        bool integral = false;
        const size_t end = ScanNumber(integral);
        if (end == std::string_view::npos)
        {
            Fail("coefficient: expected a number");
            return false;
        }
        const auto result = std::from_chars(_text.data() + _pos, _text.data() + end, value);
        if (result.ec != std::errc() || !std::isfinite(value))
        {
            Fail("coefficient: number out of range");
            return false;
        }
        _pos = end;
        return true;
    }

    bool ReadMagnitude(int32_t& value)
    {
        bool integral = false;
        const size_t end = ScanNumber(integral);
        if (end == std::string_view::npos || !integral)
        {
            Fail("magnitude: expected an integer");
            return false;
        }
        const auto result = std::from_chars(_text.data() + _pos, _text.data() + end, value);
        if (result.ec != std::errc())
        {
            Fail("magnitude: integer out of the 32-bit range");
            return false;
        }
        _pos = end;
        return true;
    }

    std::string_view _text;
    size_t _pos = 0;
    std::string _error;
};

} // namespace

std::optional<BigNumber> BigNumber::FromJson(std::string_view text, std::string* error)
{
    JsonObjectReader reader(text);
    std::optional<BigNumber> result = reader.Read();
    if (!result && error != nullptr)
    {
        *error = reader.Error();
    }
    return result;
}
