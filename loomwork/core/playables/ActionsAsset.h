#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/playables/ActionsBehavior.h"
#include "loomwork/core/playables/GenericClip.h"

namespace Loomwork::Playables
{

// A clip that runs the Actions its track is bound to.
class ActionsAsset : public GenericAsset<ActionsBehavior>
{
public:
    static void Reflect(Engine::TypeBuilder<ActionsAsset>& type)
    {
        type.Name("Loomwork.Playables.ActionsAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
