#pragma once

#include "loomwork/core/igniters/VolumeIgniter.h"

namespace Loomwork::Core
{

// Fires when any collider enters the object's trigger volume, with the entering object; with
// `otherCollider` set only that collider's object fires it (the store variables are written for
// every entering collider).
class IgniterTriggerEnter : public ColliderVolumeIgniter
{
    ENGINE_COMPONENT(IgniterTriggerEnter, ColliderVolumeIgniter)

public:
    IgniterTriggerEnter() : ColliderVolumeIgniter(Moment::Enters) {}

    static void Reflect(Engine::TypeBuilder<IgniterTriggerEnter>& type)
    {
        type.Name("Loomwork.Core.IgniterTriggerEnter");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
