/*
 * Builds a shake from the action's fields and hands it to the camera controller. The action
 * doesn't wait for the shake: it returns in the same call, and without a controller it does
 * nothing.
 */
#include "loomwork/camera/ActionCameraShakeBurst.h"

#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionCameraShakeBurst::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (CameraController* controller = CameraActionSupport::FindController())
    {
        // The origin is looked up when the action runs, with the run's target as context. A null
        // source stands for a shake without an origin; the radius is passed along either way.
        Engine::Transform* source = setOrigin ? origin.GetTransform(target.Get()) : nullptr;
        controller->AddShake(
            CameraShake(duration, roughness, magnitude, shakePosition, shakeRotation, source, radius));
    }
    return true;
}

void ActionCameraShakeBurst::Reflect(Engine::TypeBuilder<ActionCameraShakeBurst>& type)
{
    type.Name("Loomwork.Camera.ActionCameraShakeBurst")
        .Base<Core::IAction>()
        .Field("duration", &ActionCameraShakeBurst::duration)
        .Field("roughness", &ActionCameraShakeBurst::roughness)
        .Field("magnitude", &ActionCameraShakeBurst::magnitude)
        .Field("shakePosition", &ActionCameraShakeBurst::shakePosition)
        .Field("shakeRotation", &ActionCameraShakeBurst::shakeRotation)
        .Field("setOrigin", &ActionCameraShakeBurst::setOrigin)
        .Field("origin", &ActionCameraShakeBurst::origin)
        .Field("radius", &ActionCameraShakeBurst::radius)
        .AtLeast(0);
}

} // namespace Loomwork::Camera
