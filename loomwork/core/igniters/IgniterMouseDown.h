#pragma once

#include "loomwork/core/igniters/MouseButton.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires in the frame its mouse button goes down.
class IgniterMouseDown : public Igniter
{
    ENGINE_COMPONENT(IgniterMouseDown, Igniter)

public:
    MouseButton mouseButton = MouseButton::Left;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterMouseDown>& type);
};

} // namespace Loomwork::Core
