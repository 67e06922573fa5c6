#pragma once

namespace Engine
{

class Component;
class GameObject;
class World;

// A subsystem plugged into the frame (physics, input, UI, animation, audio ...). The world calls
// the hooks at their frame steps; the core knows nothing of what a system does.
//   1 BeginFrame   platform events and input state
//   4 FixedStep    once per fixed step, after the components' physics-step callbacks
//   5 UIEvents     pointer events
//   8 Animation
//  10 Render       (a headless world still calls it; a system decides whether to draw)
//     EndFrame     after deferred destruction, the last thing in a frame
// The notifications tell a system when a component starts or stops taking part (enabled and
// active in the hierarchy) and when it is destroyed, and when a game object's active state in the
// hierarchy changes.
class WorldSystem
{
public:
    virtual ~WorldSystem() = default;

    virtual void OnAttached() {}
    virtual void BeginFrame() {}
    virtual void FixedStep(float step) { (void)step; }
    virtual void UIEvents() {}
    virtual void Animation() {}
    virtual void Render() {}
    virtual void EndFrame() {}

    virtual void OnComponentEnabled(Component& component) { (void)component; }
    virtual void OnComponentDisabled(Component& component) { (void)component; }
    virtual void OnComponentDestroyed(Component& component) { (void)component; }
    virtual void OnActiveChanged(GameObject& object) { (void)object; }

    // The world is being torn down; every object is already gone.
    virtual void OnTeardown() {}

    World& GetWorld() const { return *world; }

private:
    friend class World;
    World* world = nullptr;
};

} // namespace Engine
