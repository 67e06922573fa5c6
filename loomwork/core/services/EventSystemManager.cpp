/*
 * Wires pointer input for a world. Creation swaps in one event system and input module on this
 * object, then subscribes to scene loads and runs the same setup once for what is loaded already.
 * That setup first makes sure a camera hook exists and then hangs the raycaster on the hook's
 * object. Pointer queries read the module stored at creation.
 */
#include "loomwork/core/services/EventSystemManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/world/World.h"
#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Core
{

void EventSystemManager::OnCreate()
{
    Engine::World& world = GetWorld();
    // Any other event system or standard input module would compete with ours: it is switched
    // off now (so ours is the active one from this frame on) and destroyed at the end of the frame.
    for (Engine::EventSystem* other : world.FindObjectsOfType<Engine::EventSystem>(true))
    {
        other->SetEnabled(false);
        world.Destroy(other);
    }
    for (Engine::StandaloneInputModule* other : world.FindObjectsOfType<Engine::StandaloneInputModule>(true))
    {
        other->SetEnabled(false);
        world.Destroy(other);
    }
    // Added only after both searches, which would otherwise find and destroy these components as
    // well.
    Engine::GameObject& own = GetGameObject();
    own.AddComponent<Engine::EventSystem>();
    inputModule = own.AddComponent<LoomworkStandaloneInputModule>();
    world.GetSceneManager().sceneLoaded.Connect(
        *this, [this](Engine::Scene* scene, Engine::LoadSceneMode mode) { OnSceneLoad(scene, mode); });
    // The scenes already loaded count too.
    RequireInit();
}

void EventSystemManager::OnSceneLoad(Engine::Scene*, Engine::LoadSceneMode)
{
    RequireInit();
}

void EventSystemManager::RequireInit()
{
    // Every step checks before adding, so running this again on each scene load adds no second
    // hook or raycaster.
    if (Hooks::HookCamera::Instance() == nullptr)
        RequireCamera();
    Hooks::HookCamera* hook = Hooks::HookCamera::Instance();
    // Still empty when no camera was found; the next scene load tries again.
    if (hook == nullptr)
        return;
    Engine::GameObject& camera = hook->GetGameObject();
    if (camera.GetComponent<Engine::PhysicsRaycaster>() == nullptr)
        camera.AddComponent<Engine::PhysicsRaycaster>();
}

void EventSystemManager::RequireCamera()
{
    Engine::World& world = GetWorld();
    // The tagged camera wins; any other camera is only a fallback.
    Engine::GameObject* camera = world.FindWithTag(Engine::Camera::MAIN_CAMERA_TAG);
    if (camera == nullptr)
    {
        if (Engine::Camera* first = world.FindObjectOfType<Engine::Camera>())
            camera = &first->GetGameObject();
    }
    if (camera != nullptr && camera->GetComponent<Hooks::HookCamera>() == nullptr)
    {
        camera->AddComponent<Hooks::HookCamera>();
    }
}

Engine::GameObject* EventSystemManager::GetPointerGameObject(int pointerID) const
{
    const LoomworkStandaloneInputModule* module = inputModule.Get();
    return module != nullptr ? module->GameObjectUnderPointer(pointerID) : nullptr;
}

bool EventSystemManager::IsPointerOverUI(int pointerID) const
{
    const Engine::GameObject* under = GetPointerGameObject(pointerID);
    // The physics raycaster can also report world objects, whose plain transform makes this false.
    return under != nullptr && under->GetTransform().IsRectTransform();
}

void EventSystemManager::Reflect(Engine::TypeBuilder<EventSystemManager>& type)
{
    type.Name("Loomwork.Core.EventSystemManager");
}

} // namespace Loomwork::Core
