#pragma once

namespace Engine
{

// Makes the physics components known to content by their full names ("Engine.BoxCollider",
// "Engine.SphereCollider", "Engine.CapsuleCollider", "Engine.MeshCollider",
// "Engine.CharacterController", "Engine.Rigidbody", "Engine.TwistSwingJoint"). Safe to call more
// than once. The navigation agent has its own (RegisterNavigationTypes).
void RegisterPhysicsTypes();

} // namespace Engine
