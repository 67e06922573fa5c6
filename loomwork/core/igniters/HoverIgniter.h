#pragma once

#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Base of the igniters that follow the mouse hovering over their object's collider (seen from the
// main camera), checked each frame while the igniter is enabled.
class HoverIgniter : public Igniter
{
    ENGINE_COMPONENT(HoverIgniter, Igniter)

public:
    bool isMouseOver = false;

    void OnFrame() final;

protected:
    virtual void OnHoverEnter() {}
    virtual void OnHoverExit() {}
    // Every frame, after the hover state of the frame is known.
    virtual void OnHoverFrame() {}
};

} // namespace Loomwork::Core
