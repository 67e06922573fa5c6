#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Core
{

// Opens a web address with the system (never through a shell). Only http and https addresses are
// opened; anything else (a file: address, a custom scheme, a path) is refused with a warning that
// names the action's object. A headless game opens nothing and logs the address instead.
class ActionOpenURL : public IAction
{
    ENGINE_COMPONENT(ActionOpenURL, IAction)

public:
    static constexpr std::string_view MSG_REFUSED =
        "{}: refused to open \"{}\": only http and https addresses are opened";
    static constexpr std::string_view MSG_HEADLESS = "{}: would open \"{}\" (headless, nothing is opened)";

    Variables::StringProperty link{std::string("https://")};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionOpenURL>& type);
};

} // namespace Loomwork::Core
