#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Loomwork::Characters
{

// The extra rotation of a character's model (pitch, yaw, roll in degrees): each channel reaches a
// new target ROTATION_SMOOTH seconds after it was set.
class CharacterAnimatorRotation
{
public:
    static constexpr float ROTATION_SMOOTH = 0.1F;

    struct AnimFloat
    {
        float target = 0.0F;
        float value = 0.0F;
        float time = 0.0F; // game time of the last target change

        // value = lerp-angle(value, target, (now − time) ÷ ROTATION_SMOOTH)
        float Update(float now);
        void SetTarget(float degrees, float now);
    };

    AnimFloat x; // pitch
    AnimFloat y; // yaw
    AnimFloat z; // roll

    // Moves the channels on and returns Euler(pitch, yaw, roll).
    Engine::Quaternion Update(float now);
    // Moves the channels on only.
    void Advance(float now);
    Engine::Quaternion GetCurrentRotation() const;
    Engine::Quaternion GetTargetRotation() const;

    void SetPitch(float degrees, float now) { x.SetTarget(degrees, now); }
    void SetYaw(float degrees, float now) { y.SetTarget(degrees, now); }
    void SetRoll(float degrees, float now) { z.SetTarget(degrees, now); }
    // The targets from the rotation's Euler angles.
    void SetQuaternion(const Engine::Quaternion& rotation, float now);
};

} // namespace Loomwork::Characters
