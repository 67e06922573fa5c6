#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires every frame while its key is held.
class IgniterWhileKeyDown : public Igniter
{
    ENGINE_COMPONENT(IgniterWhileKeyDown, Igniter)

public:
    Engine::KeyCode key = Engine::KeyCode::Space;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterWhileKeyDown>& type);
};

} // namespace Loomwork::Core
