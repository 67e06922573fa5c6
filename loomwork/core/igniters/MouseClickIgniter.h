#pragma once

#include <cstdint>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "loomwork/core/igniters/PointerIgniter.h"

namespace Loomwork::Core
{

// Base of the click igniters: fires on a UI pointer click on its object with its button. A double
// click igniter fires for a click less than DOUBLE_CLICK_TIME of game time after the click that
// armed it; a click later than that only re-arms it. A firing click does not re-arm, so further
// clicks within the time of the arming one fire as well.
class MouseClickIgniter : public PointerIgniter, public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT(MouseClickIgniter, PointerIgniter)

public:
    static constexpr double DOUBLE_CLICK_TIME = 0.5; // seconds

    enum class ClickType : int32_t
    {
        SingleClick = 0,
        DoubleClick = 1,
    };

    ClickType clickType = ClickType::SingleClick;
    double lastClickTime = -100.0; // game time, seconds

    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    explicit MouseClickIgniter(Engine::PointerEventData::InputButton button) : button(button) {}

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        type.template Base<Igniter>()
            .Field("clickType", &MouseClickIgniter::clickType)
            .Choices({"SingleClick", "DoubleClick"})
            .Field("lastClickTime", &MouseClickIgniter::lastClickTime);
    }

private:
    Engine::PointerEventData::InputButton button;
};

} // namespace Loomwork::Core
