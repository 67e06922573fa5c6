#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/triggers/Igniter.h"

#include <cstdint>

namespace Loomwork::Core
{

// Fires on every save, inside the save call and before any record is gathered, with its own
// object as invoker: what its trigger's instant actions change is part of that save.
class IgniterOnSave : public Igniter
{
    ENGINE_COMPONENT(IgniterOnSave, Igniter)

public:
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<IgniterOnSave>& type);

private:
    void OnSave(int32_t profile);
};

} // namespace Loomwork::Core
