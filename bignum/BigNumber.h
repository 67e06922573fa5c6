#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A signed quantity of practically unbounded size: value = coefficient × 1000^magnitude.
//
// Every constructor and every operation returns a normalised number:
//   - a coefficient that is 0, infinite or not-a-number gives zero, (0, 0);
//   - otherwise, while |c| < 0.01: c × 1000, magnitude − 1;
//     then, while |c| < 1 and magnitude ≠ 0: c × 1000, magnitude − 1;
//     then, while |c| ≥ 1000: c ÷ 1000, magnitude + 1.
// So a normalised number is zero, or has 0.01 ≤ |c| < 1000 at magnitude 0, or 1 ≤ |c| < 1000.
//
// The magnitude saturates instead of wrapping: a result above the largest representable number
// becomes ±MAX_COEFFICIENT × 1000^MAX_MAGNITUDE, one below the smallest representable non-zero
// number becomes ±1 × 1000^MIN_MAGNITUDE. Division by zero gives zero, as any infinity does.
//
// The fields are public so that records can be read and written field by field; a number built
// by writing the fields directly is taken as it stands, and the next operation normalises it.
class BigNumber
{
public:
    static constexpr int32_t MAX_MAGNITUDE = INT32_MAX;
    static constexpr int32_t MIN_MAGNITUDE = INT32_MIN;
    // The largest double below 1000: the coefficient of a result that saturated upwards.
    static constexpr double MAX_COEFFICIENT = 1000.0 - 0x1p-43;
    // Operands whose magnitudes lie this far apart no longer meet: a sum keeps the larger one and
    // a comparison looks at the magnitudes alone.
    static constexpr int32_t ALIGNMENT_CUTOFF = 16;

    double coefficient = 0.0;
    int32_t magnitude = 0;

    constexpr BigNumber() = default;
    BigNumber(double value) : BigNumber(Normalise(value, 0)) {}
    BigNumber(double coefficientValue, int32_t magnitudeValue)
        : BigNumber(Normalise(coefficientValue, magnitudeValue))
    {
    }

    // coefficient × 1000^magnitude; ±infinity when the value lies beyond the double range.
    double ToDouble() const;

    // Compact label text ("7", "1.500K", "250M", "7.500a", "5Kᵗʰ"), UTF-8.
    std::string ToShortString() const;
    // Price label text with short-scale names ("1.5 Million", "2 Undecillion"), UTF-8.
    std::string ToLongString() const;

    // {"coefficient": 1.5, "magnitude": 1}
    std::string ToJson() const;
    // Reads the text ToJson writes (any whitespace, either field order). Both fields are required,
    // nothing else may appear; the magnitude must be an integer in the 32-bit range. On failure
    // returns nothing and, when error is given, stores the reason there.
    static std::optional<BigNumber> FromJson(std::string_view text, std::string* error = nullptr);

    // Three-way comparison: -1, 0 or 1. Every relational operator agrees with it.
    static int Compare(const BigNumber& a, const BigNumber& b);

    BigNumber operator-() const { return Normalise(-coefficient, magnitude); }

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b)
    {
        return Sum(a.coefficient, a.magnitude, b.coefficient, b.magnitude);
    }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b)
    {
        return Sum(a.coefficient, a.magnitude, -b.coefficient, b.magnitude);
    }
    friend BigNumber operator*(const BigNumber& a, double factor)
    {
        BigNumber result;
        if (TrySettle(a.coefficient * factor, a.magnitude, result))
        {
            return result;
        }
        return ScaleSlow(a, factor);
    }
    friend BigNumber operator*(double factor, const BigNumber& a) { return a * factor; }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b)
    {
        BigNumber result;
        if (TrySettle(a.coefficient * b.coefficient, int64_t{a.magnitude} + b.magnitude, result))
        {
            return result;
        }
        return ProductSlow(a, b);
    }
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b)
    {
        BigNumber result;
        if (TrySettle(a.coefficient / b.coefficient, int64_t{a.magnitude} - b.magnitude, result))
        {
            return result;
        }
        return QuotientSlow(a, b);
    }

    BigNumber& operator+=(const BigNumber& other) { return *this = *this + other; }
    BigNumber& operator-=(const BigNumber& other) { return *this = *this - other; }
    BigNumber& operator*=(double factor) { return *this = *this * factor; }
    BigNumber& operator*=(const BigNumber& other) { return *this = *this * other; }
    BigNumber& operator/=(const BigNumber& other) { return *this = *this / other; }

    friend bool operator==(const BigNumber& a, const BigNumber& b) { return Compare(a, b) == 0; }
    friend bool operator!=(const BigNumber& a, const BigNumber& b) { return Compare(a, b) != 0; }
    // Compare is antisymmetric, so every order follows from "less".
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return Less(a, b); }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return !Less(b, a); }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return Less(b, a); }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return !Less(a, b); }

