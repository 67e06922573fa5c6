#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Loomwork::Characters
{

// The facing a go-to should end in, if any.
struct TargetRotation
{
    bool hasRotation = false;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();

    TargetRotation() = default;
    // Faces along `direction` (its look rotation); a zero direction gives the identity.
    TargetRotation(bool hasRotation, const Engine::Vector3& direction) : hasRotation(hasRotation)
    {
        if (hasRotation && direction.SqrMagnitude() > 0.0F)
            rotation = Engine::Quaternion::LookRotation(direction);
    }
};

} // namespace Loomwork::Characters
