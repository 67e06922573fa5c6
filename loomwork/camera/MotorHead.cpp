/*
 * Gives a motor type a separate child transform to move, handed back through the caller's
 * reference, and picks the transform to view from.
 */
#include "loomwork/camera/MotorHead.h"

#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Loomwork::Camera
{

void MotorHead::Ensure(Engine::Component& motorType, Engine::Ref<Engine::Transform>& head)
{
    // An existing head is kept, so calling this again does not add a second child.
    if (head.Get() != nullptr)
        return;
    Engine::GameObject* object = motorType.GetWorld().CreateGameObject(NAME, &motorType.GetTransform());
    head = Engine::Ref<Engine::Transform>(&object->GetTransform());
}

Engine::Transform& MotorHead::Viewpoint(Engine::Component& motorType,
                                        const Engine::Ref<Engine::Transform>& head)
{
    Engine::Transform* transform = head.Get();
    return transform != nullptr ? *transform : motorType.GetTransform();
}

} // namespace Loomwork::Camera
