#pragma once

#include <unordered_map>

namespace Engine
{

class Object;

// Carried through a deep copy: references to objects inside the copied tree are pointed at their
// copies, references to anything else are kept as they are.
class CopyContext
{
public:
    void Map(const Object* source, Object* copy) { remap[source] = copy; }
    Object* Remap(Object* source) const
    {
        auto found = remap.find(source);
        return found == remap.end() ? source : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> remap;
};

} // namespace Engine
