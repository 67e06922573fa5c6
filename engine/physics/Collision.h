#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

class Collider;
class GameObject;
class Rigidbody;

// What a contact callback receives: the collider on the far side and where they touch. Pointers
// are valid during the callback only.
struct Collision
{
    Collider* collider = nullptr;     // the other one
    Rigidbody* rigidbody = nullptr;   // the other one's body, if any
    GameObject* gameObject = nullptr; // the other one's object
    Collider* thisCollider = nullptr; // the receiver's own collider of the pair
    Vector3 point;                    // deepest contact point
    Vector3 normal;                   // pointing from the other collider towards the receiver
    Vector3 relativeVelocity;         // the other one's velocity minus the receiver's
    float impulse = 0.0F;             // applied by the solver in the last step (exit: 0)
};

} // namespace Engine
