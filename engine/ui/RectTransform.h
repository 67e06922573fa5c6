#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Engine
{

template <class T> class TypeBuilder;

// The transform of a UI object: a rectangle placed relative to its parent's rectangle. Anchors
// are fractions of the parent's rectangle (a pair that differs stretches with the parent), the
// pivot is the fraction of the own rectangle the position refers to, anchoredPosition is the pivot's
// offset from the anchor point and sizeDelta is the size beyond the anchors' span. The local
// position follows from these whenever either rectangle changes; writing the local position
// directly moves anchoredPosition with it.
//
// Having a RectTransform is what makes an object a UI element.
class RectTransform : public Transform
{
    ENGINE_COMPONENT(RectTransform, Transform)

public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    TransformKind GetKind() const override { return TransformKind::Rect; }

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    Vector2 GetPivot() const { return pivot; }
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const { return rect; }
    Vector2 GetSize() const { return rect.Size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent at an inset, with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle (empty when the parent is no RectTransform).
    Rect GetParentRect() const;

    // Recomputes the rectangle and local position from the parent, then the children's. Called
    // by the setters and by hierarchy changes; layout code calls it after moving things.
    void Refresh();

    static void Reflect(TypeBuilder<RectTransform>& type);

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnLocalPoseChanged() override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    void RefreshChildren();
    void RectChanged(bool sizeChanged);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Rect rect{-50.0f, -50.0f, 100.0f, 100.0f};
    bool applying = false;
};

} // namespace Engine
