#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/playables/ConditionsBehavior.h"
#include "loomwork/core/playables/GenericClip.h"

namespace Loomwork::Playables
{

// A clip that evaluates the Conditions its track is bound to.
class ConditionsAsset : public GenericAsset<ConditionsBehavior>
{
public:
    static void Reflect(Engine::TypeBuilder<ConditionsAsset>& type)
    {
        type.Name("Loomwork.Playables.ConditionsAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
