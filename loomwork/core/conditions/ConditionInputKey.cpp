/*
 * Maps the chosen state to the matching keyboard query of the engine. The two "just" states hold
 * for a single frame, so a check made in a later frame misses them.
 */
#include "loomwork/core/conditions/ConditionInputKey.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

bool ConditionInputKey::Check()
{
    switch (state)
    {
    case STATE::BeingPressed:
        return Engine::Input::GetKey(key);
    case STATE::JustPressed:
        return Engine::Input::GetKeyDown(key);
    case STATE::JustReleased:
        return Engine::Input::GetKeyUp(key);
    }
    // A state outside the enumeration fails.
    return false;
}

void ConditionInputKey::Reflect(Engine::TypeBuilder<ConditionInputKey>& type)
{
    type.Name("Loomwork.Core.ConditionInputKey")
        .Base<ICondition>()
        .Field("key", &ConditionInputKey::key)
        .Field("state", &ConditionInputKey::state)
        .Choices({"beingPressed", "justPressed", "justReleased"});
}

} // namespace Loomwork::Core
