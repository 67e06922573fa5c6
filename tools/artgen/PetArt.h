#pragma once

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// The two pets, standing on the origin and facing +z, each skinned to a body, a head and a part
// that wags, with the clips "Idle" and "Walk" (both loop).
class PetArt
{
public:
    static ModelDescription Chick();
    static ModelDescription Fox();
};

} // namespace Artgen
