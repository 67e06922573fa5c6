#pragma once

#include <memory>
#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/TimelineTrack.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/playables/ConditionsAsset.h"

namespace Loomwork::Playables
{

// A track bound to a Conditions component; a new clip is named "Conditions" and lasts a second.
class ConditionsTrack : public Engine::TimelineTrack
{
public:
    const Engine::ComponentType* BindingType() const override { return &Core::Conditions::StaticType(); }

    static void Reflect(Engine::TypeBuilder<ConditionsTrack>& type)
    {
        type.Name("Loomwork.Playables.ConditionsTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Conditions"; }
    double DefaultClipDuration() const override { return 1.0; }
    std::unique_ptr<Engine::PlayableAsset> CreateClipAsset() const override
    {
        return std::make_unique<ConditionsAsset>();
    }
};

} // namespace Loomwork::Playables
