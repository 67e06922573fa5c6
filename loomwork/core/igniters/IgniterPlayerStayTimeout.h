#pragma once

#include "engine/physics/ITriggerHandler.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires once per entry when the player has stayed inside its object's trigger volume longer than
// `duration` seconds of game time, with the player's object.
class IgniterPlayerStayTimeout : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterPlayerStayTimeout, Igniter)

public:
    float duration = 2.0f;  // seconds
    double startTime = 0.0; // game time, seconds
    bool hasBeenExecuted = false;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterPlayerStayTimeout>& type);
};

} // namespace Loomwork::Core
