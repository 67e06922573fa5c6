#pragma once

#include "engine/physics/ITriggerHandler.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires when the player's collider enters its object's trigger volume, with the player's object.
class IgniterPlayerEnter : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterPlayerEnter, Igniter)

public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterPlayerEnter>& type)
    {
        type.Name("Loomwork.Core.IgniterPlayerEnter").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
