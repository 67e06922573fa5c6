#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "loomwork/core/triggers/Igniter.h"

#include <cstdint>

namespace Loomwork::Core
{

// Fires one frame after every load, with its own object as invoker: by then the components that
// took their records have had a frame to show them (objects a load destroyed are gone).
class IgniterOnLoad : public Igniter
{
    ENGINE_COMPONENT(IgniterOnLoad, Igniter)

public:
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<IgniterOnLoad>& type);

private:
    void OnLoad(int32_t profile);
    Engine::Routine FireNextFrame();
};

} // namespace Loomwork::Core
