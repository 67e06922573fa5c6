/*
 * Resolves a configured target option to a character and remembers the result between calls.
 * GetCharacter first lets a variable's value update the cached character, then handles the fixed
 * options in its switch, and finally records the id of the answer's scene object. That id is what
 * FromVariable compares on the next call, so the cache fields must change together. The listening
 * methods hand the same target and invoker to a shared helper.
 */
#include "loomwork/characters/TargetCharacter.h"

#include "loomwork/characters/Character.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/targets/TargetOptions.h"
#include "loomwork/core/targets/TargetPlaces.h"

namespace Loomwork::Core
{

Characters::Character* TargetCharacter::Find(Engine::GameObject& object)
{
    // Downward comes first, so an object that has characters both below and above it resolves to
    // the lower one.
    if (auto* found = object.GetComponentInChildren<Characters::Character>())
        return found;
    return object.GetComponentInParent<Characters::Character>();
}

void TargetCharacter::FromVariable(const Variables::VariableValue& value)
{
    // A value that holds no scene object (an emptied list, another kind) keeps the last answer.
    Engine::GameObject* object = ObjectIn(value);
    // The id compared is that of the object carrying the last answer, so no search runs while the
    // variable holds that very object.
    if (object != nullptr && object->GetInstanceId() != cacheInstanceID)
        cacheCharacter = Find(*object);
}

Characters::Character* TargetCharacter::GetCharacter(Engine::GameObject* invoker)
{
    if (const auto value = VariableTargetValue(*this, invoker))
        FromVariable(*value);
    switch (target)
    {
    case Target::Player:
        if (Hooks::HookPlayer* player = Hooks::HookPlayer::Instance())
            cacheCharacter = player->Get<Characters::Character>();
        break;
    case Target::Character:
        // An unset reference leaves the cached character in place.
        if (character)
            cacheCharacter = character;
        break;
    case Target::Invoker:
        if (invoker == nullptr)
        {
            // cacheCharacterID keeps its old value here; the empty cache alone makes the next call
            // with an invoker search again.
            cacheCharacter = nullptr;
            break;
        }
        // A search that found nothing leaves the cache empty, so it is repeated on the next call
        // even for the same invoker.
        if (!cacheCharacter || cacheCharacterID != invoker->GetInstanceId())
        {
            cacheCharacter = Find(*invoker);
            cacheCharacterID = invoker->GetInstanceId();
        }
        break;
    default:
        break;
    }
    Characters::Character* result = cacheCharacter.Get();
    // Zero stands for no answer.
    cacheInstanceID = result != nullptr ? result->GetGameObject().GetInstanceId() : 0;
    return result;
}

void TargetCharacter::StartListeningVariableChanges(Engine::GameObject* invoker)
{
    listening.ListenTo(*this, invoker);
}

void TargetCharacter::StopListeningVariableChanges(Engine::GameObject*)
{
    listening.Stop();
}

std::string TargetCharacter::ToString() const
{
    if (auto text = SharedTargetText(*this))
        return *text;
    if (target == Target::Character)
        return character ? character->GetGameObject().GetName() : "(none)";
    return "(unknown)";
}

void TargetCharacter::Reflect(Engine::TypeBuilder<TargetCharacter>& type)
{
    // The choice names follow the numeric order of Target: "character" is third, and
    // Target::Character is 2.
    type.Name("Loomwork.Core.TargetCharacter")
        .Field("target", &TargetCharacter::target)
        .Choices({"player", "invoker", "character", "localVariable", "globalVariable", "listVariable"})
        .Field("character", &TargetCharacter::character)
        .Field("local", &TargetCharacter::local)
        .Field("global", &TargetCharacter::global)
        .Field("list", &TargetCharacter::list)
        .Field("eventChangeVariable", &TargetCharacter::eventChangeVariable);
}

} // namespace Loomwork::Core
