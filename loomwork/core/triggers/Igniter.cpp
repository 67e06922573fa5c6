/*
 * Passes an igniter's event on to its trigger. The shorter ExecuteTrigger overloads fill in
 * defaults and end in the three-argument one, which does nothing while no trigger is bound.
 */
#include "loomwork/core/triggers/Igniter.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Core
{

void Igniter::Setup(Trigger* owner)
{
    trigger = owner;
}

void Igniter::ExecuteTrigger()
{
    ExecuteTrigger(nullptr);
}

void Igniter::ExecuteTrigger(Engine::GameObject* target)
{
    ExecuteTrigger(target, NO_OBJECT());
}

void Igniter::ExecuteTrigger(Engine::GameObject* target, const Parameters& parameters)
{
    Trigger* owner = trigger.Get();
    if (owner == nullptr)
        return;
    Engine::GameObject* invoker = target != nullptr ? target : &GetGameObject();
    owner->Execute(invoker, parameters);
}

bool Igniter::IsColliderPlayer(const Engine::Collider& collider)
{
    const Hooks::HookPlayer* player = Hooks::HookPlayer::Instance();
    // Compares the objects themselves, so a collider on a child of the player's object does not
    // count.
    return player != nullptr && &player->GetGameObject() == &collider.GetGameObject();
}

void Igniter::Reflect(Engine::TypeBuilder<Igniter>& type)
{
    type.Name("Loomwork.Core.Igniter").Field("trigger", &Igniter::trigger);
}

} // namespace Loomwork::Core
