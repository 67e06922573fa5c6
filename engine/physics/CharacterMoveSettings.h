#pragma once

namespace Engine
{

// What a character's capsule is and how it may move: set by a designer or a motor once, apart from
// any single move.
struct CharacterMoveSettings
{
    float radius = 0.5F;            // world units
    float height = 2.0F;            // world units, end to end along the up vector, caps included
    float slopeLimit = 45.0F;       // degrees from the up vector; steeper faces are walls not climbed
    float stepOffset = 0.3F;        // world units; ledges up to this height are stepped onto
    float skinWidth = 0.08F;        // world units kept between the capsule and what it touches
    float minMoveDistance = 0.001F; // world units; shorter moves do nothing
};

} // namespace Engine
