#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Core
{

// Loads a scene by its name, as the only scene or added to the loaded ones; timed: with `async`
// it waits until the load is done, else it loads at once and waits one frame. The name is looked
// up among the scenes the game knows (those listed in scenes.json, and scenes made in code); it is
// never read as a file path, so a name typed by a player reaches nothing else. An unknown name
// loads nothing, logs an error naming the action's object and the name, and the list goes on.
class ActionLoadScene : public IAction
{
    ENGINE_COMPONENT(ActionLoadScene, IAction)

public:
    static constexpr std::string_view MSG_UNKNOWN_SCENE =
        "{}: no scene named \"{}\" is known (scenes.json); nothing loaded";

    Variables::StringProperty sceneName{std::string()};
    Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single;
    bool async = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLoadScene>& type);

    // The scene manager knows `name`; otherwise logs MSG_UNKNOWN_SCENE with `context`.
    static bool IsKnownScene(const Engine::GameObject& context, const std::string& name);
};

// Unloads the loaded scene of that name and waits until it is gone (timed). No loaded scene of
// that name is a warning, and the list goes on.
class ActionUnloadSceneAsync : public IAction
{
    ENGINE_COMPONENT(ActionUnloadSceneAsync, IAction)

public:
    static constexpr std::string_view MSG_NOT_LOADED =
        "{}: no loaded scene is named \"{}\"; nothing unloaded";

    Variables::StringProperty sceneName{std::string()};

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionUnloadSceneAsync>& type);
};

} // namespace Loomwork::Core
