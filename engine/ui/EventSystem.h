#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace Engine
{

class BaseEventData;
class BaseInputModule;
class PointerEventData;
template <class T> class TypeBuilder;

// The world's one UI event system: it holds the selection, asks every raycaster what a pointer is
// over, and runs the first enabled input module on its object once per frame (frame step 5). A
// second event system in the same world stays idle (with a warning).
class EventSystem : public Component
{
    ENGINE_COMPONENT(EventSystem, Component)

public:
    // Selected when the event system starts.
    Ref<GameObject> firstSelectedGameObject;
    // Submit and cancel go to the selected object.
    bool sendNavigationEvents = true;
    // How far (pixels) a pressed pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    // The active event system of the current world, or nullptr.
    static EventSystem* Current();

    GameObject* GetCurrentSelectedGameObject() const { return selected.Get(); }
    // Deselects the old object and selects the new one. Refused (with an error) when called from
    // inside a select or deselect handler.
    void SetSelectedGameObject(GameObject* object, BaseEventData* eventData = nullptr);
    bool IsAlreadySelecting() const { return selecting; }

    // Every hit of every enabled raycaster, best first: UI before scene colliders; overlay canvases
    // first, then higher sorting orders, then nearer; inside a canvas the front-most element.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    BaseInputModule* GetCurrentInputModule() const;
    // Through the current input module's last raycast for the pointer (-1 left mouse, -2 right,
    // -3 middle, fingers by id).
    GameObject* GetPointerGameObject(int pointerId = -1) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The object under the pointer exists and is a UI element (has a RectTransform).
    bool IsPointerOverUI(int pointerId = -1) const;

    // True for the world's active event system.
    bool IsCurrent() const;

    // One frame of UI events; the UI system calls it.
    void Process();

    void OnDisabled() override;

    static void Reflect(TypeBuilder<EventSystem>& type);

private:
    Ref<GameObject> selected;
    Ref<BaseInputModule> lastModule;
    bool selecting = false;
    bool firstSelectionDone = false;
};

} // namespace Engine
