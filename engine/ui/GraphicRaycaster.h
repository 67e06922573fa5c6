#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace Engine
{

class Canvas;
template <class T> class TypeBuilder;

// Hits the graphics of the canvas on its object: raycast targets under the pointer whose canvas
// groups let rays through, front-most first.
class GraphicRaycaster : public BaseRaycaster
{
    ENGINE_COMPONENT(GraphicRaycaster, BaseRaycaster)

public:
    // Graphics seen from behind (turned away from the camera) are skipped.
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* GetEventCamera() const override;
    bool IsOverlay() const override;
    int GetSortOrder() const override;

    static void Reflect(TypeBuilder<GraphicRaycaster>& type);

private:
    Canvas* GetCanvas() const;
};

} // namespace Engine
