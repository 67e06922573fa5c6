#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Quillmark
{

// Sends the analytics event `eventName` when its action list reaches it. An empty name is a
// content error: the action throws, and its list reports the message and stops there.
class LogEventAction : public Loomwork::Core::IAction
{
    ENGINE_COMPONENT(LogEventAction, Loomwork::Core::IAction)

public:
    static constexpr const char* MSG_EMPTY_EVENT = "Event couldn't be an empty";

    std::string eventName;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<LogEventAction>& type);
};

} // namespace Quillmark
