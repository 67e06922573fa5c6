#pragma once

#include "loomwork/core/igniters/VolumeIgniter.h"

namespace Loomwork::Core
{

// Fires when a collider leaves the object's trigger volume, with the leaving object; with
// `otherCollider` set only that collider's object counts (and only then are the variables written).
class IgniterTriggerExit : public ColliderVolumeIgniter
{
    ENGINE_COMPONENT(IgniterTriggerExit, ColliderVolumeIgniter)

public:
    IgniterTriggerExit() : ColliderVolumeIgniter(Moment::Leaves) {}

    static void Reflect(Engine::TypeBuilder<IgniterTriggerExit>& type)
    {
        type.Name("Loomwork.Core.IgniterTriggerExit");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
