#pragma once

#include <memory>
#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/TimelineTrack.h"
#include "loomwork/core/playables/TriggerAsset.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Playables
{

// A track bound to a Trigger; a new clip is named "Trigger" and lasts a second.
class TriggerTrack : public Engine::TimelineTrack
{
public:
    const Engine::ComponentType* BindingType() const override { return &Core::Trigger::StaticType(); }

    static void Reflect(Engine::TypeBuilder<TriggerTrack>& type)
    {
        type.Name("Loomwork.Playables.TriggerTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Trigger"; }
    double DefaultClipDuration() const override { return 1.0; }
    std::unique_ptr<Engine::PlayableAsset> CreateClipAsset() const override
    {
        return std::make_unique<TriggerAsset>();
    }
};

} // namespace Loomwork::Playables
