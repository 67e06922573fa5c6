#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Sets the scale factor of the screen-space canvas on its object every frame.
//   ConstantPixelSize     the fixed scaleFactor
//   ScaleWithScreenSize   the screen's size against referenceResolution: the width ratio and the
//                         height ratio, blended by matchWidthOrHeight (0 width, 1 height)
class CanvasScaler : public Component
{
    ENGINE_COMPONENT(CanvasScaler, Component)

public:
    enum class ScaleMode : int
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of the given size (1 for a degenerate reference or screen).
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies it to the canvas now.
    void Apply();

    void OnEnabled() override { Apply(); }

    static void Reflect(TypeBuilder<CanvasScaler>& type);
};

} // namespace Engine
