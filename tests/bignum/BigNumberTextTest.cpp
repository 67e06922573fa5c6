/*
 * Pins the exact text that BigNumber gives through ToShortString and ToLongString. Each
 * expectation is a TextCase row, and two parameterised suites, one per form, compare the formatted
 * number with the row's text in a single test body. The instantiations group rows by rule, such as
 * plain digits near magnitude 0, unit names, decimals and negative magnitudes. A number's value is
 * coefficient × 1000^magnitude, and rows built with Raw set both fields directly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

#include "bignum/BigNumber.h"
#include "tests/bignum/BigNumberTestSupport.h"

namespace
{

// The texts expected at these limits are written out in full below, so changing a limit in
// BigNumber makes those rows fail until their strings are worked out again.
constexpr int32_t MAX_M = BigNumber::MAX_MAGNITUDE;
constexpr int32_t MIN_M = BigNumber::MIN_MAGNITUDE;
constexpr double MAX_C = BigNumber::MAX_COEFFICIENT;

struct TextCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its instantiation. Separate instantiations may repeat a name, as
    // NegativeValue does.
    const char* name;
    BigNumber number;
    const char* text;
};

// Test names show the case's name, not its bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// Replaces GoogleTest's default numeric suffix, so a failure reads
// Names/BigNumberShortText.Reads/Thousand.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// Short form: Power, health, hit numbers, currency and prices
// ---------------------------------------------------------------------------------------------

class BigNumberShortText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(BigNumberShortText, Reads)
{
    // On failure the fields are printed with 17 significant digits, enough to tell any two doubles
    // apart, so a truncation surprise can be traced to the stored coefficient.
    EXPECT_EQ(GetParam().number.ToShortString(), GetParam().text)
        << ::testing::PrintToString(GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Examples, BigNumberShortText,
                         ::testing::Values(TextCase{"OnePointFiveThousand", {1.5, 1}, "1.500K"},
                                           TextCase{"TwoHundredFiftyMillion", {250.0, 2}, "250M"},
                                           TextCase{"TwelveThousand", {12.0, 1}, "12K"},
                                           TextCase{"SevenPointFiveA", {7.5, 5}, "7.500a"}),
                         CaseName);

// Magnitude 0 has no unit and follows its own decimal rule: the shortest digits that read back as
// the same double, neither padded nor cut to three places. So 12.5 stays 12.5, while the same
// coefficient with a unit would show 12.500.
INSTANTIATE_TEST_SUITE_P(
    MagnitudeZero, BigNumberShortText,
    ::testing::Values(TextCase{"Zero", {}, "0"}, TextCase{"Whole", {7.0}, "7"},
                      TextCase{"Half", {12.5}, "12.5"}, TextCase{"ShortestRoundTrip", {0.1}, "0.1"},
                      TextCase{"AllDigits", {123.456789}, "123.456789"}, TextCase{"Fraction", {0.5}, "0.5"},
                      TextCase{"SmallestPlain", {0.01}, "0.01"}, TextCase{"Negative", {-7.0}, "-7"},
                      TextCase{"NegativeFraction", {-12.5}, "-12.5"},
                      TextCase{"JustBelowThousand", {999.999}, "999.999"}),
    CaseName);

// From magnitude 5 on, the unit is a letter name counted like spreadsheet columns, with index
// magnitude − 4 and no zero digit. Magnitude 30 is index 26, z, and 31 is aa; 706 is index 702 =
// 26 × 26 + 26, zz, and 707 starts aaa. Magnitude 999 is index 995 = 1 × 676 + 12 × 26 + 7, which
// gives alg.
INSTANTIATE_TEST_SUITE_P(
    Names, BigNumberShortText,
    ::testing::Values(TextCase{"Thousand", {1.0, 1}, "1K"}, TextCase{"Million", {1.0, 2}, "1M"},
                      TextCase{"Billion", {1.0, 3}, "1B"}, TextCase{"Trillion", {1.0, 4}, "1T"},
                      TextCase{"Five", {1.0, 5}, "1a"}, TextCase{"Six", {1.0, 6}, "1b"},
                      TextCase{"Thirty", {1.0, 30}, "1z"}, TextCase{"ThirtyOne", {1.0, 31}, "1aa"},
                      TextCase{"FiftySix", {1.0, 56}, "1az"}, TextCase{"FiftySeven", {1.0, 57}, "1ba"},
                      TextCase{"SevenHundredSix", {1.0, 706}, "1zz"},
                      TextCase{"SevenHundredSeven", {1.0, 707}, "1aaa"},
                      TextCase{"NineHundredNinetyNine", {1.0, 999}, "1alg"},
                      TextCase{"OneThousand", {1.0, 1000}, "1alh"},
                      TextCase{"LargestMagnitude", {1.0, MAX_M}, "1fxshrxs"}),
    CaseName);

// Decimals are cut toward zero, never rounded. Rounding 999.9999 to three places would give
// 1000.000B, a coefficient that belongs to the next unit; cutting keeps it at 999.999B.
INSTANTIATE_TEST_SUITE_P(
    Decimals, BigNumberShortText,
    ::testing::Values(TextCase{"PaddedToThreeDigits", {2.0625, 2}, "2.062M"},
                      TextCase{"TruncatedNotRounded", {1.2349, 1}, "1.234K"},
                      TextCase{"NineNineNine", {999.9999, 3}, "999.999B"},
                      // 1.001 is stored as 1.000999…: its decimals truncate to 0 and are left out.
                      TextCase{"FractionJustBelowAThousandthShowsNone", {1.001, 1}, "1K"},
                      TextCase{"FractionJustAboveAThousandth", {1.002, 1}, "1.002K"},
                      TextCase{"NegativeValue", {-1.5, 2}, "-1.500M"},
                      TextCase{"NegativeWhole", {-250.0, 4}, "-250T"},
                      TextCase{"SaturatedTop", {MAX_C, MAX_M}, "999.999fxshrxs"}),
    CaseName);

// At magnitude 1 or −1 a coefficient below 1 drops the unit and is multiplied out: 0.5 × 1000 is
// 500 and −5 × 1000^-1 is −0.005. The comparison is signed, so −1.5 counts as below 1 and shows
// −1500 although 1.5 shows 1.500K. At magnitude 2 the unit stays, as in −1.500M.
INSTANTIATE_TEST_SUITE_P(MagnitudeOneBelowOne, BigNumberShortText,
                         ::testing::Values(
                             // Only numbers written field by field and negative coefficients reach this rule:
                             // they show their plain value.
                             TextCase{"FractionWrittenAtMagnitudeOne", Raw(0.5, 1), "500"},
                             TextCase{"NegativeThousands", {-1.5, 1}, "-1500"},
                             TextCase{"NegativeNearMillion", {-999.5, 1}, "-999500"},
                             TextCase{"NegativeThousandths", {-5.0, -1}, "-0.005"},
                             TextCase{"FractionWrittenAtMagnitudeMinusOne", Raw(0.25, -1), "0.00025"}),
                         CaseName);

// The unit comes from the absolute magnitude and is followed by a superscript "th", the two
// escaped characters. The last row guards the negation of the lowest magnitude: fxshrxt is index
// 2147483644, so the magnitude is 2147483648 without its sign, one more than int32_t can hold.
INSTANTIATE_TEST_SUITE_P(
    NegativeMagnitudes, BigNumberShortText,
    ::testing::Values(TextCase{"Thousandth", {5.0, -1}, "5K\u1D57\u02B0"},
                      TextCase{"Millionth", {1.5, -2}, "1.500M\u1D57\u02B0"},
                      TextCase{"LetterName", {2.0, -5}, "2a\u1D57\u02B0"},
                      TextCase{"NegativeValue", {-2.0, -31}, "-2aa\u1D57\u02B0"},
                      TextCase{"LongestBelowAThousand", {-999.9995, -999}, "-999.999alg\u1D57\u02B0"},
                      TextCase{"SmallestMagnitude", {1.0, MIN_M}, "1fxshrxt\u1D57\u02B0"}),
    CaseName);

// Fields set directly can break the usual coefficient range, and the text must still be sensible.
// NaN, infinity and negative zero give a bare 0 without a unit. A tiny nonzero value keeps its
// unit but loses its sign once its decimals are cut away, hence 0B. An oversized coefficient is
// not moved to a larger unit.
INSTANTIATE_TEST_SUITE_P(
    WrittenFieldByField, BigNumberShortText,
    ::testing::Values(TextCase{"NotANumberShowsZero", Raw(std::numeric_limits<double>::quiet_NaN(), 3), "0"},
                      TextCase{"InfinityShowsZero", Raw(std::numeric_limits<double>::infinity(), 0), "0"},
                      TextCase{"NegativeZeroShowsZero", Raw(-0.0, 2), "0"},
                      TextCase{"HugeCoefficientInFull", Raw(1234567.5, 2), "1234567.500M"},
                      TextCase{"FractionBelowOne", Raw(0.5, 3), "0.500B"},
                      TextCase{"NegativeTooSmallForASign", Raw(-0.0001, 3), "0B"}),
    CaseName);

// ---------------------------------------------------------------------------------------------
// Long form: merchant price labels
// ---------------------------------------------------------------------------------------------

class BigNumberLongText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(BigNumberLongText, Reads)
{
    EXPECT_EQ(GetParam().number.ToLongString(), GetParam().text)
        << ::testing::PrintToString(GetParam().number);
}

// The long form writes magnitudes −1 to 1 as plain digits, cut to three decimals after scaling and
// without trailing zeros. So 1.5 at magnitude −1 is 0.0015 and shows 0.001, and 1.2345 at
// magnitude 1 shows 1234.5. A value cut down to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(PlainValues, BigNumberLongText,
                         ::testing::Values(TextCase{"Zero", {}, "0"}, TextCase{"Whole", {7.0}, "7"},
                                           TextCase{"Half", {12.5}, "12.5"},
                                           TextCase{"ThreeDecimalsTruncated", {12.34567}, "12.345"},
                                           TextCase{"Fraction", {0.5}, "0.5"},
                                           TextCase{"Thousands", {1.5, 1}, "1500"},
                                           TextCase{"ThousandsWithDecimals", {1.2345, 1}, "1234.5"},
                                           TextCase{"LargestThousands", {999.0, 1}, "999000"},
                                           TextCase{"Negative", {-2.5, 1}, "-2500"},
                                           TextCase{"Thousandths", {5.0, -1}, "0.005"},
                                           TextCase{"ThousandthsTruncated", {1.5, -1}, "0.001"},
                                           TextCase{"NegativeThousandths", {-250.0, -1}, "-0.25"},
                                           TextCase{"TruncatesToZeroWithoutSign", Raw(-0.0004, 0), "0"}),
                         CaseName);

// Unlike the short form, trailing zeros go after the cut to three decimals: 1.500 becomes 1.5, but
// the zero inside 1.05 stays.
INSTANTIATE_TEST_SUITE_P(
    Decimals, BigNumberLongText,
    ::testing::Values(TextCase{"NoDecimals", {2.0, 2}, "2 Million"},
                      TextCase{"TrailingZerosRemoved", {1.5, 2}, "1.5 Million"},
                      TextCase{"InnerZeroKept", {1.05, 2}, "1.05 Million"},
                      TextCase{"Truncated", {1.23456, 2}, "1.234 Million"},
                      TextCase{"FractionJustBelowAThousandthShowsNone", {1.001, 3}, "1 Billion"},
                      TextCase{"Negative", {-2.5, 3}, "-2.5 Billion"}),
    CaseName);

// Magnitude m is named after 1000^m, the short-scale name of index m − 1.
INSTANTIATE_TEST_SUITE_P(ShortScaleNames, BigNumberLongText,
                         ::testing::Values(TextCase{"Million", {1.0, 2}, "1 Million"},
                                           TextCase{"Billion", {1.0, 3}, "1 Billion"},
                                           TextCase{"Trillion", {1.0, 4}, "1 Trillion"},
                                           TextCase{"Quadrillion", {1.0, 5}, "1 Quadrillion"},
                                           TextCase{"Quintillion", {1.0, 6}, "1 Quintillion"},
                                           TextCase{"Sextillion", {1.0, 7}, "1 Sextillion"},
                                           TextCase{"Septillion", {1.0, 8}, "1 Septillion"},
                                           TextCase{"Octillion", {1.0, 9}, "1 Octillion"},
                                           TextCase{"Nonillion", {1.0, 10}, "1 Nonillion"},
                                           TextCase{"Decillion", {1.0, 11}, "1 Decillion"}),
                         CaseName);

// The index magnitude − 1 is split into groups of three digits, each named by units, tens and
// hundreds and joined by "lli"; an empty group is "ni". Magnitude 3000004 has index 3,000,003,
// giving tri, ni, tri: Trillinillitrillion. The rows also cover units whose ending depends on what
// follows: 16 is sedec-, 26 sesvigint- and 86 sexoctogint-; 13 is tredec- but 23 tresvigint-.
INSTANTIATE_TEST_SUITE_P(
    ConwayWechslerNames, BigNumberLongText,
    ::testing::Values(
        TextCase{"Undecillion", {1.0, 12}, "1 Undecillion"},
        TextCase{"Duodecillion", {1.0, 13}, "1 Duodecillion"},
        TextCase{"Tredecillion", {1.0, 14}, "1 Tredecillion"},
        TextCase{"Quattuordecillion", {1.0, 15}, "1 Quattuordecillion"},
        TextCase{"Quinquadecillion", {1.0, 16}, "1 Quinquadecillion"},
        TextCase{"Sedecillion", {1.0, 17}, "1 Sedecillion"},
        TextCase{"Septendecillion", {1.0, 18}, "1 Septendecillion"},
        TextCase{"Octodecillion", {1.0, 19}, "1 Octodecillion"},
        TextCase{"Novendecillion", {1.0, 20}, "1 Novendecillion"},
        TextCase{"Vigintillion", {1.0, 21}, "1 Vigintillion"},
        TextCase{"Unvigintillion", {1.0, 22}, "1 Unvigintillion"},
        TextCase{"Tresvigintillion", {1.0, 24}, "1 Tresvigintillion"},
        TextCase{"Sesvigintillion", {1.0, 27}, "1 Sesvigintillion"},
        TextCase{"Septemvigintillion", {1.0, 28}, "1 Septemvigintillion"},
        TextCase{"Novemvigintillion", {1.0, 30}, "1 Novemvigintillion"},
        TextCase{"Trigintillion", {1.0, 31}, "1 Trigintillion"},
        TextCase{"Sestrigintillion", {1.0, 37}, "1 Sestrigintillion"},
        TextCase{"Tresoctogintillion", {1.0, 84}, "1 Tresoctogintillion"},
        TextCase{"Sexoctogintillion", {1.0, 87}, "1 Sexoctogintillion"},
        TextCase{"Nonagintillion", {1.0, 91}, "1 Nonagintillion"},
        TextCase{"Centillion", {1.0, 101}, "1 Centillion"},
        TextCase{"Uncentillion", {1.0, 102}, "1 Uncentillion"},
        TextCase{"Trescentillion", {1.0, 104}, "1 Trescentillion"},
        TextCase{"Sexcentillion", {1.0, 107}, "1 Sexcentillion"},
        TextCase{"Septencentillion", {1.0, 108}, "1 Septencentillion"},
        TextCase{"Decicentillion", {1.0, 111}, "1 Decicentillion"},
        TextCase{"Ducentillion", {1.0, 201}, "1 Ducentillion"},
        TextCase{"Sescentillion", {1.0, 601}, "1 Sescentillion"},
        TextCase{"Novenonagintanongentillion", {1.0, 1000}, "1 Novenonagintanongentillion"},
        TextCase{"Millinillion", {1.0, 1001}, "1 Millinillion"},
        TextCase{"Millimillion", {1.0, 1002}, "1 Millimillion"},
        TextCase{"Millidecillion", {3.25, 1011}, "3.25 Millidecillion"},
        TextCase{"Trillinillitrillion", {1.0, 3000004}, "1 Trillinillitrillion"},
        TextCase{
            "LargestMagnitude",
            {MAX_C, MAX_M},
            "999.999 Billiseptenquadragintacentillitresoctogintaquadringentillisesquadragintasescentillion"}),
    CaseName);

// Below a thousandth the number is named as a fraction: 5 × 1000^-2 is "5 Millionth".
INSTANTIATE_TEST_SUITE_P(
    NegativeMagnitudes, BigNumberLongText,
    ::testing::Values(
        TextCase{"Millionth", {5.0, -2}, "5 Millionth"}, TextCase{"Billionth", {1.5, -3}, "1.5 Billionth"},
        TextCase{"NegativeValue", {-2.0, -12}, "-2 Undecillionth"},
        TextCase{
            "SmallestMagnitude",
            {1.0, MIN_M},
            "1 Billiseptenquadragintacentillitresoctogintaquadringentilliseptenquadragintasescentillionth"}),
    CaseName);

// 1e20 is exact as a double but too large for a 64-bit integer, so this row fails if the whole
// part is ever formatted through one.
INSTANTIATE_TEST_SUITE_P(
    WrittenFieldByField, BigNumberLongText,
    ::testing::Values(TextCase{"NotANumberShowsZero", Raw(std::numeric_limits<double>::quiet_NaN(), 5), "0"},
                      TextCase{"HugeCoefficientInFull", Raw(1e20, 2), "100000000000000000000 Million"}),
    CaseName);

} // namespace
