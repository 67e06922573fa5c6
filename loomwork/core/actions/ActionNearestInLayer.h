#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionNearest.h"

namespace Loomwork::Core
{

// The nearest object on the layers of `layerMask` (bit i: layer i; -1: every layer).
class ActionNearestInLayer : public IActionNearest
{
    ENGINE_COMPONENT(ActionNearestInLayer, IActionNearest)

public:
    std::int32_t layerMask = -1;

    static void Reflect(Engine::TypeBuilder<ActionNearestInLayer>& type);

protected:
    std::uint32_t FilterLayerMask() override { return static_cast<std::uint32_t>(layerMask); }
};

} // namespace Loomwork::Core
