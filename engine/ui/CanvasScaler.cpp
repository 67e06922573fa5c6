/*
 * Works out a scale factor from the screen, or from the camera's pixel area, and hands it to the
 * canvas on the same object. Apply sets the factor before calling UpdateCanvas, which sizes the
 * canvas from it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Engine
{

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
    {
        return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
    {
        return 1.0f;
    }
    // A plain blend of the two ratios, which is also what code dividing pointer positions by the
    // canvas scale expects.
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    // A screen of 1920 x 1080 against a reference of 800 x 600 has the ratios 2.4 and 1.8; a match
    // of 0.5 gives 2.1.
    const float factor = Mathf::Lerp(widthRatio, heightRatio, Mathf::Clamp01(matchWidthOrHeight));
    // NaN fails this comparison too and ends up as 1.
    return factor > 0.0f ? factor : 1.0f;
}

void CanvasScaler::Apply()
{
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    // These are the canvases that UpdateCanvas leaves alone as well.
    if (canvas == nullptr || !canvas->IsRootCanvas() || canvas->renderMode == RenderMode::WorldSpace)
        return;
    Vector2 screen = Screen::Size();
    // The size must come from the same source as in UpdateCanvas, or factor and rectangle would
    // not fit together.
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera)
    {
        screen = canvas->worldCamera->PixelRect().Size();
    }
    canvas->SetScaleFactor(ComputeScaleFactor(screen));
    canvas->UpdateCanvas();
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type)
{
    type.Name("Engine.CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Choices({"constant pixel size", "scale with screen size"})
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Range(0, 1);
}

} // namespace Engine
