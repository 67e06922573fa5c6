/*
 * Gives input modules their shared helpers: finding the event system and input state, picking a
 * raycast hit and moving a pointer's hover from one object to another. Hover state lives in the
 * event data, where pointerEnter is the innermost object and hovered lists the entered chain, so
 * the same data must be passed each time for a pointer.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace Engine
{

EventSystem* BaseInputModule::GetEventSystem() const
{
    return GetGameObject().GetComponent<EventSystem>();
}

const InputState* BaseInputModule::GetInput() const
{
    return InputState::Current();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results)
{
    // The first hit with an object wins, so the order of the results decides. Without one, an
    // empty result is returned.
    for (const RaycastResult& result : results)
    {
        if (result.gameObject)
            return result;
    }
    return RaycastResult{};
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b)
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    // Walking up from a, the first match is the nearest shared ancestor, which may be a or b
    // itself. Separate hierarchies give nullptr.
    for (Transform* t = &a->GetTransform(); t != nullptr; t = t->GetParent())
    {
        for (Transform* u = &b->GetTransform(); u != nullptr; u = u->GetParent())
        {
            if (t == u)
                return &t->GetGameObject();
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget)
{
    auto sendExit = [&](GameObject* object)
    {
        ExecuteEvents::Execute<IPointerExitHandler>(
            object, data, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); },
            "pointer exit");
    };
    auto sendEnter = [&](GameObject* object)
    {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object, data, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); },
            "pointer enter");
    };

    GameObject* current = data.pointerEnter.Get();
    // The entered object was destroyed: whatever is still alive of the hovered chain gets its exit.
    if (newEnterTarget == nullptr || current == nullptr)
    {
        std::vector<Ref<GameObject>> leaving;
        // Swapped out first, so handlers that touch data.hovered can't disturb the loop.
        leaving.swap(data.hovered);
        for (const Ref<GameObject>& object : leaving)
            sendExit(object.Get());
        data.pointerEnter.Reset();
        if (newEnterTarget == nullptr)
            return;
        current = nullptr;
    }
    if (current == newEnterTarget)
        return;

    // Moving from Panel/Button/Icon to Panel/Label exits Icon, then Button, and enters Label;
    // Panel stays hovered and hears nothing. Without a shared root, both chains are walked to the
    // top.
    GameObject* commonRoot = FindCommonRoot(current, newEnterTarget);
    if (current != nullptr)
    {
        for (Transform* t = &current->GetTransform(); t != nullptr; t = t->GetParent())
        {
            GameObject* object = &t->GetGameObject();
            if (object == commonRoot)
                break;
            sendExit(object);
            const Ref<GameObject> ref(object);
            std::erase(data.hovered, ref);
        }
    }
    // Set between the two walks: exit handlers still see the old target, enter handlers the new
    // one.
    data.pointerEnter = Ref<GameObject>(newEnterTarget);
    for (Transform* t = &newEnterTarget->GetTransform(); t != nullptr; t = t->GetParent())
    {
        GameObject* object = &t->GetGameObject();
        // When the pointer moves to a parent of the old object, that parent is the common root, so
        // the walk stops at once and it isn't entered again.
        if (object == commonRoot)
            break;
        sendEnter(object);
        data.hovered.emplace_back(object);
    }
}

void BaseInputModule::Reflect(TypeBuilder<BaseInputModule>& type)
{
    type.Name("Engine.BaseInputModule");
}

} // namespace Engine
