#pragma once

#include <cstdint>

#include "engine/events/Connection.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/services/LoomworkStandaloneInputModule.h"
#include "loomwork/core/services/Singleton.h"

namespace Engine
{
class GameObject;
class Scene;
enum class LoadSceneMode : std::uint8_t;
} // namespace Engine

namespace Loomwork::Core
{

// Makes sure a UI event system with the framework's input module exists (it replaces any other
// event system and standard input module found), and, on every scene load, that the main camera
// carries the camera hook and a physics raycaster, so pointer events reach objects with colliders.
class EventSystemManager : public Singleton<EventSystemManager>
{
    ENGINE_COMPONENT(EventSystemManager, Singleton<EventSystemManager>)

public:
    Engine::Ref<LoomworkStandaloneInputModule> inputModule;

    // Makes the manager exist.
    static void Wakeup() { Instance(); }

    // The object under the pointer exists and is a UI element (has a rectangle transform).
    bool IsPointerOverUI(int pointerID = -1) const;
    Engine::GameObject* GetPointerGameObject(int pointerID = -1) const;

    void RequireInit();
    void RequireCamera();

    static void Reflect(Engine::TypeBuilder<EventSystemManager>& type);

protected:
    void OnCreate() override;

private:
    void OnSceneLoad(Engine::Scene* scene, Engine::LoadSceneMode mode);
};

} // namespace Loomwork::Core
