/*
 * Carries out scene loading and unloading as steps of an action list. InstantExecute decides
 * whether there is anything to wait for: true lets the list go on in the same frame, false leaves
 * the work to Execute. Execute reads the scene name again, since nothing is stored between the two
 * calls.
 */
#include "loomwork/core/actions/ActionLoadScene.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Loomwork::Core
{

bool ActionLoadScene::IsKnownScene(const Engine::GameObject& context, const std::string& name)
{
    if (context.GetWorld().GetSceneManager().HasScene(name))
        return true;
    // The object's name fills the first placeholder and the scene name the second; passing the
    // object as context ties the entry to it.
    Engine::Log::Error(fmt::format(fmt::runtime(MSG_UNKNOWN_SCENE), context.GetName(), name), &context);
    return false;
}

bool ActionLoadScene::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // An unknown name is nothing to wait for: the list goes on in this frame.
    return !IsKnownScene(GetGameObject(), sceneName.GetValue(invoker.Get()));
}

Engine::Routine ActionLoadScene::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const std::string name = sceneName.GetValue(invoker.Get());
    Engine::SceneManager& scenes = GetWorld().GetSceneManager();
    // Checked again because the name was read afresh; an unknown one logs the error and falls
    // through to the last yield.
    if (IsKnownScene(GetGameObject(), name))
    {
        if (async)
        {
            // Yielding the operation holds the routine here until the load is done.
            Engine::AsyncOperationPtr loading = scenes.LoadSceneAsync(name, mode);
            co_yield std::move(loading);
        }
        else
        {
            scenes.LoadScene(name, mode);
            co_yield Engine::WaitFrame{};
        }
    }
    co_yield 0;
}

void ActionLoadScene::Reflect(Engine::TypeBuilder<ActionLoadScene>& type)
{
    type.Name("Loomwork.Core.ActionLoadScene")
        .Base<IAction>()
        .Field("sceneName", &ActionLoadScene::sceneName)
        .Field("mode", &ActionLoadScene::mode)
        .Choices({"single", "additive"})
        .Field("async", &ActionLoadScene::async);
}

bool ActionUnloadSceneAsync::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const std::string name = sceneName.GetValue(invoker.Get());
    // A loaded scene means there is something to wait for, so Execute does the unloading.
    if (GetWorld().GetSceneManager().GetSceneByName(name) != nullptr)
        return false;
    Engine::Log::Warning(fmt::format(fmt::runtime(MSG_NOT_LOADED), GetGameObject().GetName(), name),
                         &GetGameObject());
    return true;
}

Engine::Routine ActionUnloadSceneAsync::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The scene is looked up anew, so one that has gone in the meantime skips the unload.
    if (Engine::Scene* scene = GetWorld().GetSceneManager().GetSceneByName(sceneName.GetValue(invoker.Get())))
    {
        Engine::AsyncOperationPtr unloading = GetWorld().GetSceneManager().UnloadSceneAsync(scene);
        co_yield std::move(unloading);
    }
    co_yield 0;
}

void ActionUnloadSceneAsync::Reflect(Engine::TypeBuilder<ActionUnloadSceneAsync>& type)
{
    type.Name("Loomwork.Core.ActionUnloadSceneAsync")
        .Base<IAction>()
        .Field("sceneName", &ActionUnloadSceneAsync::sceneName);
}

} // namespace Loomwork::Core
