#pragma once

#include <cstdint>
#include <ostream>

#include "bignum/BigNumber.h"

// Shows both fields in failure messages, at full precision.
inline void PrintTo(const BigNumber& number, std::ostream* out)
{
    const auto flags = out->flags();
    const auto precision = out->precision(17);
    *out << "(" << number.coefficient << ", " << number.magnitude << ")";
    out->precision(precision);
    out->flags(flags);
}

// A number taken exactly as written, without normalisation: the shape records and designers can
// produce by writing the fields directly.
inline BigNumber Raw(double coefficient, int32_t magnitude)
{
    BigNumber number;
    number.coefficient = coefficient;
    number.magnitude = magnitude;
    return number;
}
