#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

// One contact of a character controller's move. Pointers are valid during the callback only.
struct ControllerColliderHit
{
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;     // what was touched (null for a shape without component)
    Rigidbody* rigidbody = nullptr;   // its body, if any
    GameObject* gameObject = nullptr; // its object
    Vector3 point;
    Vector3 normal;          // out of what was touched
    Vector3 moveDirection;   // of the part of the move that met it
    float moveLength = 0.0F; // how far that part went
};

// Implemented by components on a character controller's object: one call per collider touched
// during each move, after the move has finished.
class IControllerHitHandler
{
public:
    virtual ~IControllerHitHandler() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

} // namespace Engine
