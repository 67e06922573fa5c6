#pragma once

#include <cstdint>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "loomwork/core/igniters/PointerIgniter.h"

namespace Loomwork::Core
{

// Base of the mouse hold igniters: a UI pointer press on the object with its button starts a
// hold, the pointer leaving the object cancels it. It fires once the hold lasted longer than
// `holdTime` seconds of game time: at the release of the button (OnMouseUp) or the moment the time
// has passed while the button is still held (OnTimeout; a release then only ends the hold).
class MouseHoldIgniter : public PointerIgniter,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerExitHandler
{
    ENGINE_COMPONENT(MouseHoldIgniter, PointerIgniter)

public:
    enum class Execute : int32_t
    {
        OnMouseUp = 0,
        OnTimeout = 1,
    };

    float holdTime = 0.5f; // seconds
    Execute execute = Execute::OnMouseUp;
    double downTime = -999.0; // game time, seconds
    bool isPressing = false;

    void OnFrame() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

protected:
    explicit MouseHoldIgniter(int mouseButton) : mouseButton(mouseButton) {}

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        type.template Base<Igniter>()
            .Field("holdTime", &MouseHoldIgniter::holdTime)
            .AtLeast(0)
            .Field("execute", &MouseHoldIgniter::execute)
            .Choices({"OnMouseUp", "OnTimeout"});
    }

private:
    bool IsOwnButton(const Engine::PointerEventData& eventData) const;
    bool HeldLongEnough() const;

    int mouseButton; // 0 left, 1 right, 2 middle
};

} // namespace Loomwork::Core
