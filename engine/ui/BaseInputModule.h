#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine
{

class EventSystem;
class GameObject;
class InputState;
class PointerEventData;
template <class T> class TypeBuilder;

// Turns input into UI events for the event system on the same object. Only the first enabled
// module there runs; a framework installs its own by adding one and disabling the others.
class BaseInputModule : public Component
{
    ENGINE_COMPONENT(BaseInputModule, Component)

public:
    virtual void Process() = 0;
    virtual void UpdateModule() {}
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}

    virtual bool IsPointerOverGameObject(int pointerId) const
    {
        (void)pointerId;
        return false;
    }
    // The state of the pointer after its last event, or nullptr for a pointer never seen.
    virtual const PointerEventData* GetLastPointerEventData(int pointerId) const
    {
        (void)pointerId;
        return nullptr;
    }

    EventSystem* GetEventSystem() const;

    static void Reflect(TypeBuilder<BaseInputModule>& type);

protected:
    BaseInputModule() = default;

    // The frame's input; the world's input state unless overridden.
    virtual const InputState* GetInput() const;

    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // Sends exit to the objects the pointer left and enter to those it reached, up to the
    // nearest ancestor both share.
    void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnterTarget);
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

    std::vector<RaycastResult> raycastResults;
};

} // namespace Engine
