/*
 * Holds the lookups the camera actions share, from the camera hook to its controller and from an
 * action's settings to a motor.
 */
#include "loomwork/camera/CameraActionSupport.h"

#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Camera
{

CameraController* CameraActionSupport::FindController()
{
    Core::Hooks::HookCamera* hook = Core::Hooks::HookCamera::Instance();
    return hook != nullptr ? hook->Get<CameraController>() : nullptr;
}

CameraMotor* CameraActionSupport::ChooseMotor(bool useMain, const Engine::Ref<CameraMotor>& cameraMotor)
{
    return useMain ? CameraMotor::MAIN_MOTOR() : cameraMotor.Get();
}

void CameraActionSupport::CopyTarget(Core::TargetGameObject& to, const Core::TargetGameObject& from)
{
    // Copied member by member to leave the listeners of `to` alone; a new member that says what is
    // pointed at needs its own line here.
    to.target = from.target;
    to.gameObject = from.gameObject;
    to.global = from.global;
    to.local = from.local;
    to.list = from.list;
}

} // namespace Loomwork::Camera
