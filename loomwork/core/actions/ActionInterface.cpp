/*
 * Changes UI elements from an action list: text, font size, sprite, colour, canvas group and
 * focus. Colour and canvas group changes can take time: for a positive duration their
 * InstantExecute returns false, and Execute yields a nested routine that moves the value and then
 * sets the exact target. The other actions finish in one call. An unset target is skipped and the
 * list goes on.
 */
#include "loomwork/core/actions/ActionInterface.h"

#include <fmt/format.h>

#include <optional>

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

namespace
{

// `pattern` with every "{0}" replaced by `value`, "{{" and "}}" by braces; nothing for any other
// brace, with `problem` saying where.
std::optional<std::string> FillPattern(std::string_view pattern, std::string_view value, std::string& problem)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        // The bounds test comes first, so a brace at the very end of the pattern counts as single.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // With the value 7, "HP {0}" becomes "HP 7". "{{0}}" does not match here, since its first
        // three characters are "{{0", and comes out as the literal "{0}".
        if (c == '{' && pattern.substr(i, 3) == "{0}")
        {
            out += value;
            // Together with the loop's own step this passes all three characters. The inserted
            // value is never scanned, so braces inside it do no harm.
            i += 2;
        }
        else if ((c == '{' || c == '}') && doubled)
        {
            out += c;
            ++i;
        }
        else if (c == '{' || c == '}')
        {
            // Positions are reported from 1: in "50}" the brace has index 2 and is named as
            // character 3.
            problem = fmt::format("a lone '{}' at character {}", c, i + 1);
            return std::nullopt;
        }
        else
        {
            out += c;
        }
    }
    return out;
}

} // namespace

bool ActionChangeText::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Text* shown = text.Get();
    if (shown == nullptr)
        return true;
    std::string problem;
    if (std::optional<std::string> filled =
            FillPattern(content, variable.ToStringValue(invoker.Get()), problem))
    {
        shown->SetText(*filled);
        return true;
    }
    // Content and problem are passed as arguments, so the braces in them are printed and not read
    // as format fields.
    Engine::Log::Warning(
        fmt::format(fmt::runtime(MSG_BAD_CONTENT), GetGameObject().GetName(), content, problem),
        &GetGameObject());
    // A bad pattern is still shown, as written and without the value, so the mistake is visible on
    // screen as well as in the log.
    shown->SetText(content);
    return true;
}

void ActionChangeText::Reflect(Engine::TypeBuilder<ActionChangeText>& type)
{
    type.Name("Loomwork.Core.ActionChangeText")
        .Base<IAction>()
        .Field("text", &ActionChangeText::text)
        .Field("content", &ActionChangeText::content)
        .Field("variable", &ActionChangeText::variable);
}

bool ActionChangeFontSize::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Engine::Text* shown = text.Get())
        shown->SetFontSize(size.GetInt(invoker.Get()));
    return true;
}

void ActionChangeFontSize::Reflect(Engine::TypeBuilder<ActionChangeFontSize>& type)
{
    type.Name("Loomwork.Core.ActionChangeFontSize")
        .Base<IAction>()
        .Field("text", &ActionChangeFontSize::text)
        .Field("size", &ActionChangeFontSize::size);
}

bool ActionImageSprite::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Engine::Image* shown = image.Get())
        shown->SetSprite(sprite.GetValue(invoker.Get()).Get());
    return true;
}

void ActionImageSprite::Reflect(Engine::TypeBuilder<ActionImageSprite>& type)
{
    type.Name("Loomwork.Core.ActionImageSprite")
        .Base<IAction>()
        .Field("image", &ActionImageSprite::image)
        .Field("sprite", &ActionImageSprite::sprite);
}

bool ActionGraphicColor::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Graphic* painted = graphic.Get();
    if (painted == nullptr)
        return true;
    // A duration of 0 or less sets the colour right here; 0.5 leaves the whole change to Execute.
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    painted->color = color.GetValue(invoker.Get());
    return true;
}

