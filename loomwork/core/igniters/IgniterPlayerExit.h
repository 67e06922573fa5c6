#pragma once

#include "engine/physics/ITriggerHandler.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires when the player's collider leaves its object's trigger volume, with the player's object.
class IgniterPlayerExit : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterPlayerExit, Igniter)

public:
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterPlayerExit>& type)
    {
        type.Name("Loomwork.Core.IgniterPlayerExit").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
