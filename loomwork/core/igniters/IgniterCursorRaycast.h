#pragma once

#include <cstdint>

#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Fires when its key (by default the left mouse button) goes up while a physics ray from the
// camera hook's camera through the mouse position meets a collider of its object first; the hit
// object is written into `storeCollider` (read with its own object) before.
class IgniterCursorRaycast : public Igniter
{
    ENGINE_COMPONENT(IgniterCursorRaycast, Igniter)

public:
    int32_t key = 323; // a key code; 323 is the left mouse button
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<IgniterCursorRaycast>& type);
};

} // namespace Loomwork::Core
