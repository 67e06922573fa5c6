#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/playables/ActionsAsset.h"
#include "loomwork/core/playables/GenericClip.h"

namespace Loomwork::Playables
{

// A track bound to an Actions component; a new clip is named "Actions" and lasts a second.
class ActionsTrack : public GenericTrack<Core::Actions, ActionsAsset>
{
public:
    static void Reflect(Engine::TypeBuilder<ActionsTrack>& type)
    {
        type.Name("Loomwork.Playables.ActionsTrack").Base<Engine::TimelineTrack>();
    }

protected:
    std::string DefaultClipName() const override { return "Actions"; }
};

} // namespace Loomwork::Playables
