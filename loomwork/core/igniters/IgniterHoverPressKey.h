#pragma once

#include "engine/input/KeyCode.h"
#include "loomwork/core/igniters/HoverIgniter.h"

namespace Loomwork::Core
{

// Fires when its key goes down while the mouse hovers over its object's collider.
class IgniterHoverPressKey : public HoverIgniter
{
    ENGINE_COMPONENT(IgniterHoverPressKey, HoverIgniter)

public:
    Engine::KeyCode keyCode = Engine::KeyCode::E;

    static void Reflect(Engine::TypeBuilder<IgniterHoverPressKey>& type);

protected:
    void OnHoverFrame() override;
};

} // namespace Loomwork::Core
