/*
 * Turns the UI system's pointer enter event into a trigger call.
 */
#pragma once

#include "engine/ui/EventHandlers.h"
#include "loomwork/core/igniters/PointerIgniter.h"

namespace Loomwork::Core
{

// Fires when the UI pointer enters its object.
class IgniterOnMouseEnterUI : public PointerIgniter, public Engine::IPointerEnterHandler
{
    ENGINE_COMPONENT(IgniterOnMouseEnterUI, PointerIgniter)

public:
    // The event data is not used; with no target given, the igniter's own object is the invoker.
    void OnPointerEnter(Engine::PointerEventData&) override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterOnMouseEnterUI>& type)
    {
        type.Name("Loomwork.Core.IgniterOnMouseEnterUI").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
