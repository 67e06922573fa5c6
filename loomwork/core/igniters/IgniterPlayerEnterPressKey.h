#pragma once

#include "engine/input/KeyCode.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires when its key goes down while the player is inside its object's trigger volume, with the
// player's object.
class IgniterPlayerEnterPressKey : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterPlayerEnterPressKey, Igniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::E;
    bool playerInside = false;

    void OnFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterPlayerEnterPressKey>& type);

private:
    Engine::Ref<Engine::GameObject> player;
};

} // namespace Loomwork::Core
