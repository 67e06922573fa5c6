/*
 * Checks the JSON form of BigNumber in both directions: the exact text that ToJson writes, and
 * what FromJson accepts, normalises or refuses. FromJson returns an empty optional on failure and
 * describes the problem through an optional error string, so the tests look at the result first
 * and then at the message.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bignum/BigNumber.h"
#include "tests/bignum/BigNumberTestSupport.h"

namespace
{

TEST(BigNumberJson, WritesBothFields)
{
    // Compares the whole text, so field order, spacing and the way whole coefficients are written
    // without a decimal point are all fixed here.
    EXPECT_EQ(BigNumber(1.5, 1).ToJson(), R"({"coefficient": 1.5, "magnitude": 1})");
    EXPECT_EQ(BigNumber().ToJson(), R"({"coefficient": 0, "magnitude": 0})");
    EXPECT_EQ(BigNumber(-250.0, -7).ToJson(), R"({"coefficient": -250, "magnitude": -7})");
    // JSON has no literal for infinity, so the writer gives plain zero and the magnitude of 4 goes
    // with it.
    EXPECT_EQ(Raw(std::numeric_limits<double>::infinity(), 4).ToJson(),
              R"({"coefficient": 0, "magnitude": 0})");
}

TEST(BigNumberJson, RoundTripsExactly)
{
    // One third only survives if enough digits are written, and the last two rows carry the
    // largest and smallest magnitudes through the integer parser.
    const BigNumber numbers[] = {{},
                                 {0.5},
                                 {1.0 / 3.0, 0},
                                 {123.456789012345, 9},
                                 {-1.5, 1},
                                 {5.0, -40},
                                 {BigNumber::MAX_COEFFICIENT, BigNumber::MAX_MAGNITUDE},
                                 {-1.0, BigNumber::MIN_MAGNITUDE}};
    for (const BigNumber& number : numbers)
    {
        const std::string text = number.ToJson();
        std::string error;
        const std::optional<BigNumber> back = BigNumber::FromJson(text, &error);
        // ASSERT ends the test here, because the lines below dereference the optional.
        ASSERT_TRUE(back.has_value()) << text << ": " << error;
        EXPECT_EQ(back->coefficient, number.coefficient) << text;
        EXPECT_EQ(back->magnitude, number.magnitude) << text;
    }
}

TEST(BigNumberJson, ReadsAnyLayoutAndNormalises)
{
    struct ReadCase
    {
        const char* text;
        double coefficient;
        int32_t magnitude;
    };
    // Fields may come in either order with any JSON whitespace. The last row shows that the lowest
    // 32-bit magnitude is readable: 1E+3 there becomes 1 at one magnitude higher.
    const ReadCase cases[] = {
        {R"({"coefficient":2,"magnitude":3})", 2.0, 3},
        {" \n\t{ \"magnitude\" : -2 ,\r\n \"coefficient\" : 7.25e1 } \n", 72.5, -2},
        {R"({"coefficient": 1500, "magnitude": 0})", 1.5, 1},
        {R"({"coefficient": -0.5, "magnitude": 1})", -500.0, 0},
        {R"({"coefficient": 0, "magnitude": 12})", 0.0, 0},
        {R"({"coefficient": 1E+3, "magnitude": -2147483648})", 1.0, -2147483647},
    };
    for (const ReadCase& c : cases)
    {
        std::string error;
        const std::optional<BigNumber> number = BigNumber::FromJson(c.text, &error);
        ASSERT_TRUE(number.has_value()) << c.text << ": " << error;
        EXPECT_EQ(number->coefficient, c.coefficient) << c.text;
        EXPECT_EQ(number->magnitude, c.magnitude) << c.text;
    }
}

TEST(BigNumberJson, RejectsMalformedTextWithAReason)
{
    struct BadCase
    {
        const char* text;
        const char* reason;
    };
    // The reason shows where parsing stops. In 01 the number ends after the 0, so the complaint is
    // about a missing comma, while "1." fails as a number for lack of a digit after the point. A
    // magnitude of 1e3 is refused although its value is whole, since only plain integer notation
    // counts.
    const BadCase cases[] = {
        {"", "expected '{'"},
        {"[1, 2]", "expected '{'"},
        {"{}", "missing field \"coefficient\""},
        {R"({"coefficient": 1})", "missing field \"magnitude\""},
        {R"({"magnitude": 1})", "missing field \"coefficient\""},
        {R"({"coefficient": 1, "magnitude": 1, "coefficient": 2})", "duplicate field \"coefficient\""},
        {R"({"coefficient": 1, "magnitude": 1, "magnitude": 2})", "duplicate field \"magnitude\""},
        {R"({"coefficient": 1, "exponent": 1})", "unknown field \"exponent\""},
        {R"({"coefficient": "1", "magnitude": 1})", "coefficient: expected a number"},
        {R"({"coefficient": NaN, "magnitude": 1})", "coefficient: expected a number"},
        {R"({"coefficient": inf, "magnitude": 1})", "coefficient: expected a number"},
        {R"({"coefficient": 01, "magnitude": 1})", "expected ',' or '}'"},
        {R"({"coefficient": 1., "magnitude": 1})", "coefficient: expected a number"},
        {R"({"coefficient": 1e999, "magnitude": 1})", "coefficient: number out of range"},
        {R"({"coefficient": 1, "magnitude": 1.5})", "magnitude: expected an integer"},
        {R"({"coefficient": 1, "magnitude": 1e3})", "magnitude: expected an integer"},
        {R"({"coefficient": 1, "magnitude": 2147483648})", "magnitude: integer out of the 32-bit range"},
        {R"({"coefficient": 1, "magnitude": -2147483649})", "magnitude: integer out of the 32-bit range"},
        {R"({"coefficient": 1 "magnitude": 1})", "expected ',' or '}'"},
        {R"({"coefficient" 1, "magnitude": 1})", "expected ':' after \"coefficient\""},
        {R"({coefficient: 1, "magnitude": 1})", "expected a field name in double quotes"},
        {R"({"coefficient": 1, "magnitude": 1)", "expected ',' or '}'"},
        {R"({"coefficient": 1, "magnitude": 1} x)", "unexpected text after the object"},
        {R"({"coefficient)", "expected a field name in double quotes"},
    };
    for (const BadCase& c : cases)
    {
        std::string error;
        EXPECT_FALSE(BigNumber::FromJson(c.text, &error).has_value()) << c.text;
        // Searches for the reason as a part of the message, because the position is appended after
        // it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_NE(error.find(" at character "), std::string::npos) << error;
    }
    // The error argument can be left out.
    EXPECT_FALSE(BigNumber::FromJson("{").has_value()) << "no error output is needed";
}

TEST(BigNumberJson, ErrorNamesThePosition)
{
    std::string error;
    ASSERT_FALSE(BigNumber::FromJson(R"({"coefficient": 1, "mag": 1})", &error).has_value());
    // Counting from 1, the opening quote of "mag" is character 20, so the position marks the
    // offending field and not the end of its name.
    EXPECT_EQ(error, "unknown field \"mag\" at character 20");
}

} // namespace
