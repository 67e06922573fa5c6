#pragma once

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// The hero: a chunky low-poly adventurer on a humanoid skeleton (bones named as the engine's
// humanoid map knows them), rigidly skinned, with the clips the character states play.
class HeroArt
{
public:
    static ModelDescription Build();
};

} // namespace Artgen
