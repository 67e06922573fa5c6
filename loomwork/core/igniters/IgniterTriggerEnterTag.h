#pragma once

#include "loomwork/core/igniters/VolumeIgniter.h"

namespace Loomwork::Core
{

// Fires when a collider carrying `objectWithTag` enters the volume (an empty tag never matches);
// the store variables are written for every entering collider.
class IgniterTriggerEnterTag : public TagVolumeIgniter
{
    ENGINE_COMPONENT(IgniterTriggerEnterTag, TagVolumeIgniter)

public:
    IgniterTriggerEnterTag() : TagVolumeIgniter(Moment::Enters) {}

    static void Reflect(Engine::TypeBuilder<IgniterTriggerEnterTag>& type)
    {
        type.Name("Loomwork.Core.IgniterTriggerEnterTag");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
