#pragma once

#include "engine/services/WorldServices.h"

namespace Engine
{

// A class-wide value that really belongs to a world: it reads and writes the value of the world
// running on the calling thread, so code written as `Type::FLAG = true` keeps its shape while
// every world (and every thread) has a value of its own, starting from T{}. Tag tells apart two
// values of the same type.
template <class T, class Tag> class WorldScopedValue
{
public:
    operator T() const { return Slot(); }
    WorldScopedValue& operator=(const T& value)
    {
        Slot() = value;
        return *this;
    }

private:
    struct Holder
    {
        T value{};
    };
    static T& Slot() { return WorldServices::Current().Get<Holder>().value; }
};

} // namespace Engine
