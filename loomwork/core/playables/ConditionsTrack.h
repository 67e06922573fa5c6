#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/playables/ConditionsAsset.h"
#include "loomwork/core/playables/GenericClip.h"

namespace Loomwork::Playables
{

// A track bound to a Conditions component; a new clip is named "Conditions" and lasts a second.
class ConditionsTrack : public GenericTrack<Core::Conditions, ConditionsAsset>
{
public:
    static void Reflect(Engine::TypeBuilder<ConditionsTrack>& type)
    {
        type.Name("Loomwork.Playables.ConditionsTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Conditions"; }
};

} // namespace Loomwork::Playables
