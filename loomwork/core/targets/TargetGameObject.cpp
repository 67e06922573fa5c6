#include "loomwork/core/targets/TargetGameObject.h"

#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/targets/TargetOptions.h"
#include "loomwork/core/targets/TargetPlaces.h"

#include <fmt/format.h>

namespace Loomwork::Core
{

Engine::GameObject* TargetGameObject::GetGameObject(Engine::GameObject* invoker) const
{
    if (const auto value = VariableTargetValue(*this, invoker))
        return ObjectIn(*value);
    switch (target)
    {
    case Target::Player:
    {
        Hooks::HookPlayer* player = Hooks::HookPlayer::Instance();
        return player != nullptr ? &player->GetGameObject() : nullptr;
    }
    case Target::Camera:
    {
        Hooks::HookCamera* camera = Hooks::HookCamera::Instance();
        return camera != nullptr ? &camera->GetGameObject() : nullptr;
    }
    case Target::Invoker:
        return invoker;
    case Target::GameObject:
        return gameObject.Get();
    default:
        return nullptr;
    }
}

Engine::Transform* TargetGameObject::GetTransform(Engine::GameObject* invoker) const
{
    Engine::GameObject* object = GetGameObject(invoker);
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void TargetGameObject::StartListeningVariableChanges(Engine::GameObject* invoker)
{
    listening.ListenTo(*this, invoker);
}

void TargetGameObject::StopListeningVariableChanges(Engine::GameObject*)
{
    // The subscription itself is stored, so the invoker and the current option play no part in
    // ending it.
    listening.Stop();
}

std::string TargetGameObject::ToString() const
{
    switch (target)
    {
    case Target::Player:
        return "Player";
    case Target::Camera:
        return "Camera";
    case Target::Invoker:
        return "Invoker";
    case Target::GameObject:
        // Tested first because the reference may be empty or its object gone.
        return gameObject ? gameObject->GetName() : "(null)";
    case Target::LocalVariable:
        // The pattern wraps the helper's own text, so "door" becomes "local[door]".
        return fmt::format(fmt::runtime(NAME_LOCAL), local.ToString());
    case Target::ListVariable:
        return list.ToString();
    case Target::GlobalVariable:
        return fmt::format(fmt::runtime(NAME_GLOBAL), global.ToString());
    }
    return "(unknown)";
}

void TargetGameObject::Reflect(Engine::TypeBuilder<TargetGameObject>& type)
{
    // The choice names follow the numeric order of Target, 0 to 6, where the list variable comes
    // before the global one.
    type.Name("Loomwork.Core.TargetGameObject")
        .Field("target", &TargetGameObject::target)
        .Choices(
            {"player", "camera", "invoker", "gameObject", "localVariable", "listVariable", "globalVariable"})
        .Field("gameObject", &TargetGameObject::gameObject)
        .Field("global", &TargetGameObject::global)
        .Field("local", &TargetGameObject::local)
        .Field("list", &TargetGameObject::list)
        .Field("eventChangeVariable", &TargetGameObject::eventChangeVariable);
}

} // namespace Loomwork::Core