private:
    // 1000^d for the distances below the cut-off; 1000^d up to d = 7 is exact in a double.
    static constexpr double POWERS_OF_1000[ALIGNMENT_CUTOFF] = {
        1e0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45};

    struct RawTag
    {
    };
    static constexpr RawTag RAW{};
    constexpr BigNumber(double c, int32_t m, RawTag) : coefficient(c), magnitude(m) {}

    static bool IsMagnitudeInRange(int64_t m) { return m >= MIN_MAGNITUDE && m <= MAX_MAGNITUDE; }

    // The rule's loops when they take at most one step, which covers nearly every result of
    // arithmetic on normalised operands. False leaves the rest to the out-of-line paths.
    static bool TrySettle(double c, int64_t m, BigNumber& out)
    {
        const double a = std::fabs(c);
        if (a >= 1.0 && a < 1000.0)
        {
            if (!IsMagnitudeInRange(m))
            {
                return false;
            }
            out = BigNumber(c, static_cast<int32_t>(m), RAW);
            return true;
        }
        if (a >= 1000.0 && a < 1e6)
        {
            if (m < MIN_MAGNITUDE || m >= MAX_MAGNITUDE)
            {
                return false;
            }
            out = BigNumber(c / 1000.0, static_cast<int32_t>(m + 1), RAW);
            return true;
        }
        if (a >= 0.01 && a < 1.0)
        {
            if (m == 0)
            {
                out = BigNumber(c, 0, RAW);
                return true;
            }
            if (m <= MIN_MAGNITUDE || m > MAX_MAGNITUDE)
            {
                return false;
            }
            out = BigNumber(c * 1000.0, static_cast<int32_t>(m - 1), RAW);
            return true;
        }
        return false;
    }

    static BigNumber Normalise(double c, int64_t m)
    {
        BigNumber settled;
        if (TrySettle(c, m, settled))
        {
            return settled;
        }
        return NormaliseSlow(c, m);
    }

    // Aligns on the operand with the larger magnitude; beyond the cut-off the smaller one is
    // ignored. A zero operand leaves the other untouched, whatever their magnitudes: a zero
    // smaller operand adds exactly nothing below, a zero larger one is handled apart.
    static BigNumber Sum(double ac, int32_t am, double bc, int32_t bm)
    {
        const bool aLarger = am >= bm;
        const double large = aLarger ? ac : bc;
        const double small = aLarger ? bc : ac;
        const int32_t m = aLarger ? am : bm;
        if (large == 0.0)
        {
            return Normalise(small, aLarger ? bm : am);
        }
        const int64_t d = aLarger ? int64_t{am} - bm : int64_t{bm} - am;
        const double c = d < ALIGNMENT_CUTOFF ? large + small / POWERS_OF_1000[d] : large;
        BigNumber result;
        if (TrySettle(c, m, result))
        {
            return result;
        }
        return SumSlow(c, m, ac, am, bc, bm);
    }

    static BigNumber NormaliseSlow(double c, int64_t m);
    static BigNumber SumSlow(double c, int32_t m, double ac, int32_t am, double bc, int32_t bm);
    static BigNumber ScaleSlow(const BigNumber& a, double factor);
    static BigNumber ProductSlow(const BigNumber& a, const BigNumber& b);
    static BigNumber QuotientSlow(const BigNumber& a, const BigNumber& b);

    static int CompareScaled(const BigNumber& a, const BigNumber& b, int64_t d)
    {
        const double x = d >= 0 ? a.coefficient * POWERS_OF_1000[d] : a.coefficient;
        const double y = d >= 0 ? b.coefficient : b.coefficient * POWERS_OF_1000[-d];
        return (x > y) - (x < y);
    }

    // The factors that scale a's and b's coefficients onto one magnitude, by d + 15 for magnitudes
    // d = a.magnitude - b.magnitude apart, |d| < ALIGNMENT_CUTOFF. The one with the larger
    // magnitude is scaled, the other multiplied by 1 (exact).
    static constexpr int ALIGNMENT_SPAN = 2 * ALIGNMENT_CUTOFF - 1;
    static constexpr double LEFT_SCALE[ALIGNMENT_SPAN] = {
        1e0, 1e0, 1e0, 1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0, 1e0,
        1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45};
    static constexpr double RIGHT_SCALE[ALIGNMENT_SPAN] = {
        1e45, 1e42, 1e39, 1e36, 1e33, 1e30, 1e27, 1e24, 1e21, 1e18, 1e15, 1e12, 1e9, 1e6, 1e3, 1e0,
        1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0,  1e0, 1e0, 1e0};

    // The comparison's fast path. Within the cut-off the scaled coefficients already order numbers
    // of different signs (scaling keeps a sign, and zero stays zero), so the sign rules matter only
    // for magnitudes 16 or more apart and for coefficients that are not numbers; those take the
    // full rule. False when it cannot decide.
    static bool TryAlign(const BigNumber& a, const BigNumber& b, double& x, double& y)
    {
        const int64_t i = int64_t{a.magnitude} - b.magnitude + (ALIGNMENT_CUTOFF - 1);
        if (static_cast<uint64_t>(i) >= ALIGNMENT_SPAN)
        {
            return false;
        }
        x = a.coefficient * LEFT_SCALE[i];
        y = b.coefficient * RIGHT_SCALE[i];
        return !std::isunordered(x, y);
    }

    static bool Less(const BigNumber& a, const BigNumber& b)
    {
        double x;
        double y;
        if (TryAlign(a, b, x, y)) [[likely]]
        {
            return x < y;
        }
        return CompareSlow(a, b) < 0;
    }

    static int CompareSlow(const BigNumber& a, const BigNumber& b);
};

inline int BigNumber::Compare(const BigNumber& a, const BigNumber& b)
{
    double x;
    double y;
    if (TryAlign(a, b, x, y)) [[likely]]
    {
        return (x > y) - (x < y);
    }
    return CompareSlow(a, b);
}

static_assert(sizeof(BigNumber) == 16, "BigNumber is a 16-byte value type");
