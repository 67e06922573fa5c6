// BigNumber's JSON and text forms: any text either reads as a number that writes back to itself or
// is refused, and any coefficient and magnitude format and combine without fault.
#include "bignum/BigNumber.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{

void Exercise(const BigNumber& a, const BigNumber& b)
{
    a.ToShortString();
    a.ToLongString();
    a.ToDouble();
    BigNumber::Compare(a, b);
    (void)(a + b);
    (void)(a - b);
    (void)(a * b);
    (void)(a / b);
    (void)(a * b.coefficient);
    (void)(-a);
    std::optional<BigNumber> back = BigNumber::FromJson(a.ToJson());
    if (!back || back->coefficient != a.coefficient || back->magnitude != a.magnitude)
    {
        std::abort(); // a written number reads back exactly
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<BigNumber> read = BigNumber::FromJson(text, &error);
    if (read)
    {
        Exercise(*read, *read);
    }
    else if (error.empty())
    {
        std::abort();
    }
    // The same bytes as raw fields, including infinities, NaNs and the magnitude's extremes.
    if (size >= sizeof(double) + sizeof(int32_t))
    {
        double coefficient = 0.0;
        int32_t magnitude = 0;
        std::memcpy(&coefficient, data, sizeof coefficient);
        std::memcpy(&magnitude, data + sizeof coefficient, sizeof magnitude);
        BigNumber a(coefficient, magnitude);
        BigNumber b = read ? *read : BigNumber(static_cast<double>(size), magnitude / 2);
        Exercise(a, b);
        Exercise(b, a);
    }
    return 0;
}
