/*
 * Opens a configured link, finishing in the same call whether it was opened, refused or only
 * logged. The address is checked before the headless setting, so a refused one gives the same
 * warning in a headless game.
 */
#include "loomwork/core/actions/ActionOpenURL.h"

#include <fmt/format.h>

#include "engine/graphics/OpenUrl.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Loomwork::Core
{

bool ActionOpenURL::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const std::string address = link.GetValue(invoker.Get());
    const Engine::GameObject& self = GetGameObject();
    if (!Engine::Platform::IsWebAddress(address))
    {
        // Log lines show the address in its printable form, while OpenUrl below receives the text
        // as it was read.
        Engine::Log::Warning(fmt::format(fmt::runtime(MSG_REFUSED), self.GetName(),
                                         Engine::Platform::PrintableAddress(address)),
                             &self);
        return true;
    }
    if (GetWorld().GetSettings().headless)
    {
        Engine::Log::Info(fmt::format(fmt::runtime(MSG_HEADLESS), self.GetName(),
                                      Engine::Platform::PrintableAddress(address)),
                          &self);
        return true;
    }
    // Reached only with an address that passed the web check, in a game that is not headless.
    Engine::Platform::OpenUrl(address);
    return true;
}

void ActionOpenURL::Reflect(Engine::TypeBuilder<ActionOpenURL>& type)
{
    type.Name("Loomwork.Core.ActionOpenURL").Base<IAction>().Field("link", &ActionOpenURL::link);
}

} // namespace Loomwork::Core
