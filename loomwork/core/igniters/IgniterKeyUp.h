#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires in the frame its key goes up.
class IgniterKeyUp : public Igniter
{
    ENGINE_COMPONENT(IgniterKeyUp, Igniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::Space;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterKeyUp>& type);
};

} // namespace Loomwork::Core
