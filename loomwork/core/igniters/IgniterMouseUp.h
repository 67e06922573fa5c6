#pragma once

#include "loomwork/core/igniters/MouseButton.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires in the frame its mouse button goes up.
class IgniterMouseUp : public Igniter
{
    ENGINE_COMPONENT(IgniterMouseUp, Igniter)

public:
    MouseButton mouseButton = MouseButton::Left;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterMouseUp>& type);
};

} // namespace Loomwork::Core
