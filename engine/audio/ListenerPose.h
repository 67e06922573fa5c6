#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// Where the sounds are heard from this frame: the main camera's place and turn.
struct ListenerPose
{
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();

    // The point in the listener's own frame (x right, y up, z forward).
    Vector3 ToLocal(const Vector3& world) const { return Quaternion::Inverse(rotation) * (world - position); }
};

} // namespace Engine
