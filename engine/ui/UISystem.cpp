/*
 * Runs the UI side of a world's frame and tracks its enabled raycasters, canvases and event
 * systems. Component notifications keep those lists current, and UIEvents then updates canvases
 * and layout, advances fades and timers, and lets the first event system handle input. Fades and
 * timers hold references that turn null when their object is gone, so their owners need not cancel
 * them.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PhysicsPointerQuery.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScenePointerQuery.h"
#include "engine/ui/UIRegistry.h"
#include "engine/world/World.h"

namespace Engine
{

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::OnAttached()
{
    physicsQuery = std::make_unique<PhysicsPointerQuery>(GetWorld());
    // UI made before the system was added takes part too.
    GetWorld().VisitLoadedObjects(false,
                                  [this](const GameObject& object)
                                  {
                                      for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
                                      {
                                          Component* component = object.GetComponentAt(i);
                                          // Disabled components are skipped; they are added when
                                          // they are enabled.
                                          if (component->IsActiveAndEnabled())
                                              OnComponentEnabled(*component);
                                      }
                                      return true;
                                  });
}

const ScenePointerQuery* UISystem::GetScenePointerQuery() const
{
    // A query set from outside wins; setting it to null brings back the physics one made on
    // attaching.
    return scenePointerQuery != nullptr ? scenePointerQuery.get() : physicsQuery.get();
}

void UISystem::OnComponentEnabled(Component& component)
{
    const ComponentType& type = component.RuntimeType();
    if (type.IsA(BaseRaycaster::StaticType()))
    {
        raycasters.push_back(static_cast<BaseRaycaster*>(&component));
    }
    else if (type.IsA(Canvas::StaticType()))
    {
        canvases.push_back(static_cast<Canvas*>(&component));
    }
    else if (type.IsA(EventSystem::StaticType()))
    {
        if (!eventSystems.empty())
        {
            Log::Warning("There can be only one active event system in a world; this one stays idle",
                         &component);
        }
        // Listed although idle: if the one in front is disabled, the next takes over.
        eventSystems.push_back(static_cast<EventSystem*>(&component));
    }
}

void UISystem::OnComponentDisabled(Component& component)
{
    // No type check is needed, as erasing a component that is not in a list does nothing.
    std::erase(raycasters, &component);
    std::erase(canvases, &component);
    std::erase(eventSystems, &component);
}

void UISystem::OnComponentDestroyed(Component& component)
{
    // Repeats the removal so that no raw pointer to a destroyed component stays in the lists,
    // whether or not it was disabled before.
    OnComponentDisabled(component);
}

void UISystem::OnActiveChanged(GameObject& object)
{
    // Showing or hiding a UI object changes what its canvas draws and what its layout holds.
    if (!object.GetTransform().IsRectTransform())
        return;
    UIRegistry::BumpHierarchy();
    LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(object.GetTransform()));
}

void UISystem::OnTeardown()
{
    raycasters.clear();
    canvases.clear();
    eventSystems.clear();
    fades.clear();
    timers.clear();
    LayoutRebuilder::ClearPending();
}

EventSystem* UISystem::GetEventSystem() const
{
    return eventSystems.empty() ? nullptr : eventSystems.front();
}

void UISystem::SetScenePointerQuery(std::unique_ptr<ScenePointerQuery> query)
{
    scenePointerQuery = std::move(query);
}

void UISystem::RegisterFade(Graphic& graphic)
{
    fades.emplace_back(&graphic);
}

void UISystem::After(const Component& owner, float seconds, std::function<void()> action)
{
    // The time is counted down with unscaled time, so a changed game speed does not affect it.
    timers.push_back(Timer{Ref<const Component>(&owner), seconds, std::move(action)});
}

void UISystem::UpdateCanvasesAndLayout()
{
    // Index loops: a scaler or canvas update never adds canvases, but stay safe if one does.
    for (std::size_t i = 0; i < canvases.size(); ++i)
    {
        Canvas* canvas = canvases[i];
        if (CanvasScaler* scaler = canvas->GetGameObject().GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActiveAndEnabled())
        {
            // An active scaler takes the place of the plain canvas update; exactly one of the two
            // runs for each canvas.
            scaler->Apply();
        }
        else
        {
            canvas->UpdateCanvas();
        }
    }
    LayoutRebuilder::ProcessPending();
}

void UISystem::TickFades(float deltaTime, float unscaledDeltaTime)
{
    // Access by index stays valid if a tick registers another fade and the list grows.
    for (std::size_t i = 0; i < fades.size(); ++i)
    {
        if (Graphic* graphic = fades[i].Get())
            graphic->TickFade(deltaTime, unscaledDeltaTime);
    }
    // Finished fades are dropped after the loop, together with graphics that no longer exist.
    std::erase_if(fades, [](const Ref<Graphic>& graphic) { return !graphic || !graphic->IsFading(); });
}

void UISystem::TickTimers(float unscaledDeltaTime)
{
    if (timers.empty())
        return;
    // Due timers are moved out and run after the list is cleaned, so an action may call After
    // without disturbing the loop. A timer of 0.25 s with frames of 0.1 s goes to 0.15, 0.05 and
    // -0.05, and runs on the third frame.
    std::vector<Timer> due;
    for (Timer& timer : timers)
    {
        timer.remaining -= unscaledDeltaTime;
        if (timer.remaining <= 0.0f)
            due.push_back(std::move(timer));
    }
    // Moving a timer out leaves its remaining time in place, so the moved ones are still
    // recognised here.
    std::erase_if(timers, [](const Timer& timer) { return timer.remaining <= 0.0f || !timer.owner; });
    for (Timer& timer : due)
    {
        const Component* owner = timer.owner.Get();
        // Checked just before each call, because an earlier action may have destroyed or disabled
        // this owner. The timer of a disabled owner is dropped, not postponed.
        if (owner == nullptr || !owner->IsActiveAndEnabled() || !timer.action)
            continue;
        ContainExceptions("a UI timer", owner, [&] { timer.action(); });
    }
}

void UISystem::UIEvents()
{
    const Clock& clock = GetWorld().GetClock();
    // Comes before the event system so that input is handled against this frame's canvases and
    // layout.
    UpdateCanvasesAndLayout();
    TickFades(clock.DeltaTime(), clock.RealDeltaTime());
    TickTimers(clock.RealDeltaTime());
    if (EventSystem* eventSystem = GetEventSystem())
        eventSystem->Process();
    // What the handlers changed is laid out before the frame callbacks read it.
    LayoutRebuilder::ProcessPending();
}

} // namespace Engine
