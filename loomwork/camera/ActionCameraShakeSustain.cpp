/*
 * Sets or ends the controller's one sustained shake, depending on `type`. Both branches finish at
 * once; the shaking and the fade happen in the controller's later frames.
 */
#include "loomwork/camera/ActionCameraShakeSustain.h"

#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionCameraShakeSustain::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    CameraController* controller = CameraActionSupport::FindController();
    if (controller == nullptr)
        return true;
    // Stopping reads only `fadeTime`, and does nothing when no sustained shake is running. The
    // remaining shake fields matter only for a start.
    if (type == Type::StopShake)
    {
        controller->StopSustainShake(fadeTime);
        return true;
    }
    Engine::Transform* source = setOrigin ? origin.GetTransform(target.Get()) : nullptr;
    // The duration is 0 because time doesn't end this shake: UpdateShakes applies no easing to it
    // and doesn't ask whether it is complete. It ends when StopSustainShake turns it into a fading
    // one.
    controller->SetSustainShake(
        CameraShake(0.0f, roughness, magnitude, shakePosition, shakeRotation, source, radius));
    return true;
}

void ActionCameraShakeSustain::Reflect(Engine::TypeBuilder<ActionCameraShakeSustain>& type)
{
    type.Name("Loomwork.Camera.ActionCameraShakeSustain")
        .Base<Core::IAction>()
        .Field("type", &ActionCameraShakeSustain::type)
        .Field("fadeTime", &ActionCameraShakeSustain::fadeTime)
        .Field("roughness", &ActionCameraShakeSustain::roughness)
        .Field("magnitude", &ActionCameraShakeSustain::magnitude)
        .Field("shakePosition", &ActionCameraShakeSustain::shakePosition)
        .Field("shakeRotation", &ActionCameraShakeSustain::shakeRotation)
        .Field("setOrigin", &ActionCameraShakeSustain::setOrigin)
        .Field("origin", &ActionCameraShakeSustain::origin)
        .Field("radius", &ActionCameraShakeSustain::radius)
        .AtLeast(0);
}

} // namespace Loomwork::Camera
