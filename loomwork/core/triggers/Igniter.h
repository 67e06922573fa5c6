#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Parameters.h"

namespace Engine
{
class Collider;
}

namespace Loomwork::Core
{

class Trigger;

// Base of every trigger source. An igniter sits on its trigger's object, listens for one kind of
// event while it exists and calls ExecuteTrigger with the object that caused the event. Igniters
// that subscribe to managers or characters do so before their first frame and unsubscribe when
// destroyed, skipping that step once the application quits (the managers may be gone already).
class Igniter : public Engine::Component
{
    ENGINE_COMPONENT(Igniter, Engine::Component)

public:
    Engine::Ref<Trigger> trigger;
    bool isExitingApplication = false;

    // The shared empty array handed down when an event brings no extra values.
    static const Parameters& NO_OBJECT() { return Parameters::None(); }

    // Binds the igniter to the trigger it fires.
    virtual void Setup(Trigger* owner);
    // An empty invoker means the igniter's own object.
    virtual void ExecuteTrigger();
    virtual void ExecuteTrigger(Engine::GameObject* target);
    virtual void ExecuteTrigger(Engine::GameObject* target, const Parameters& parameters);

    void OnApplicationQuit() override { isExitingApplication = true; }

    // The collider belongs to the player's object (and a player exists).
    static bool IsColliderPlayer(const Engine::Collider& collider);

    static void Reflect(Engine::TypeBuilder<Igniter>& type);
};

} // namespace Loomwork::Core
