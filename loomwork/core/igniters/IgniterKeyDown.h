#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires in the frame its key goes down.
class IgniterKeyDown : public Igniter
{
    ENGINE_COMPONENT(IgniterKeyDown, Igniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::Space;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterKeyDown>& type);
};

} // namespace Loomwork::Core
