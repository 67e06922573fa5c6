/*
 * Copies the render mode from the general settings to the canvas once, in OnCreated, so a later
 * change of the setting does not reach a canvas already set up here. The two camera modes also
 * assign a camera, which HookedCamera chooses.
 */
#include "loomwork/core/services/CanvasRenderMode.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/services/DatabaseGeneral.h"

namespace Loomwork::Core
{

namespace
{

Engine::Camera* HookedCamera()
{
    if (Hooks::HookCamera* hook = Hooks::HookCamera::Instance())
    {
        // A hook whose object has no Camera falls through to the main camera, just as a missing
        // hook does.
        if (Engine::Camera* camera = hook->Get<Engine::Camera>())
            return camera;
    }
    return Engine::Camera::Main();
}

} // namespace

void CanvasRenderMode::OnCreated()
{
    Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
    const DatabaseGeneral* settings = DatabaseGeneral::Load();
    if (canvas == nullptr || settings == nullptr)
        return;
    using Mode = DatabaseGeneral::GENERAL_SCREEN_SPACE;
    switch (settings->generalRenderMode)
    {
    case Mode::ScreenSpaceOverlay:
        canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
        break;
    case Mode::ScreenSpaceCamera:
        canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = HookedCamera();
        break;
    case Mode::WorldSpaceCamera:
        canvas->renderMode = Engine::RenderMode::WorldSpace;
        canvas->worldCamera = HookedCamera();
        break;
    }
}

} // namespace Loomwork::Core
