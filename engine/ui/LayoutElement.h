#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Designer-set size wishes for layout, overriding what the object's graphics report (-1 = none).
class LayoutElement : public Component, public ILayoutElement
{
    ENGINE_COMPONENT(LayoutElement, Component)

public:
    // Left out of its parent's layout entirely.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { SetDirty(); }
    // Call after changing a field so the layout picks it up in the UI step.
    void SetDirty();

    static void Reflect(TypeBuilder<LayoutElement>& type);
};

} // namespace Engine
