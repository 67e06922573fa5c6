#pragma once

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// The two enemy kinds, each skinned to a few bones of its own with the clips "Idle", "Walk",
// "Attack", "Hit" and "Death": a hopping slime and a six-legged beetle.
class CreatureArt
{
public:
    static ModelDescription Slime();
    static ModelDescription Beetle();
};

} // namespace Artgen
