#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

class BaseRaycaster;
class Canvas;
class Component;
class EventSystem;
class Graphic;
class ScenePointerQuery;

// The UI's part of the frame (step 5): place the screen-space canvases, rebuild dirty layouts,
// advance colour fades and UI timers, then let the event system route pointer, touch and submit
// events. It also keeps the world's raycasters, canvases and event systems.
class UISystem : public WorldSystem
{
public:
    UISystem();
    ~UISystem() override;

    void OnAttached() override;
    void UIEvents() override;
    void OnComponentEnabled(Component& component) override;
    void OnComponentDisabled(Component& component) override;
    void OnComponentDestroyed(Component& component) override;
    void OnActiveChanged(GameObject& object) override;
    void OnTeardown() override;

    // The world's active event system: the first enabled one.
    EventSystem* GetEventSystem() const;
    const std::vector<BaseRaycaster*>& GetRaycasters() const { return raycasters; }
    const std::vector<Canvas*>& GetCanvases() const { return canvases; }

    // Scene colliders for physics raycasters: the world's physics unless another query is set.
    void SetScenePointerQuery(std::unique_ptr<ScenePointerQuery> query);
    const ScenePointerQuery* GetScenePointerQuery() const;

    void RegisterFade(Graphic& graphic);
    // Runs action after `seconds` of real time, unless the owner is gone or inactive by then.
    void After(const Component& owner, float seconds, std::function<void()> action);

    // Places the canvases and rebuilds layouts now (the frame step does it too).
    void UpdateCanvasesAndLayout();

private:
    struct Timer
    {
        Ref<const Component> owner;
        float remaining = 0.0f;
        std::function<void()> action;
    };

    void TickFades(float deltaTime, float unscaledDeltaTime);
    void TickTimers(float unscaledDeltaTime);

    std::vector<BaseRaycaster*> raycasters;
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<Ref<Graphic>> fades;
    std::vector<Timer> timers;
    std::unique_ptr<ScenePointerQuery> scenePointerQuery;
    std::unique_ptr<ScenePointerQuery> physicsQuery;
};

} // namespace Engine
