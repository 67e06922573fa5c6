#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine
{

class Camera;
class PointerEventData;
template <class T> class TypeBuilder;

// Finds what a pointer is over for the event system. Every enabled raycaster of the world takes
// part; the enabled switch takes one out without touching what it would hit.
class BaseRaycaster : public Component
{
    ENGINE_COMPONENT(BaseRaycaster, Component)

public:
    // Appends what the pointer at eventData.position meets, front-most first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* GetEventCamera() const = 0;
    // UI raycasters come before scene raycasters; between UI raycasters these decide.
    virtual bool IsSceneRaycaster() const { return false; }
    virtual bool IsOverlay() const { return false; }
    virtual int GetSortOrder() const { return 0; }

    static void Reflect(TypeBuilder<BaseRaycaster>& type);

protected:
    BaseRaycaster() = default;
};

} // namespace Engine
