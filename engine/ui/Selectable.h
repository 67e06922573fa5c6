#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace Engine
{

class Graphic;
template <class T> class TypeBuilder;

// The base of the controls: an interactable switch and a visual state (normal, highlighted,
// pressed, selected, disabled) shown by tinting the target graphic. State changes fade over
// colors.fadeDuration of real time, so menus stay alive while the game is paused.
// A control that is not interactable (itself or through a canvas group) reacts to nothing.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
    ENGINE_COMPONENT(Selectable, Component)

public:
    enum class Transition : int
    {
        None = 0,
        ColorTint = 1
    };
    enum class SelectionState : int
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the transition tints; the first graphic on the object when left empty.
    Ref<Graphic> targetGraphic;

    bool IsInteractableSelf() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable here and allowed by the canvas groups above.
    bool IsInteractable() const;

    SelectionState GetCurrentSelectionState() const;
    // The state last shown (what the tint is fading to).
    SelectionState GetShownState() const { return shownState; }
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    bool HasSelection() const { return hasSelection; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // A canvas group above changed its interactable switch.
    void OnCanvasGroupChanged();

    static void Reflect(TypeBuilder<Selectable>& type);

protected:
    Selectable() = default;

    Graphic* GetTargetGraphic() const;
    // Shows a state: instantly, or fading over the fade duration in real time.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    bool interactable = true;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    SelectionState shownState = SelectionState::Normal;
};

} // namespace Engine
