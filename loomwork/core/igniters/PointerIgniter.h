#pragma once

#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Base of the igniters that hear UI pointer events on their object: before their first frame they
// make sure a UI event system exists. Disabled igniters receive no pointer events from the engine.
class PointerIgniter : public Igniter
{
    ENGINE_COMPONENT(PointerIgniter, Igniter)

public:
    void OnFirstFrame() override;
};

} // namespace Loomwork::Core
