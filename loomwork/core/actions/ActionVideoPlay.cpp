/*
 * Hands the player and the chosen operation to ApplyPlayerOperation and finishes in the same call,
 * without waiting for playback to end.
 */
#include "loomwork/core/actions/ActionVideoPlay.h"

namespace Loomwork::Core
{

bool ActionVideoPlay::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    ApplyPlayerOperation(videoPlayer.Get(), option);
    return true;
}

void ActionVideoPlay::Reflect(Engine::TypeBuilder<ActionVideoPlay>& type)
{
    // The labels stand for the values of option, so keep them in step with PlayerOperation.
    type.Name("Loomwork.Core.ActionVideoPlay")
        .Base<IAction>()
        .Field("videoPlayer", &ActionVideoPlay::videoPlayer)
        .Field("option", &ActionVideoPlay::option)
        .Choices({"play", "pause", "stop"});
}

} // namespace Loomwork::Core