Engine::Routine ActionGraphicColor::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The routine works on its own copy of the reference, so pointing the field at another graphic
    // does not redirect a fade under way.
    const Engine::Ref<Engine::Graphic> painted = graphic;
    const Engine::Color target = color.GetValue(invoker.Get());
    if (painted)
    {
        // Start and target are read once, so the fade blends between two fixed colours even if the
        // variable behind `color` changes meanwhile.
        const Engine::Color start = painted->color;
        Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get())}.Run(
            [painted, start, target](float t)
            {
                // The graphic can be destroyed between two frames, so the reference is tested
                // before each write.
                if (!painted)
                    return false;
                painted->color = Engine::Color::Lerp(start, target, t);
                return true;
            });
        co_yield std::move(frames);
        // The wait may have outlived the graphic, hence another test. Writing the target makes the
        // final colour exact, whatever the last blended step was.
        if (painted)
            painted->color = target;
    }
    co_yield 0;
}

void ActionGraphicColor::Reflect(Engine::TypeBuilder<ActionGraphicColor>& type)
{
    type.Name("Loomwork.Core.ActionGraphicColor")
        .Base<IAction>()
        .Field("graphic", &ActionGraphicColor::graphic)
        .Field("duration", &ActionGraphicColor::duration)
        .Field("color", &ActionGraphicColor::color);
}

bool ActionCanvasGroup::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return true;
    // This test must precede the setters, so that a timed change begins in Execute from the
    // group's untouched alpha.
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    group->SetAlpha(alpha.GetValue(invoker.Get()));
    group->SetInteractable(interactible.GetValue(invoker.Get()));
    group->SetBlocksRaycasts(blockRaycasts.GetValue(invoker.Get()));
    return true;
}

Engine::Routine ActionCanvasGroup::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    if (group)
    {
        // Both input switches change before the fade starts and only alpha is spread over time, so
        // a group that fades out with them off stops taking input at once.
        group->SetInteractable(interactible.GetValue(invoker.Get()));
        group->SetBlocksRaycasts(blockRaycasts.GetValue(invoker.Get()));
        const float start = group->GetAlpha();
        const float target = alpha.GetValue(invoker.Get());
        Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), EaseType::Linear, true}.Run(
            [group, start, target](float t)
            {
                if (!group)
                    return false;
                // From alpha 1 to 0.2, a t of 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6.
                group->SetAlpha(start + (target - start) * t);
                return true;
            });
        co_yield std::move(frames);
        if (group)
            group->SetAlpha(target);
    }
    // Reached with or without a group, so the routine's last value is 0 in both cases.
    co_yield 0;
}

void ActionCanvasGroup::Reflect(Engine::TypeBuilder<ActionCanvasGroup>& type)
{
    type.Name("Loomwork.Core.ActionCanvasGroup")
        .Base<IAction>()
        .Field("canvasGroup", &ActionCanvasGroup::canvasGroup)
        .Field("duration", &ActionCanvasGroup::duration)
        .Field("alpha", &ActionCanvasGroup::alpha)
        .Field("interactible", &ActionCanvasGroup::interactible)
        .Field("blockRaycasts", &ActionCanvasGroup::blockRaycasts);
}

bool ActionFocusOnElement::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* element = uiTarget.GetGameObject(invoker.Get());
    Engine::EventSystem* events = Engine::EventSystem::Current();
    // Without an element the current selection stays as it is; it is not cleared.
    if (element != nullptr && events != nullptr)
        events->SetSelectedGameObject(element);
    return true;
}

void ActionFocusOnElement::Reflect(Engine::TypeBuilder<ActionFocusOnElement>& type)
{
    type.Name("Loomwork.Core.ActionFocusOnElement")
        .Base<IAction>()
        .Field("uiTarget", &ActionFocusOnElement::uiTarget);
}

} // namespace Loomwork::Core
