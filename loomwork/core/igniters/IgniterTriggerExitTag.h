#pragma once

#include "loomwork/core/igniters/VolumeIgniter.h"

namespace Loomwork::Core
{

// Fires when a collider leaves the volume: any collider when `objectWithTag` is empty, else only
// one carrying that tag (the variables are written only when it fires).
class IgniterTriggerExitTag : public TagVolumeIgniter
{
    ENGINE_COMPONENT(IgniterTriggerExitTag, TagVolumeIgniter)

public:
    IgniterTriggerExitTag() : TagVolumeIgniter(Moment::Leaves) {}

    static void Reflect(Engine::TypeBuilder<IgniterTriggerExitTag>& type)
    {
        type.Name("Loomwork.Core.IgniterTriggerExitTag");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
