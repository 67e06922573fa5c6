#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Sizes its own rectangle to what its layout elements (a layout group, a text) ask for; the
// content of a scroll list grows with its rows this way.
class ContentSizeFitter : public Component, public ILayoutController
{
    ENGINE_COMPONENT(ContentSizeFitter, Component)

public:
    enum class FitMode : int
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { SetDirty(); }
    void SetDirty();

    static void Reflect(TypeBuilder<ContentSizeFitter>& type);

private:
    void Fit(int axis);
};

} // namespace Engine
