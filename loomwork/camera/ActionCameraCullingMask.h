#pragma once

#include <cstdint>

#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Camera
{

// Sets which layers the main camera draws.
class ActionCameraCullingMask : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraCullingMask, Core::IAction)

public:
    std::uint32_t cullingMask = 0xFFFFFFFFu; // one bit per layer

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraCullingMask>& type);
};

} // namespace Loomwork::Camera
