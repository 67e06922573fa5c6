#pragma once

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// The rigid models: swords (the grip at the origin, the blade along +y, its flat facing z), ground
// tiles (2 x 2 m, the top at y = 0), rocks, trees and the portal (standing on the origin).
class PropArt
{
public:
    static ModelDescription SwordBronze();
    static ModelDescription SwordFrost();
    static ModelDescription SwordFlame();

    static ModelDescription GroundGrass();
    static ModelDescription GroundDirt();
    static ModelDescription GroundStone();
    static ModelDescription RockSmall();
    static ModelDescription RockLarge();
    static ModelDescription TreePine();
    static ModelDescription TreeRound();
    static ModelDescription Portal();
};

} // namespace Artgen
