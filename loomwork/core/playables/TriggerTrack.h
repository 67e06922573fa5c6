#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/playables/GenericClip.h"
#include "loomwork/core/playables/TriggerAsset.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Playables
{

// A track bound to a Trigger; a new clip is named "Trigger" and lasts a second.
class TriggerTrack : public GenericTrack<Core::Trigger, TriggerAsset>
{
public:
    static void Reflect(Engine::TypeBuilder<TriggerTrack>& type)
    {
        type.Name("Loomwork.Playables.TriggerTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Trigger"; }
};

} // namespace Loomwork::Playables
