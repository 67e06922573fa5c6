#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Core
{

// Writes `message` to the log at its level, tagged with the action's object.
class ActionDebugMessage : public IAction
{
    ENGINE_COMPONENT(ActionDebugMessage, IAction)

public:
    enum class LogType : int
    {
        NORMAL = 0,
        WARNING = 1,
        ERROR = 2
    };

    LogType logType = LogType::NORMAL;
    Variables::StringProperty message{std::string("debug message")};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDebugMessage>& type);
};

// Logs the name of the object `_object` finds (the invoker by default); nothing without one.
class ActionDebugName : public IAction
{
    ENGINE_COMPONENT(ActionDebugName, IAction)

public:
    TargetGameObject _object{TargetGameObject::Target::Invoker};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDebugName>& type);
};

// Pauses the game where it stands (the time scale's debug layer goes to 0, so game time and
// physics stop; real-time UI keeps running) and logs that it did. Setting the debug layer back to
// 1 (TimeManager::LAYER_DEBUG_PAUSE) resumes.
class ActionDebugPause : public IAction
{
    ENGINE_COMPONENT(ActionDebugPause, IAction)

public:
    static constexpr std::string_view MSG_PAUSED = "{}: the game is paused for debugging";

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDebugPause>& type)
    {
        type.Name("Loomwork.Core.ActionDebugPause").Base<IAction>();
    }

    // The pause itself, shared with the break.
    static void PauseGame(const Engine::GameObject& context);
};

// A breakpoint in a list: pauses the game as ActionDebugPause does, when `isEnabled` and the game
// runs with debug breaks on (BREAKS_ON: the executable's --debug-breaks sets it for its run);
// otherwise nothing.
class ActionDebugBreak : public IAction
{
    ENGINE_COMPONENT(ActionDebugBreak, IAction)

public:
    static inline bool BREAKS_ON = false;

    bool isEnabled = true;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDebugBreak>& type);
};

// A marker that makes no sound: the list goes on.
class ActionDebugBeep : public IAction
{
    ENGINE_COMPONENT(ActionDebugBeep, IAction)

public:
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override
    {
        (void)invoker;
        (void)actions;
        (void)index;
        return true;
    }

    static void Reflect(Engine::TypeBuilder<ActionDebugBeep>& type)
    {
        type.Name("Loomwork.Core.ActionDebugBeep").Base<IAction>();
    }
};

} // namespace Loomwork::Core
