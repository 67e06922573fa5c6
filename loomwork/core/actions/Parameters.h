#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Loomwork::Core
{

// The extra values an igniter hands down, unchanged, through triggers and conditions to every
// action. The array is shared and never changes once made: copying a Parameters only bumps a
// reference count, so a timed action may keep its copy across waits, and an empty one costs nothing.
class Parameters
{
public:
    Parameters() = default;
    Parameters(std::initializer_list<std::any> values);
    explicit Parameters(std::vector<std::any> values);

    std::size_t Size() const { return values ? values->size() : 0; }
    bool Empty() const { return Size() == 0; }

    // An index past the end reads as an empty value rather than failing.
    const std::any& operator[](std::size_t index) const;

    // The value at index when it holds a T, else nullptr.
    template <class T> const T* Get(std::size_t index) const { return std::any_cast<T>(&(*this)[index]); }

    std::span<const std::any> Values() const
    {
        return values ? std::span<const std::any>(*values) : std::span<const std::any>();
    }
    auto begin() const { return Values().begin(); }
    auto end() const { return Values().end(); }

    // True when both refer to the very same array (the identity an igniter's array keeps on its
    // way down to the actions).
    bool IsSameArray(const Parameters& other) const { return values == other.values; }

    // The shared empty array.
    static const Parameters& None();

private:
    std::shared_ptr<const std::vector<std::any>> values;
};

} // namespace Loomwork::Core
