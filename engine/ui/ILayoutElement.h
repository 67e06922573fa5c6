#pragma once

namespace Engine
{

// A component that tells layout how big its object wants to be. Values below 0 mean "no opinion";
// when several components of one object have one, the highest priority wins.
struct ILayoutElement
{
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that sizes and places rectangles: its own (a self controller) or its children's (a
// layout group). Self controllers run before groups on the same object.
struct ILayoutController
{
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
};

} // namespace Engine
