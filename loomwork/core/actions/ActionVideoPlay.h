#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/video/VideoPlayer.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/PlayerOperation.h"

namespace Loomwork::Core
{

// Plays, pauses or stops a video player; without one it does nothing.
class ActionVideoPlay : public IAction
{
    ENGINE_COMPONENT(ActionVideoPlay, IAction)

public:
    using Option = PlayerOperation;

    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    Option option = Option::Play;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVideoPlay>& type);
};

} // namespace Loomwork::Core
