/*
 * Fades the tint of a canvas graphic and reports changes that affect layout or the UI hierarchy.
 * CrossFadeColor either sets the tint at once or stores a start, a goal and a duration and
 * registers with the UI system; TickFade then moves the tint each frame. Both share the fading
 * flag, which also lets OnDisabled finish a fade early.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace Engine
{

RectTransform* Graphic::GetRectTransform() const
{
    Transform& transform = GetTransform();
    return transform.IsRectTransform() ? static_cast<RectTransform*>(&transform) : nullptr;
}

Canvas* Graphic::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB)
{
    // Channels that are switched off take the current tint as their goal, so the interpolation
    // leaves them unchanged.
    Color goal = target;
    if (!useRGB)
    {
        goal.r = tint.r;
        goal.g = tint.g;
        goal.b = tint.b;
    }
    if (!useAlpha)
        goal.a = tint.a;
    // Without a created object, a UI system or an enabled component nothing would tick the fade,
    // so the goal is applied directly.
    UISystem* ui = IsCreated() ? GetWorld().GetSystem<UISystem>() : nullptr;
    if (duration <= 0.0f || ui == nullptr || !IsActiveAndEnabled())
    {
        tint = goal;
        fading = false;
        return;
    }
    // Starting from the current tint lets a new fade take over from a running one without a jump.
    fadeFrom = tint;
    fadeTo = goal;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    fadeUnscaled = ignoreTimeScale;
    // A running fade only gets new values; it is not registered a second time.
    if (!fading)
    {
        fading = true;
        ui->RegisterFade(*this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The rgb values are only filler here, since useRGB is false.
    CrossFadeColor(Color(tint.r, tint.g, tint.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::TickFade(float deltaTime, float unscaledDeltaTime)
{
    if (!fading)
        return;
    fadeElapsed += fadeUnscaled ? unscaledDeltaTime : deltaTime;
    // With a duration of 0.5 and 0.2 elapsed, t is 0.4.
    const float t = fadeDuration > 0.0f ? fadeElapsed / fadeDuration : 1.0f;
    if (t >= 1.0f)
    {
        tint = fadeTo;
        fading = false;
        return;
    }
    tint = Color::Lerp(fadeFrom, fadeTo, t);
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr &&
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

void Graphic::OnEnabled()
{
    UIRegistry::BumpHierarchy();
    SetLayoutDirty();
}

void Graphic::OnDisabled()
{
    UIRegistry::BumpHierarchy();
    // A fade cut short lands on its goal, so the graphic comes back in a settled state.
    if (fading)
    {
        tint = fadeTo;
        fading = false;
    }
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty()
{
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::Reflect(TypeBuilder<Graphic>& type)
{
    type.Name("Engine.Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace Engine
