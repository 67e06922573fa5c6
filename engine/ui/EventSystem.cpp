/*
 * Drives UI input once per call of Process: the first selection, dropping a lost one, switching
 * input modules, then the module's own work. Only the event system that UISystem names as current
 * gets that far. It also holds the selected object and sends its select and deselect events, and
 * it collects and sorts the hits of the raycasters. Pointer queries go to the first enabled input
 * module on the same object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace Engine
{

EventSystem* EventSystem::Current()
{
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    UISystem* ui = world->GetSystem<UISystem>();
    return ui != nullptr ? ui->GetEventSystem() : nullptr;
}

bool EventSystem::IsCurrent() const
{
    // Before creation the world is not asked for and the answer is false.
    const UISystem* ui = IsCreated() ? GetWorld().GetSystem<UISystem>() : nullptr;
    return ui != nullptr && ui->GetEventSystem() == this;
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* eventData)
{
    // A handler of the two events below may try to select something itself; that nested call is
    // refused and the outer selection carries on.
    if (selecting)
    {
        Log::Error("Attempting to select while already selecting an object", this);
        return;
    }
    if (selected.Get() == object)
        return;
    BaseEventData local(this);
    BaseEventData& data = eventData != nullptr ? *eventData : local;
    selecting = true;
    GameObject* previous = selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(
        previous, data, [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }, "deselect");
    // Changed between the two events: OnDeselect handlers still find the old selection, OnSelect
    // handlers already the new one.
    selected = Ref<GameObject>(object);
    ExecuteEvents::Execute<ISelectHandler>(
        object, data, [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }, "select");
    selecting = false;
}

namespace
{

// Returns true when a belongs in front of b. UI hits come before scene hits, and scene hits go by
// distance. Between UI raycasters overlays win, then the higher sorting order, then, for
// non-overlays, the shorter distance. An overlay with order 0 thus beats a camera-space canvas
// with order 10. Hits of one UI raycaster go by depth first.
bool Better(const RaycastResult& a, const RaycastResult& b)
{
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    const bool sceneA = ma != nullptr && ma->IsSceneRaycaster();
    const bool sceneB = mb != nullptr && mb->IsSceneRaycaster();
    if (sceneA != sceneB)
        return !sceneA;
    if (sceneA)
        return a.distance < b.distance;
    if (ma != mb)
    {
        const bool overlayA = ma != nullptr && ma->IsOverlay();
        const bool overlayB = mb != nullptr && mb->IsOverlay();
        if (overlayA != overlayB)
            return overlayA;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        if (!overlayA && a.distance != b.distance)
            return a.distance < b.distance;
        return false;
    }
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.distance < b.distance;
}

} // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    // Old contents go first, so a caller can reuse one vector; without a UISystem it comes back
    // empty.
    results.clear();
    const UISystem* ui = GetWorld().GetSystem<UISystem>();
    if (ui == nullptr)
        return;
    for (BaseRaycaster* raycaster : ui->GetRaycasters())
    {
        if (raycaster->IsActiveAndEnabled())
            raycaster->Raycast(eventData, results);
    }
    std::stable_sort(results.begin(), results.end(), Better);
}

BaseInputModule* EventSystem::GetCurrentInputModule() const
{
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (component->IsActiveAndEnabled() && component->RuntimeType().IsA(BaseInputModule::StaticType()))
        {
            return static_cast<BaseInputModule*>(component);
        }
    }
    return nullptr;
}

GameObject* EventSystem::GetPointerGameObject(int pointerId) const
{
    const BaseInputModule* module = GetCurrentInputModule();
    const PointerEventData* data = module != nullptr ? module->GetLastPointerEventData(pointerId) : nullptr;
    return data != nullptr ? data->pointerCurrentRaycast.gameObject.Get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const BaseInputModule* module = GetCurrentInputModule();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

bool EventSystem::IsPointerOverUI(int pointerId) const
{
    // An object counts as UI by its RectTransform, so the pointer over a scene object with a plain
    // Transform gives false.
    const GameObject* object = GetPointerGameObject(pointerId);
    return object != nullptr && object->GetTransform().IsRectTransform();
}

void EventSystem::Process()
{
    if (!IsActiveAndEnabled() || !IsCurrent())
        return;
    if (!firstSelectionDone)
    {
        // Set even when no first object is given, so one assigned later is not picked up.
        firstSelectionDone = true;
        if (firstSelectedGameObject)
            SetSelectedGameObject(firstSelectedGameObject.Get());
    }
    // A selection that went away (destroyed or deactivated) is dropped.
    if (GameObject* current = selected.Get(); current != nullptr && !current->IsActiveInHierarchy())
    {
        SetSelectedGameObject(nullptr);
    }
    else if (selected.IsDestroyed())
    {
        // A destroyed object can no longer receive a deselect event, so only the reference is
        // cleared.
        selected.Reset();
    }

    BaseInputModule* module = GetCurrentInputModule();
    // Disabling the module in use also counts as a change, because GetCurrentInputModule skips it.
    // The old module is deactivated before the new one is activated.
    if (module != lastModule.Get())
    {
        if (BaseInputModule* old = lastModule.Get())
            old->DeactivateModule();
        if (module != nullptr)
            module->ActivateModule();
        lastModule = Ref<BaseInputModule>(module);
    }
    if (module == nullptr)
        return;
    module->UpdateModule();
    module->Process();
}

void EventSystem::OnDisabled()
{
    if (BaseInputModule* old = lastModule.Get())
        old->DeactivateModule();
    // With the reference cleared, the next Process after enabling sees a change and activates the
    // module again.
    lastModule.Reset();
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& type)
{
    type.Name("Engine.EventSystem")
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

} // namespace Engine
