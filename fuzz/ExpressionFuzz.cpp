// The designers' arithmetic: any text gives a number or a designer-readable ExpressionError, and
// never anything else.
#include "loomwork/core/ExpressionEvaluator.h"
#include "loomwork/core/math/ExpressionError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        Loomwork::Core::ExpressionEvaluator::Evaluate(text);
    }
    catch (const Loomwork::Core::Math::ExpressionError& error)
    {
        if (std::string_view(error.what()).empty())
        {
            std::abort();
        }
    }
    return 0;
}
