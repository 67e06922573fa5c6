#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "loomwork/core/igniters/PointerIgniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Fires on a UI pointer click on its object with its button, after writing the world position the
// click hit into `storeWorldPosition` (read with its own object).
class IgniterRaycastMousePosition : public PointerIgniter, public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT(IgniterRaycastMousePosition, PointerIgniter)

public:
    Engine::PointerEventData::InputButton mouseButton = Engine::PointerEventData::InputButton::Left;
    Variables::VariableProperty storeWorldPosition{Variables::VarType::GlobalVariable};

    void OnPointerClick(Engine::PointerEventData& eventData) override;

    static void Reflect(Engine::TypeBuilder<IgniterRaycastMousePosition>& type);
};

} // namespace Loomwork::Core
