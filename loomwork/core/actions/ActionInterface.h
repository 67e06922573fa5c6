#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/BoolProperty.h"
#include "loomwork/variables/ColorProperty.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/SpriteProperty.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Sets a UI text to `content` with "{0}" replaced by the variable's value as text (every "{0}";
// "{{" and "}}" stand for braces). Content that is not a valid pattern (a stray brace, another
// index) is shown as it is and logged, naming the action's object.
class ActionChangeText : public IAction
{
    ENGINE_COMPONENT(ActionChangeText, IAction)

public:
    static constexpr std::string_view MSG_BAD_CONTENT =
        "{}: the text \"{}\" is not a valid pattern ({}); shown as it is";

    Engine::Ref<Engine::Text> text;
    std::string content = "{0}";
    Variables::VariableProperty variable;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeText>& type);
};

// Sets a UI text's font size (the whole number at or below `size`).
class ActionChangeFontSize : public IAction
{
    ENGINE_COMPONENT(ActionChangeFontSize, IAction)

public:
    Engine::Ref<Engine::Text> text;
    Variables::NumberProperty size{16.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeFontSize>& type);
};

// Shows another sprite in a UI image (an empty sprite draws the plain rectangle).
class ActionImageSprite : public IAction
{
    ENGINE_COMPONENT(ActionImageSprite, IAction)

public:
    Engine::Ref<Engine::Image> image;
    Variables::SpriteProperty sprite;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionImageSprite>& type);
};

// Changes a UI graphic's colour: at once when `duration` is 0 or less, else fading from its
// current colour over `duration` seconds of game time and landing exactly on the colour.
class ActionGraphicColor : public IAction
{
    ENGINE_COMPONENT(ActionGraphicColor, IAction)

public:
    Engine::Ref<Engine::Graphic> graphic;
    Variables::NumberProperty duration{1.0f};
    Variables::ColorProperty color{Engine::Color::White()};

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionGraphicColor>& type);
};

// Sets a canvas group's alpha, interaction and ray blocking. With `duration` 0 or less all three
// at once; else interaction and ray blocking at once and the alpha fading from its current value
// over `duration` seconds of real time (so a fade runs while the game is paused).
class ActionCanvasGroup : public IAction
{
    ENGINE_COMPONENT(ActionCanvasGroup, IAction)

public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Variables::NumberProperty duration{0.5f};
    Variables::NumberProperty alpha{1.0f};
    Variables::BoolProperty interactible{true};
    Variables::BoolProperty blockRaycasts{true};

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCanvasGroup>& type);
};

// Makes the object `uiTarget` finds the selected UI element (nothing without an event system).
class ActionFocusOnElement : public IAction
{
    ENGINE_COMPONENT(ActionFocusOnElement, IAction)

public:
    TargetGameObject uiTarget{TargetGameObject::Target::GameObject};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionFocusOnElement>& type);
};

} // namespace Loomwork::Core
