/*
 * Debugging aids for action lists: two actions write to the log and two pause the game through the
 * shared PauseGame. Each one finishes within its InstantExecute call, so a pause does not hold the
 * list at this action by itself.
 */
#include "loomwork/core/actions/ActionDebug.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/services/TimeManager.h"

namespace Loomwork::Core
{

bool ActionDebugMessage::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const std::string text = message.GetValue(invoker.Get());
    const Engine::GameObject* self = &GetGameObject();
    switch (logType)
    {
    case LogType::WARNING:
        Engine::Log::Warning(text, self);
        break;
    case LogType::ERROR:
        Engine::Log::Error(text, self);
        break;
    // A stored value outside the enumeration is logged as a normal message rather than lost.
    case LogType::NORMAL:
    default:
        Engine::Log::Info(text, self);
        break;
    }
    return true;
}

void ActionDebugMessage::Reflect(Engine::TypeBuilder<ActionDebugMessage>& type)
{
    // The choice names stand in the order of LogType's values, normal 0, warning 1 and error 2;
    // keep the two in step.
    type.Name("Loomwork.Core.ActionDebugMessage")
        .Base<IAction>()
        .Field("logType", &ActionDebugMessage::logType)
        .Choices({"normal", "warning", "error"})
        .Field("message", &ActionDebugMessage::message);
}

bool ActionDebugName::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The log entry is tied to the object found, whereas ActionDebugMessage ties its entry to the
    // action's own object.
    if (const Engine::GameObject* object = _object.GetGameObject(invoker.Get()))
        Engine::Log::Info(object->GetName(), object);
    return true;
}

void ActionDebugName::Reflect(Engine::TypeBuilder<ActionDebugName>& type)
{
    type.Name("Loomwork.Core.ActionDebugName").Base<IAction>().Field("_object", &ActionDebugName::_object);
}

void ActionDebugPause::PauseGame(const Engine::GameObject& context)
{
    if (TimeManager* manager = TimeManager::Instance())
        manager->SetTimeScale(0.0f, TimeManager::LAYER_DEBUG_PAUSE);
    // fmt::runtime puts off the check of the pattern until this call, so a MSG_PAUSED that asks
    // for more than the one name throws here instead of failing to compile.
    Engine::Log::Info(fmt::format(fmt::runtime(MSG_PAUSED), context.GetName()), &context);
}

bool ActionDebugPause::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    PauseGame(GetGameObject());
    return true;
}

bool ActionDebugBreak::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    // BREAKS_ON is one switch for all breaks and starts false, so a break with default settings
    // does nothing until it is set.
    if (isEnabled && BREAKS_ON)
        ActionDebugPause::PauseGame(GetGameObject());
    return true;
}

void ActionDebugBreak::Reflect(Engine::TypeBuilder<ActionDebugBreak>& type)
{
    type.Name("Loomwork.Core.ActionDebugBreak")
        .Base<IAction>()
        .Field("isEnabled", &ActionDebugBreak::isEnabled);
}

} // namespace Loomwork::Core
