#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine
{

class Camera;
class Canvas;
class RectTransform;
template <class T> class TypeBuilder;

// Anything a canvas shows: a rectangle with a colour that can receive pointer rays. The colour the
// renderer uses is `color` times the tint, which colour transitions fade (see CrossFadeColor).
// A graphic needs a RectTransform and a Canvas above it to be shown or hit.
class Graphic : public Component
{
    ENGINE_COMPONENT(Graphic, Component)

public:
    Color color = Color::White();
    // Takes part in pointer raycasts.
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above the graphic, or nullptr.
    Canvas* GetCanvas() const;

    // The transition tint and the colour to draw.
    Color GetTint() const { return tint; }
    Color GetDrawColor() const { return color * tint; }

    // Fades the tint to target over duration seconds (game or real time); a duration of 0 or less
    // sets it at once. useAlpha false keeps the current alpha, useRGB false the current rgb.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return fading; }
    // Advances a running fade; the UI system calls it once per frame.
    void TickFade(float deltaTime, float unscaledDeltaTime);

    // True when the screen point falls on the graphic, seen by the camera (nullptr: overlay).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    // Preferred size for layout; plain graphics have none.
    virtual Vector2 PreferredSize() const { return Vector2::Zero(); }

    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(TypeBuilder<Graphic>& type);

protected:
    Graphic() = default;
    // Visual state changed in a way layout cares about (text, sprite).
    void SetLayoutDirty();

private:
    Color tint = Color::White();
    Color fadeFrom = Color::White();
    Color fadeTo = Color::White();
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    bool fadeUnscaled = true;
    bool fading = false;
};

} // namespace Engine
