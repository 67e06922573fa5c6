#pragma once

#include "loomwork/core/hooks/IHook.h"

namespace Loomwork::Core::Hooks
{

// Marks the player's scene object; the player character adds it to itself when missing.
class HookPlayer : public IHook<HookPlayer>
{
    ENGINE_COMPONENT(HookPlayer, IHook<HookPlayer>)

public:
    static void Reflect(Engine::TypeBuilder<HookPlayer>& type)
    {
        type.Name("Loomwork.Core.Hooks.HookPlayer");
    }
};

} // namespace Loomwork::Core::Hooks
