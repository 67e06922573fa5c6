#pragma once

#include <memory>
#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/TimelineTrack.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/playables/ActionsAsset.h"

namespace Loomwork::Playables
{

// A track bound to an Actions component; a new clip is named "Actions" and lasts a second.
class ActionsTrack : public Engine::TimelineTrack
{
public:
    const Engine::ComponentType* BindingType() const override { return &Core::Actions::StaticType(); }

    static void Reflect(Engine::TypeBuilder<ActionsTrack>& type)
    {
        type.Name("Loomwork.Playables.ActionsTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Actions"; }
    double DefaultClipDuration() const override { return 1.0; }
    std::unique_ptr<Engine::PlayableAsset> CreateClipAsset() const override
    {
        return std::make_unique<ActionsAsset>();
    }
};

} // namespace Loomwork::Playables
