/*
 * Finds the object under the mouse by casting a ray from a camera, and keeps the main camera's
 * answer for the rest of the frame, so that several hover checks in one frame cost one raycast.
 */
#include "loomwork/core/igniters/CursorRay.h"

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldServices.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

namespace
{

struct HoverOfFrame
{
    // Starts below zero so that the first lookup does not match a frame count of zero or more and
    // casts the ray.
    std::int64_t frame = -1;
    Engine::Ref<Engine::GameObject> object;
};

} // namespace

Engine::GameObject* ObjectUnderCursor(const Engine::Camera* camera)
{
    if (camera == nullptr)
        return nullptr;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
    Engine::RaycastHit hit;
    // The ray reaches only as far as the camera's far clip plane, so an object beyond it counts as
    // no hit.
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane) ||
        hit.collider == nullptr)
        return nullptr;
    return &hit.collider->GetGameObject();
}

Engine::GameObject* HoveredObject()
{
    HoverOfFrame& hover = Engine::WorldServices::Current().Get<HoverOfFrame>();
    const std::int64_t frame = Engine::Time::FrameCount();
    if (hover.frame != frame)
    {
        // The frame number alone marks the entry as current, so a miss is kept too and an empty
        // result is not cast again in the same frame.
        hover.frame = frame;
        hover.object = ObjectUnderCursor(Engine::Camera::Main());
    }
    return hover.object.Get();
}

} // namespace Loomwork::Core
