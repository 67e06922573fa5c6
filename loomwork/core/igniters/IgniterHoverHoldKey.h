#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/igniters/HoverIgniter.h"
#include "loomwork/core/igniters/KeyHoldRule.h"

namespace Loomwork::Core
{

// A key hold (see IgniterKeyHold) counted only while the mouse hovers over its object's collider;
// leaving the object cancels the press.
class IgniterHoverHoldKey : public HoverIgniter
{
    ENGINE_COMPONENT(IgniterHoverHoldKey, HoverIgniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::E;
    float holdTime = 0.5f; // seconds
    HoldTimeMode timeMode = HoldTimeMode::Game;
    KeyHoldExecute execute = KeyHoldExecute::OnKeyUp;
    bool isPressing = false;
    double downTime = -9999.0; // seconds of the chosen clock

    static void Reflect(Engine::TypeBuilder<IgniterHoverHoldKey>& type);

protected:
    void OnHoverExit() override { isPressing = false; }
    void OnHoverFrame() override;
};

} // namespace Loomwork::Core
