#pragma once

#include <cstdint>
#include <string>

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/targets/TargetListening.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Characters
{
class Character;
}

namespace Loomwork::Core
{

// Where an action, condition or igniter finds its character: the player, the invoker, a fixed
// character or a variable holding a scene object. Locomotion, camera and melee code resolve it
// every frame, so it remembers its last answer by the object it came from and searches an object's
// hierarchy only when that object changes.
class TargetCharacter
{
public:
    enum class Target : std::int32_t
    {
        Player = 0,
        Invoker = 1,
        Character = 2,
        LocalVariable = 3,
        GlobalVariable = 4,
        ListVariable = 5
    };
    using ChangeEvent = Engine::EventHook<>;

    Target target = Target::Character;
    Engine::Ref<Characters::Character> character;
    Variables::HelperLocalVariable local;
    Variables::HelperGlobalVariable global;
    Variables::HelperGetListVariable list;
    ChangeEvent eventChangeVariable;

    TargetCharacter() = default;
    explicit TargetCharacter(Target option) : target(option) {}

    // Empty when nothing is found; an option whose object is missing keeps its last answer.
    Characters::Character* GetCharacter(Engine::GameObject* invoker);

    // Raises eventChangeVariable on every change of the variable it reads; other options do nothing.
    void StartListeningVariableChanges(Engine::GameObject* invoker);
    void StopListeningVariableChanges(Engine::GameObject* invoker);

    std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<TargetCharacter>& type);

    // The last answer and what it was found from (run state).
    Engine::Object::InstanceId cacheInstanceID = 0;  // the answer's scene object
    Engine::Object::InstanceId cacheCharacterID = 0; // the invoker it was found from
    Engine::Ref<Characters::Character> cacheCharacter;

private:
    // The object's own or a descendant's character, else an ancestor's.
    static Characters::Character* Find(Engine::GameObject& object);
    void FromVariable(const Variables::VariableValue& value);

    TargetListening listening;
};

} // namespace Loomwork::Core
