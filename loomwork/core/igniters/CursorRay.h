#pragma once

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine

namespace Loomwork::Core
{

// The object of the collider that a physics ray from `camera` through the mouse position meets
// first; nullptr without a camera or a hit.
Engine::GameObject* ObjectUnderCursor(const Engine::Camera* camera);

// The object the mouse hovers over, seen from the main camera: worked out once per frame and shared
// by every hover igniter of the world.
Engine::GameObject* HoveredObject();

} // namespace Loomwork::Core
