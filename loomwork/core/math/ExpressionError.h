#pragma once

#include <stdexcept>
#include <string>

namespace Loomwork::Core::Math
{

// Raised for malformed arithmetic text. The message is meant for the designer who wrote the text,
// so it is fixed English with at most the offending character or number appended.
class ExpressionError : public std::runtime_error
{
public:
    explicit ExpressionError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Loomwork::Core::Math
