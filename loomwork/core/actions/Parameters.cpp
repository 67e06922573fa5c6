/*
 * Builds the shared array and answers reads from it. Both constructors turn an empty list into a
 * null pointer, so empty instances allocate nothing and count as the same array.
 */
#include "loomwork/core/actions/Parameters.h"

#include <utility>

namespace Loomwork::Core
{

Parameters::Parameters(std::initializer_list<std::any> list)
    : values(list.size() > 0 ? std::make_shared<const std::vector<std::any>>(list) : nullptr)
{
}

Parameters::Parameters(std::vector<std::any> list)
    : values(list.empty() ? nullptr : std::make_shared<const std::vector<std::any>>(std::move(list)))
{
}

const std::any& Parameters::operator[](std::size_t index) const
{
    // Static because it is returned by reference and must outlive the call.
    static const std::any EMPTY;
    if (!values || index >= values->size())
        return EMPTY;
    return (*values)[index];
}

const Parameters& Parameters::None()
{
    static const Parameters NONE;
    return NONE;
}

} // namespace Loomwork::Core
