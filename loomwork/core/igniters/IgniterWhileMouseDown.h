#pragma once

#include "loomwork/core/igniters/MouseButton.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires every frame while its mouse button is held.
class IgniterWhileMouseDown : public Igniter
{
    ENGINE_COMPONENT(IgniterWhileMouseDown, Igniter)

public:
    MouseButton mouseButton = MouseButton::Left;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterWhileMouseDown>& type);
};

} // namespace Loomwork::Core
