#pragma once

#include "loomwork/core/hooks/IHook.h"

namespace Loomwork::Core::Hooks
{

// Marks the main camera's scene object; the UI event-system service adds it to the main camera
// when none exists.
class HookCamera : public IHook<HookCamera>
{
    ENGINE_COMPONENT(HookCamera, IHook<HookCamera>)

public:
    static void Reflect(Engine::TypeBuilder<HookCamera>& type)
    {
        type.Name("Loomwork.Core.Hooks.HookCamera");
    }
};

} // namespace Loomwork::Core::Hooks
