/*
 * Tracks whether an object is active, inactive or destroyed and applies a saved state to it on
 * load. The enable and disable hooks keep the state current; destruction fixes it as destroyed,
 * after the base has handed the component to the save manager. A load works through SetActive or
 * Destroy on the object rather than by assigning the state directly.
 */
#include "loomwork/persistence/RememberActive.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Loomwork::Core
{

void RememberActive::OnCreated()
{
    RememberBase::OnCreated();
    if (IsPlaying())
        defaultState = GetGameObject().IsActiveSelf();
}

void RememberActive::OnEnabled()
{
    FollowActiveFlag();
}

void RememberActive::OnDisabled()
{
    FollowActiveFlag();
}

void RememberActive::FollowActiveFlag()
{
    // Reads the object's own flag instead of trusting which hook ran: a disable with that flag
    // still set stays Active. Once isDestroyed is set, a late hook cannot overwrite the destroyed
    // state.
    if (IsPlaying() && !isDestroyed)
        state = GetGameObject().IsActiveSelf() ? State::Active : State::Inactive;
}

void RememberActive::OnDestroyed()
{
    RememberBase::OnDestroyed();
    if (IsPlaying())
        state = State::Destroyed;
}

SaveData RememberActive::GetSaveData()
{
    // The base hands the last state over while it is being destroyed, before the state above
    // says so: once destroyed, the record says destroyed, or a reloaded scene would bring the
    // object back.
    return SaveData::Make(Memory{isDestroyed ? State::Destroyed : state});
}

void RememberActive::ResetData()
{
    GetGameObject().SetActive(defaultState);
}

void RememberActive::OnLoad(const SaveData& data)
{
    const Memory* memory = data.As<Memory>();
    // Data of another type gives a null pointer and is ignored.
    if (memory == nullptr || isDestroyed)
        return;
    switch (memory->state)
    {
    case State::Active:
        GetGameObject().SetActive(true);
        break;
    case State::Inactive:
        GetGameObject().SetActive(false);
        break;
    case State::Destroyed:
        Engine::Object::Destroy(&GetGameObject());
        break;
    }
}

void RememberActive::Memory::Reflect(Engine::TypeBuilder<Memory>& type)
{
    // The choice names follow the numeric order of State, 0 to 2; keep the two in step.
    type.Name("Loomwork.Core.RememberActive.Memory")
        .Field("state", &Memory::state)
        .Choices({"active", "inactive", "destroyed"});
}

void RememberActive::Reflect(Engine::TypeBuilder<RememberActive>& type)
{
    type.Name("Loomwork.Core.RememberActive")
        .Base<RememberBase>()
        .Field("defaultState", &RememberActive::defaultState)
        .Field("state", &RememberActive::state)
        .Choices({"active", "inactive", "destroyed"});
}

} // namespace Loomwork::Core
