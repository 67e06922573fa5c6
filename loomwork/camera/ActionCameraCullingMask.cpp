/*
 * Replaces the layer mask of the main camera, taken from the Camera component that sits on the
 * same object as the camera controller.
 */
#include "loomwork/camera/ActionCameraCullingMask.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionCameraCullingMask::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    if (CameraController* controller = CameraActionSupport::FindController())
    {
        // The mask is overwritten, not merged with the old one: a value of 0x5 leaves just layers
        // 0 and 2 drawn, whatever was drawn before.
        if (Engine::Camera* camera = controller->GetGameObject().GetComponent<Engine::Camera>())
            camera->cullingMask = cullingMask;
    }
    return true;
}

void ActionCameraCullingMask::Reflect(Engine::TypeBuilder<ActionCameraCullingMask>& type)
{
    type.Name("Loomwork.Camera.ActionCameraCullingMask")
        .Base<Core::IAction>()
        .Field("cullingMask", &ActionCameraCullingMask::cullingMask);
}

} // namespace Loomwork::Camera
