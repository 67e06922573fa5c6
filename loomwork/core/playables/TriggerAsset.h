#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/playables/GenericClip.h"
#include "loomwork/core/playables/TriggerBehavior.h"

namespace Loomwork::Playables
{

// A clip that runs the Trigger its track is bound to.
class TriggerAsset : public GenericAsset<TriggerBehavior>
{
public:
    static void Reflect(Engine::TypeBuilder<TriggerAsset>& type)
    {
        type.Name("Loomwork.Playables.TriggerAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
