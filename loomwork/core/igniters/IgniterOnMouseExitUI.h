/*
 * Turns the UI system's pointer exit event into a trigger call.
 */
#pragma once

#include "engine/ui/EventHandlers.h"
#include "loomwork/core/igniters/PointerIgniter.h"

namespace Loomwork::Core
{

// Fires when the UI pointer leaves its object.
class IgniterOnMouseExitUI : public PointerIgniter, public Engine::IPointerExitHandler
{
    ENGINE_COMPONENT(IgniterOnMouseExitUI, PointerIgniter)

public:
    // The event data is not used; with no target given, the igniter's own object is the invoker.
    void OnPointerExit(Engine::PointerEventData&) override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterOnMouseExitUI>& type)
    {
        type.Name("Loomwork.Core.IgniterOnMouseExitUI").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
