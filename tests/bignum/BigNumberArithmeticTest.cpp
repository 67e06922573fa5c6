/*
 * Checks BigNumber, a coefficient times a power of 1000, through construction, arithmetic,
 * ordering and conversion to double. Tables of named cases drive most tests: each row supplies
 * operands and an expected result, and the test body runs it through the related operators.
 * Operands written in braces pass through the constructor and so arrive normalised, while Raw
 * supplies coefficients outside the normal band. Most results are compared exactly; a tolerance
 * appears only where scaling by a large power can round.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "bignum/BigNumber.h"
#include "tests/bignum/BigNumberTestSupport.h"

namespace
{

constexpr int32_t MAX_M = BigNumber::MAX_MAGNITUDE;
constexpr int32_t MIN_M = BigNumber::MIN_MAGNITUDE;
constexpr double MAX_C = BigNumber::MAX_COEFFICIENT;
const double INF = std::numeric_limits<double>::infinity();
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// A plain pair instead of a BigNumber, so the expected values are not themselves passed through
// the normalisation being tested.
struct Expected
{
    double coefficient;
    int32_t magnitude;
};

void ExpectExactly(const BigNumber& actual, Expected expected)
{
    // No tolerance here: a table row must state the very double that the operation yields. Cases
    // that can round use EXPECT_NEAR in tests of their own.
    EXPECT_EQ(actual.coefficient, expected.coefficient) << ::testing::PrintToString(actual);
    EXPECT_EQ(actual.magnitude, expected.magnitude) << ::testing::PrintToString(actual);
    if (expected.coefficient == 0.0)
    {
        // EXPECT_EQ treats -0.0 and +0.0 as equal, so only the sign bit can tell them apart.
        EXPECT_FALSE(std::signbit(actual.coefficient)) << "zero is stored as +0";
    }
}

// Normalised: zero; 0.01 <= |c| < 1000 at magnitude 0; 1 <= |c| < 1000 elsewhere.
bool IsNormalised(const BigNumber& n)
{
    const double a = std::fabs(n.coefficient);
    if (n.coefficient == 0.0)
    {
        return n.magnitude == 0;
    }
    // NaN and infinity both fail the first comparison and so count as not normalised. A
    // coefficient of 0.5 passes at magnitude 0 but fails at magnitude 1, where it should have
    // become 500 at magnitude 0.
    return a < 1000.0 && (n.magnitude == 0 ? a >= 0.01 : a >= 1.0);
}

TEST(BigNumberValueType, IsSixteenTriviallyCopyableBytesAndDefaultsToZero)
{
    // Checked at compile time: an 8-byte double and a 4-byte integer, padded to the double's
    // alignment. Another field wider than the padding would break the build here.
    static_assert(sizeof(BigNumber) == 16);
    static_assert(std::is_trivially_copyable_v<BigNumber>);
    ExpectExactly(BigNumber(), {0.0, 0});
    // The largest double below 1000, so a value saturated at the top still satisfies the rule that
    // a coefficient stays under 1000.
    EXPECT_EQ(BigNumber::MAX_COEFFICIENT, std::nextafter(1000.0, 0.0));
}

// ---------------------------------------------------------------------------------------------
// Normalisation
// ---------------------------------------------------------------------------------------------

struct NormaliseCase
{
    const char* name;
    // The raw constructor arguments, before any normalisation.
    double coefficient;
    int32_t magnitude;
    Expected expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const NormaliseCase& c, std::ostream* out)
{
    *out << c.name;
}

class BigNumberNormalise : public ::testing::TestWithParam<NormaliseCase>
{
};

TEST_P(BigNumberNormalise, GivesTheNormalForm)
{
    const NormaliseCase& c = GetParam();
    ExpectExactly(BigNumber(c.coefficient, c.magnitude), c.expected);
    // Rows at magnitude 0 also go through the one-argument constructor, which must give the same
    // result as passing 0 explicitly.
    if (c.magnitude == 0)
    {
        ExpectExactly(BigNumber(c.coefficient), c.expected);
    }
}

// Values that are not finite become zero, whereas finite ones beyond the magnitude range saturate
// with their sign kept. At the bottom that means rising to 1.0, not vanishing: 0.5 at MIN_M has no
// lower magnitude to move to. TinyCrossesMagnitudeZero traces as 0.000005 at 1, then 0.005 at 0,
// which is still below 0.01, then 5 at -1.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberNormalise,
    ::testing::Values(
        NormaliseCase{"Zero", 0.0, 0, {0.0, 0}}, NormaliseCase{"NegativeZero", -0.0, 0, {0.0, 0}},
        NormaliseCase{"ZeroAtAMagnitude", 0.0, 7, {0.0, 0}}, NormaliseCase{"Infinity", INF, 0, {0.0, 0}},
        NormaliseCase{"NegativeInfinity", -INF, 3, {0.0, 0}},
        NormaliseCase{"NotANumber", NOT_A_NUMBER, 0, {0.0, 0}}, NormaliseCase{"Plain", 7.0, 0, {7.0, 0}},
        NormaliseCase{"FractionStaysAtMagnitudeZero", 0.5, 0, {0.5, 0}},
        NormaliseCase{"SmallestPlainFraction", 0.01, 0, {0.01, 0}},
        NormaliseCase{"BelowAHundredthMovesDown", 0.005, 0, {5.0, -1}},
        NormaliseCase{"Thousand", 1000.0, 0, {1.0, 1}},
        NormaliseCase{"JustBelowThousand", 999.999, 0, {999.999, 0}},
        NormaliseCase{"Thousands", 1500.0, 0, {1.5, 1}}, NormaliseCase{"Million", 1e6, 0, {1.0, 2}},
        NormaliseCase{"Negative", -1500.0, 0, {-1.5, 1}},
        NormaliseCase{"NegativeFraction", -0.5, 0, {-0.5, 0}},
        NormaliseCase{"FractionAtPositiveMagnitudeMovesDown", 0.5, 1, {500.0, 0}},
        NormaliseCase{"FractionMovesDownUntilWhole", 0.5, 2, {500.0, 1}},
        NormaliseCase{"FractionAtNegativeMagnitudeKeepsMoving", 0.5, -1, {500.0, -2}},
        NormaliseCase{"TinyCrossesMagnitudeZero", 0.000005, 1, {5.0, -1}},
        NormaliseCase{"LargeAtNegativeMagnitude", 1500.0, -1, {1.5, 0}},
        NormaliseCase{"LargeAtPositiveMagnitude", 2500.0, 2, {2.5, 3}},
        NormaliseCase{"AboveTheTopSaturates", 1500.0, MAX_M, {MAX_C, MAX_M}},
        NormaliseCase{"NegativeAboveTheTopSaturates", -2e6, MAX_M, {-MAX_C, MAX_M}},
        NormaliseCase{"FractionAtTheBottomSaturates", 0.5, MIN_M, {1.0, MIN_M}},
        NormaliseCase{"NegativeTinyAtTheBottomSaturates", -0.000001, MIN_M + 1, {-1.0, MIN_M}},
        NormaliseCase{"LargeAtTheBottomIsFine", 1500.0, MIN_M, {1.5, MIN_M + 1}},
        NormaliseCase{"WholeAtTheTopIsFine", 999.0, MAX_M, {999.0, MAX_M}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, so it is listed under BigNumberNormalise, while the table rows are listed under
// Table/BigNumberNormalise. A test filter has to allow for both names.
TEST(BigNumberNormalise, ExtremeDoublesTerminateInTheBand)
{
    struct Extreme
    {
        double value;
        int32_t magnitude;
    };
    // The two ends of the double range. DBL_MAX is about 1.797e308, that is 179.7 × 1000^102, and
    // the smallest subnormal reaches six magnitudes further from zero than the largest double
    // does.
    const Extreme cases[] = {
        {DBL_MAX, 102},
        {-DBL_MAX, 102},
        {1e300, 100},
        {DBL_MIN, -103},                                   // 2.2e-308 = 22.25… × 1000^-103
        {std::numeric_limits<double>::denorm_min(), -108}, // 4.9e-324 = 4.94… × 1000^-108
        {-std::numeric_limits<double>::denorm_min(), -108},
    };
    for (const Extreme& c : cases)
    {
        const BigNumber n(c.value);
        EXPECT_TRUE(IsNormalised(n)) << c.value << " → " << ::testing::PrintToString(n);
        EXPECT_EQ(n.magnitude, c.magnitude) << c.value;
        EXPECT_EQ(std::signbit(n.coefficient), std::signbit(c.value)) << c.value;
    }
    // One scaling by the whole power, not a hundred steps of ÷ 1000 that would drift to
    // 999.9999999999997 × 1000^99.
    EXPECT_EQ(BigNumber(1e300).coefficient, 1.0);
    // 1000^102 has no exact double, so the last digits of this quotient may be rounded and a small
    // tolerance is allowed.
    EXPECT_NEAR(BigNumber(DBL_MAX).coefficient, 179.76931348623157, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------------------------

struct BinaryCase
{
    const char* name;
    // Both operands are built by the normalising constructor; a row that needs a coefficient
    // outside the band must use Raw.
    BigNumber a;
    BigNumber b;
    Expected expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const BinaryCase& c, std::ostream* out)
{
    *out << c.name;
}

// GoogleTest builds the test name from this string, so case names must be unique within a table
// and hold only letters and digits, without spaces.
std::string CaseName(const ::testing::TestParamInfo<BinaryCase>& info)
{
    return info.param.name;
}

class BigNumberAddition : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(BigNumberAddition, AlignsOnTheLargerMagnitude)
{
    const BinaryCase& c = GetParam();
    ExpectExactly(c.a + c.b, c.expected);
    // The swapped order matters for the tables: rows such as FarApartKeepsTheLarger list the
    // larger operand first, and this line covers the case where it comes second.
    ExpectExactly(c.b + c.a, c.expected);
    // The compound operator changes its left side, so it works on a copy and leaves the shared
    // parameter untouched.
    BigNumber sum = c.a;
    sum += c.b;
    ExpectExactly(sum, c.expected);
}

// OppositeSignsBorrowAMagnitude is 1,000,000 - 1 = 999,999, which drops to 999.999 at magnitude 1.
// The far-apart rows sit exactly 16 magnitudes apart, 20 against 4, where the smaller operand no
// longer counts. In ExtremeMagnitudesApart the distance between the two magnitudes does not fit in
// 32 bits, so it has to be computed in a wider type or the wrong operand could be dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberAddition,
    ::testing::Values(BinaryCase{"SameMagnitude", {1.5, 1}, {2.0, 1}, {3.5, 1}},
                      BinaryCase{"SmallerOperandScaledDown", {1.5, 1}, {500.0, 0}, {2.0, 1}},
                      BinaryCase{"CarriesIntoTheNextMagnitude", {999.0, 1}, {1.0, 1}, {1.0, 2}},
                      BinaryCase{"OppositeSignsCancel", {1.5, 1}, {-1.5, 1}, {0.0, 0}},
                      BinaryCase{"OppositeSignsBorrowAMagnitude", {1.0, 2}, {-1.0, 0}, {999.999, 1}},
                      BinaryCase{"NegativePlusNegative", {-1.5, 1}, {-500.0, 0}, {-2.0, 1}},
                      BinaryCase{"ZeroIsTheIdentity", {}, {2.5, 3}, {2.5, 3}},
                      // Zero sits at magnitude 0; aligning on it would drop a number 16 magnitudes below.
                      BinaryCase{"ZeroKeepsATinyNumber", {}, {5.0, -20}, {5.0, -20}},
                      BinaryCase{"ZeroKeepsANegativeTinyNumber", {}, {-5.0, -16}, {-5.0, -16}},
                      BinaryCase{"FarApartKeepsTheLarger", {1.5, 20}, {999.0, 4}, {1.5, 20}},
                      BinaryCase{"NegativeFarApartKeepsTheLarger", {-1.5, 20}, {999.0, 4}, {-1.5, 20}},
                      BinaryCase{"AtTheTopSaturates", {999.0, MAX_M}, {999.0, MAX_M}, {MAX_C, MAX_M}},
                      BinaryCase{
                          "NegativeAtTheTopSaturates", {-999.0, MAX_M}, {-2.0, MAX_M}, {-MAX_C, MAX_M}},
                      BinaryCase{"ExtremeMagnitudesApart", {1.0, MAX_M}, {1.0, MIN_M}, {1.0, MAX_M}}),
    CaseName);

TEST(BigNumberAddition, SmallerOperandCountsUpToFifteenMagnitudesApart)
{
    // Normalised operands 16 magnitudes apart differ by more than a double resolves, so the cut-off
    // shows only with a coefficient written field by field far below 1: 1e-40 × 1000^15 plus 5 is
    // 100.005 × 1000^1, while 16 apart the 5 is dropped and 1e-40 × 1000^16 is 100 × 1000^2.
    const BigNumber at15 = Raw(1e-40, 15) + BigNumber(5.0);
    EXPECT_EQ(at15.magnitude, 1);
    EXPECT_NEAR(at15.coefficient, 100.005, 1e-9);
    const BigNumber at16 = Raw(1e-40, 16) + BigNumber(5.0);
    EXPECT_EQ(at16.magnitude, 2);
    EXPECT_NEAR(at16.coefficient, 100.0, 1e-9);
    // Subtraction keeps the same cut-off. If the 5 still counted, 1e8 - 5 would give 99.999995 at
    // magnitude 2, which is far outside the tolerance.
    const BigNumber at16Negative = Raw(1e-40, 16) - BigNumber(5.0);
    EXPECT_EQ(at16Negative.magnitude, 2);
    EXPECT_NEAR(at16Negative.coefficient, 100.0, 1e-9);
}

TEST(BigNumberAddition, CoefficientsWrittenFieldByFieldDoNotOverflowToZero)
{
    // Adding the coefficients directly would give 2e308, which is infinity as a double, and
    // normalisation turns infinity into zero. The sum must instead come out as 200 × 1000^102.
    const BigNumber huge = Raw(1e308, 0);
    const BigNumber sum = huge + huge;
    EXPECT_TRUE(IsNormalised(sum));
    EXPECT_EQ(sum.magnitude, 102);
    EXPECT_NEAR(sum.coefficient, 200.0, 1e-9);
}

class BigNumberSubtraction : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(BigNumberSubtraction, IsAdditionOfTheNegation)
{
    const BinaryCase& c = GetParam();
    ExpectExactly(c.a - c.b, c.expected);
    // Ties binary minus, unary minus and plus together, so a change to one of them that the others
    // do not follow fails here. The operands are not swapped as in addition, because the order
    // decides the sign.
    ExpectExactly(c.a + -c.b, c.expected);
    BigNumber difference = c.a;
    difference -= c.b;
    ExpectExactly(difference, c.expected);
}

// BelowZeroLikeAKillingHit is 100 - 1500 = -1400, or -1.4 at magnitude 1; nothing clamps at zero.
// FarLargerIsNegated drops the left operand, being 16 magnitudes smaller, and must still flip the
// sign of the right one instead of returning it as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberSubtraction,
    ::testing::Values(BinaryCase{"SmallerFromLarger", {1.5, 1}, {500.0, 0}, {1.0, 1}},
                      BinaryCase{"ToZero", {7.0, 3}, {7.0, 3}, {0.0, 0}},
                      BinaryCase{"BelowZeroLikeAKillingHit", {100.0, 0}, {1.5, 1}, {-1.4, 1}},
                      BinaryCase{"LargerFromSmaller", {1.0, 0}, {1.0, 2}, {-999.999, 1}},
                      BinaryCase{"FromZero", {}, {2.0, 5}, {-2.0, 5}},
                      BinaryCase{"FarSmallerIsIgnored", {3.0, 30}, {999.0, 14}, {3.0, 30}},
                      BinaryCase{"FarLargerIsNegated", {999.0, 14}, {3.0, 30}, {-3.0, 30}},
                      BinaryCase{
                          "NegativeAtTheTopSaturates", {-999.0, MAX_M}, {999.0, MAX_M}, {-MAX_C, MAX_M}}),
    CaseName);

TEST(BigNumberNegation, FlipsTheSignAndKeepsZeroPositive)
{
    ExpectExactly(-BigNumber(1.5, 1), {-1.5, 1});
    ExpectExactly(-BigNumber(-250.0, 7), {250.0, 7});
    // Flipping the sign of a double zero gives -0.0, so negation has to restore +0 itself.
    ExpectExactly(-BigNumber(), {0.0, 0});
    // Negation also normalises: -0.5 at magnitude 1 is -500 at magnitude 0.
    ExpectExactly(-Raw(0.5, 1), {-500.0, 0});
}

class BigNumberMultiplication : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(BigNumberMultiplication, MultipliesCoefficientsAndAddsMagnitudes)
{
    const BinaryCase& c = GetParam();
    ExpectExactly(c.a * c.b, c.expected);
    ExpectExactly(c.b * c.a, c.expected);
    BigNumber product = c.a;
    product *= c.b;
    ExpectExactly(product, c.expected);
}

// Carries is 500 × 4 = 2000 at magnitude 3, so 2 at magnitude 4. The fraction rows use powers of
// two to keep the products exact: 0.0625 × 0.125 = 0.0078125 lies below 0.01 and becomes 7.8125 at
// -1. In CarryPastTheTopSaturates the summed magnitude still fits, and only the carry out of 2000
// goes over the top. HugeByTinyMeets shows that MAX_M and MIN_M add up to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberMultiplication,
    ::testing::Values(BinaryCase{"Whole", {1.5, 1}, {2.0, 1}, {3.0, 2}},
                      BinaryCase{"Carries", {500.0, 1}, {4.0, 2}, {2.0, 4}},
                      BinaryCase{"FractionsStayAtMagnitudeZero", {0.5}, {0.5}, {0.25, 0}},
                      BinaryCase{"FractionsBelowAHundredthMoveDown", {0.0625}, {0.125}, {7.8125, -1}},
                      BinaryCase{"NegativeMagnitudes", {2.0, -3}, {3.0, 5}, {6.0, 2}},
                      BinaryCase{"Signs", {-2.0, 1}, {-3.0, 1}, {6.0, 2}},
                      BinaryCase{"ByZero", {7.0, 9}, {}, {0.0, 0}},
                      BinaryCase{"HugeByHugeSaturates", {1.0, MAX_M}, {1.0, MAX_M}, {MAX_C, MAX_M}},
                      BinaryCase{"NegativeHugeSaturates", {-5.0, MAX_M - 3}, {1.0, 10}, {-MAX_C, MAX_M}},
                      BinaryCase{"CarryPastTheTopSaturates", {500.0, MAX_M}, {4.0, 0}, {MAX_C, MAX_M}},
                      BinaryCase{"TinyByTinySaturates", {1.0, MIN_M}, {1.0, MIN_M}, {1.0, MIN_M}},
                      BinaryCase{"NegativeTinySaturates", {-1.0, MIN_M + 1}, {2.0, -5}, {-1.0, MIN_M}},
                      BinaryCase{"HugeByTinyMeets", {4.0, MAX_M}, {2.0, MIN_M}, {8.0, -1}}),
    CaseName);

TEST(BigNumberMultiplication, ByADoubleMultipliesTheCoefficient)
{
    struct ScaleCase
    {
        BigNumber a;
        double factor;
        Expected expected;
    };
    // A factor that is NaN or infinite gives zero, in line with the constructor. Scaling can
    // change the magnitude either way: 1500 × 0.5 falls to 750 at magnitude 0, while 500 × 4 at
    // magnitude 1 rises to 2 at magnitude 2.
    const ScaleCase cases[] = {
        {{1.5, 1}, 2.0, {3.0, 1}},         {{500.0, 1}, 4.0, {2.0, 2}},
        {{1.5, 1}, 0.5, {750.0, 0}},       {{1.5, 1}, -1.0, {-1.5, 1}},
        {{2.0, 3}, 0.0, {0.0, 0}},         {{2.0, 3}, NOT_A_NUMBER, {0.0, 0}},
        {{2.0, 3}, INF, {0.0, 0}},         {{500.0, MAX_M}, 3.0, {MAX_C, MAX_M}},
        {{1.0, MIN_M}, 0.5, {1.0, MIN_M}},
    };
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " × " + std::to_string(c.factor));
        ExpectExactly(c.a * c.factor, c.expected);
        // The double may stand on either side, and the compound form must agree with both.
        ExpectExactly(c.factor * c.a, c.expected);
        BigNumber scaled = c.a;
        scaled *= c.factor;
        ExpectExactly(scaled, c.expected);
    }
}

TEST(BigNumberMultiplication, FactorsBeyondTheDoubleRangeOfTheProductStillCount)
{
    // 1.5 × 1e308 overflows a double, but not a BigNumber.
    const BigNumber large = BigNumber(1.5, 1) * 1e308;
    // The product is 1.5e311, that is 150 × 1000^103.
    EXPECT_EQ(large.magnitude, 103);
    EXPECT_NEAR(large.coefficient, 150.0, 1e-9);

    // Half of the smallest subnormal rounds to zero in double arithmetic. The factor therefore has
    // to be brought into the normal band before the coefficients are multiplied, which leaves
    // about 2.47 × 1000^-108.
    const BigNumber small = BigNumber(0.5) * std::numeric_limits<double>::denorm_min();
    EXPECT_TRUE(IsNormalised(small));
    EXPECT_EQ(small.magnitude, -108);
    EXPECT_GT(small.coefficient, 0.0);

    // 1e616 is far beyond a double; as a BigNumber it is 10 × 1000^205.
    const BigNumber squared = Raw(1e308, 0) * Raw(1e308, 0);
    EXPECT_EQ(squared.magnitude, 205);
    EXPECT_NEAR(squared.coefficient, 10.0, 1e-9);
}

class BigNumberDivision : public ::testing::TestWithParam<BinaryCase>
{
};

// Only one operand order is tried, as division does not commute.
TEST_P(BigNumberDivision, DividesCoefficientsAndSubtractsMagnitudes)
{
    const BinaryCase& c = GetParam();
    ExpectExactly(c.a / c.b, c.expected);
    BigNumber quotient = c.a;
    quotient /= c.b;
    ExpectExactly(quotient, c.expected);
}

// Dividing by zero yields zero, not infinity or a saturated value. BelowOne is 1 / 8 = 0.125 at
// magnitude -2, which moves down to 125 at -3. NegatedBottomMagnitude needs 0 - (MIN_M + 1), which
// is exactly MAX_M and so must not saturate, while subtracting MIN_M itself goes one past the top
// and does.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberDivision,
    ::testing::Values(BinaryCase{"Whole", {3.0, 2}, {2.0, 1}, {1.5, 1}},
                      BinaryCase{"MovesDown", {1.0, 1}, {4.0}, {250.0, 0}},
                      BinaryCase{"FractionAtMagnitudeZero", {1.0}, {4.0}, {0.25, 0}},
                      BinaryCase{"BelowOne", {1.0, -2}, {8.0, 0}, {125.0, -3}},
                      BinaryCase{"Signs", {-6.0, 4}, {3.0, 1}, {-2.0, 3}},
                      BinaryCase{"ByZeroIsZero", {5.0, 3}, {}, {0.0, 0}},
                      BinaryCase{"ZeroByAnything", {}, {5.0, 3}, {0.0, 0}},
                      BinaryCase{"BelowTheBottomSaturates", {1.0, MIN_M}, {1.0, MAX_M}, {1.0, MIN_M}},
                      BinaryCase{"AboveTheTopSaturates", {1.0, MAX_M}, {1.0, MIN_M}, {MAX_C, MAX_M}},
                      BinaryCase{"NegativeAboveTheTopSaturates", {-1.0, 1}, {1.0, MIN_M}, {-MAX_C, MAX_M}},
                      BinaryCase{"NegatedBottomMagnitude", {1.0}, {1.0, MIN_M + 1}, {1.0, MAX_M}}),
    CaseName);

TEST(BigNumberDivision, CoefficientsWrittenFieldByFieldDoNotUnderflowToZero)
{
    // The true quotient 1e-600 would underflow to zero if the coefficients were divided as they
    // stand; it equals 1 × 1000^-200.
    const BigNumber quotient = Raw(1e-300, 0) / Raw(1e300, 0);
    EXPECT_TRUE(IsNormalised(quotient));
    EXPECT_EQ(quotient.magnitude, -200);
    EXPECT_NEAR(quotient.coefficient, 1.0, 1e-9);
}

TEST(BigNumberArithmetic, EveryResultIsNormalised)
{
    // The values mix signs, zero, both ends of the range and magnitudes on either side of the
    // 16-apart cut-off. The two Raw entries break the normal form on purpose, so the operators
    // must normalise their results even when the operands are not normalised. Pairing each value
    // with each other one, and with itself, also covers cancellation and division by zero.
    const BigNumber values[] = {{},           {0.5},         {-0.02},      {7.0},       {999.0, 1},
                                {-1.5, 3},    {1.0, 15},     {2.0, -4},    {3.0, 40},   {-250.0, 16},
                                {1.0, MAX_M}, {-1.0, MAX_M}, {1.0, MIN_M}, Raw(0.3, 2), Raw(5000.0, -1)};
    for (const BigNumber& a : values)
    {
        for (const BigNumber& b : values)
        {
            const std::string pair = ::testing::PrintToString(a) + ", " + ::testing::PrintToString(b);
            EXPECT_TRUE(IsNormalised(a + b)) << "sum of " << pair;
            EXPECT_TRUE(IsNormalised(a - b)) << "difference of " << pair;
            EXPECT_TRUE(IsNormalised(a * b)) << "product of " << pair;
            EXPECT_TRUE(IsNormalised(a / b)) << "quotient of " << pair;
            // Passes a bare double and so takes the scaling operator, not the product of two
            // BigNumbers.
            EXPECT_TRUE(IsNormalised(a * b.coefficient)) << "scaling of " << pair;
        }
        EXPECT_TRUE(IsNormalised(-a));
    }
}

// ---------------------------------------------------------------------------------------------
// Comparison
// ---------------------------------------------------------------------------------------------

constexpr double NAN_C = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_C = std::numeric_limits<double>::infinity();

struct CompareCase
{
    const char* name;
    // A row may give a plain double here, as AgainstAPlainDouble does with 1500.0, because
    // BigNumber converts from it implicitly.
    BigNumber a;
    BigNumber b;
    int order; // sign of a − b
};

// Test names show the case's name, not its bytes.
void PrintTo(const CompareCase& c, std::ostream* out)
{
    *out << c.name;
}

class BigNumberComparison : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(BigNumberComparison, AllOperatorsAgree)
{
    const CompareCase& c = GetParam();
    // Compared for equality with the table's -1, 0 or 1, so Compare has to return exactly these
    // and not just some negative or positive number.
    EXPECT_EQ(BigNumber::Compare(c.a, c.b), c.order);
    // Swapping the operands must flip the sign, which also checks each row from the other side.
    EXPECT_EQ(BigNumber::Compare(c.b, c.a), -c.order);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a <= c.b, c.order <= 0);
    EXPECT_EQ(c.a > c.b, c.order > 0);
    EXPECT_EQ(c.a >= c.b, c.order >= 0);
    EXPECT_EQ(c.a == c.b, c.order == 0);
    EXPECT_EQ(c.a != c.b, c.order != 0);
}

// Less than 16 magnitudes apart, the operands are scaled to each other: 1 at magnitude 1 beats 999
// at magnitude 0 because 1000 > 999, and with both signs negative the result turns round. Signs
// are weighed before magnitudes, otherwise zero, stored at magnitude 0, would rank above 1 at
// magnitude -20.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberComparison,
    ::testing::Values(CompareCase{"SameMagnitude", {1.0}, {2.0}, -1},
                      CompareCase{"Equal", {1.5, 1}, {1.5, 1}, 0}, CompareCase{"ZeroEqualsZero", {}, {}, 0},
                      CompareCase{"ScaledAcrossOneMagnitude", {1.0, 1}, {999.0, 0}, 1},
                      CompareCase{"ScaledEqualWhenWrittenFieldByField", Raw(1500.0, 0), {1.5, 1}, 0},
                      CompareCase{"FifteenApartScaled", {1.0, 15}, {999.0, 0}, 1},
                      CompareCase{"SixteenApartByMagnitude", {1.0, 16}, {999.0, 0}, 1},
                      // The cut-off is visible with a coefficient written field by field: 1e-50 × 1000^16 is
                      // 0.01, yet at a distance of 16 the magnitudes alone decide.
                      CompareCase{"AtTheCutOffMagnitudeDecides", Raw(1e-50, 16), {5.0}, 1},
                      CompareCase{"BelowTheCutOffScaled", Raw(1e-50, 15), {5.0}, -1},
                      CompareCase{"PositiveAboveZero", {1.0, -30}, {}, 1},
                      CompareCase{"PositiveAboveNegative", {1.0, -30}, {-1.0, 30}, 1},
                      CompareCase{"PositiveAboveNegativeSameMagnitude", {1.0}, {-999.0}, 1},
                      CompareCase{"NegativesSameMagnitude", {-1.5, 1}, {-2.0, 1}, 1},
                      CompareCase{"NegativesScaled", {-1.0, 1}, {-999.0, 0}, -1},
                      // Below zero the larger magnitude is the smaller number, also 16 or more apart.
                      CompareCase{"NegativesFarApart", {-1.0, 20}, {-1.0}, -1},
                      CompareCase{"NegativesAtTheCutOff", {-1.0, 16}, {-999.0}, -1},
                      CompareCase{"NegativesFarApartBelowOne", {-5.0, -20}, {-1.0}, 1},
                      CompareCase{"NegativesAtTheCutOffFieldByField", Raw(-1e-50, 16), {-5.0}, -1},
                      CompareCase{"ZeroAboveHugeNegative", {}, {-1.0, 20}, 1},
                      CompareCase{"ZeroAboveTinyNegative", {}, {-1.0, -20}, 1},
                      CompareCase{"ZeroBelowTinyPositive", {}, {1.0, -20}, -1},
                      CompareCase{"SaturatedExtremes", {MAX_C, MAX_M}, {-MAX_C, MAX_M}, 1},
                      CompareCase{"ExtremeMagnitudesPositive", {1.0, MAX_M}, {1.0, MIN_M}, 1},
                      CompareCase{"ExtremeMagnitudesNegative", {-1.0, MAX_M}, {-1.0, MIN_M}, -1},
                      CompareCase{"AgainstAPlainDouble", {1.5, 1}, 1500.0, 0},
                      // A coefficient that is not a number ranks as zero does.
                      CompareCase{"NotANumberBelowPositive", Raw(NAN_C, 0), {1.0}, -1},
                      CompareCase{"NotANumberAboveNegative", Raw(NAN_C, 3), {-1.0, 3}, 1},
                      CompareCase{"NotANumberFarAboveZero", Raw(NAN_C, 20), {}, 1},
                      CompareCase{"NotANumbersAlike", Raw(NAN_C, 2), Raw(NAN_C, 5), 0},
                      CompareCase{"InfinityAboveFifteenApart", Raw(INF_C, 0), {999.0, 15}, 1},
                      CompareCase{"NegativeZeroIsZero", Raw(-0.0, 0), {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BigNumberComparison, SortsLikeTheValuesItHolds)
{
    // Values inside the double range, across signs and magnitudes, in shuffled order.
    std::vector<BigNumber> numbers = {
        {-3.0, 30}, {2.0, -20}, {},          {-1.0},    {5.0, 25},   {-0.5},
        {999.0, 0}, {1.0, 1},   {-2.0, -20}, {7.0, 16}, {-7.0, 16},  {0.02},
        {-1.0, 1},  {3.0, 40},  {-3.0, 40},  {1.0, -1}, {-999.0, 0}, {4.0, 17},
    };
    // std::sort relies on operator< being a consistent strict ordering.
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
    {
        EXPECT_LT(numbers[i - 1].ToDouble(), numbers[i].ToDouble())
            << ::testing::PrintToString(numbers[i - 1]) << " sorted before "
            << ::testing::PrintToString(numbers[i]);
    }
}

TEST(BigNumberComparison, NegationReversesEveryOrder)
{
    // None of these is negative, so each pair compares positives or zero on one side and their
    // negations on the other. Magnitudes 0, 15 and 16 put pairs on both sides of the cut-off.
    const BigNumber values[] = {{},
                                {0.02},
                                {1.0},
                                {999.0},
                                {1.0, 1},
                                {1.0, 15},
                                {1.0, 16},
                                {5.0, 40},
                                {2.0, -1},
                                {2.0, -30},
                                {1.0, BigNumber::MAX_MAGNITUDE}};
    for (const BigNumber& a : values)
    {
        for (const BigNumber& b : values)
        {
            EXPECT_EQ(BigNumber::Compare(-a, -b), -BigNumber::Compare(a, b))
                << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Conversion to double
// ---------------------------------------------------------------------------------------------

TEST(BigNumberToDouble, IsCoefficientTimesPowerOfThousand)
{
    struct ConversionCase
    {
        BigNumber number;
        double expected;
    };
    // 1 × 1000^103 is 1e309 and overflows to infinity, but 0.001 at the same magnitude is 1e306
    // and must survive, so the power cannot simply be computed first and multiplied in. Zero at
    // MAX_M guards against zero times infinity, which would be NaN.
    const ConversionCase cases[] = {
        {{}, 0.0},
        {{7.0}, 7.0},
        {{1.5, 1}, 1500.0},
        {{-2.5, 2}, -2.5e6},
        {{1.5, -1}, 1.5 * 1e-3},
        {{1.5, 20}, 1.5 * std::pow(1000.0, 20)},
        {{4.0, -30}, 4.0 * std::pow(1000.0, -30)},
        {{1.0, 102}, 1e306},
        {{1.0, 103}, INF},
        {{-1.0, 103}, -INF},
        {{1.0, MAX_M}, INF},
        {{-1.0, MAX_M}, -INF},
        {{1.0, MIN_M}, 0.0},
        {Raw(0.0, MAX_M), 0.0},
        {Raw(0.001, 103), 1e306},
    };
    for (const ConversionCase& c : cases)
    {
        // Allows a difference of a few units in the last place, and accepts infinities of the same
        // sign as equal.
        EXPECT_DOUBLE_EQ(c.number.ToDouble(), c.expected) << ::testing::PrintToString(c.number);
    }
    // Below the range where 1000^m alone is a normal double, the value still is one.
    EXPECT_NEAR(BigNumber(500.0, -103).ToDouble() / 5e-307, 1.0, 1e-12);
    // 1e-360 is below even the smallest subnormal, so the conversion ends at zero.
    EXPECT_EQ(BigNumber(1.0, -120).ToDouble(), 0.0);
}

TEST(BigNumberToDouble, RoundTripsPlainDoubles)
{
    // Covers both signs, values on either side of the 0.01 and 1000 boundaries, and 3e-310, which
    // is already subnormal and has fewer significant bits.
    for (double v : {0.01, 0.5, 1.0, 12.5, 999.0, 1000.0, 1500.0, 123456789.0, -42.0, 1e15, 1e300,
                     -1.2345e250, 1e-300, -5e-200, 0.000123, 3e-310})
    {
        EXPECT_DOUBLE_EQ(BigNumber(v).ToDouble(), v);
    }
}

} // namespace
