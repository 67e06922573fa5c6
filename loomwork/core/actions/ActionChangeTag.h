/*
 * Declares an action that pairs a target choice with a tag, both exposed as content fields through
 * Reflect.
 */
#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Sets the target object's tag.
class ActionChangeTag : public IAction
{
    ENGINE_COMPONENT(ActionChangeTag, IAction)

public:
    TargetGameObject target;
    // Passed to SetTag as it stands, with no check here, even when empty.
    std::string newTag;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeTag>& type);
};

} // namespace Loomwork::Core
