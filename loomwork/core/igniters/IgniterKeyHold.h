#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/igniters/KeyHoldRule.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires when its key has been held longer than `holdTime` seconds: at the release (OnKeyUp) or
// the moment the time has passed (OnTimeout).
class IgniterKeyHold : public Igniter
{
    ENGINE_COMPONENT(IgniterKeyHold, Igniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::Space;
    float holdTime = 0.5f; // seconds
    HoldTimeMode timeMode = HoldTimeMode::Game;
    KeyHoldExecute execute = KeyHoldExecute::OnKeyUp;
    double downTime = -9999.0; // seconds of the chosen clock
    bool isPressing = false;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterKeyHold>& type);
};

} // namespace Loomwork::Core
