#pragma once

namespace Engine
{

// Makes the physics and navigation components known to content by their full names
// ("Engine.BoxCollider", "Engine.SphereCollider", "Engine.CapsuleCollider", "Engine.MeshCollider",
// "Engine.CharacterController", "Engine.Rigidbody", "Engine.TwistSwingJoint",
// "Engine.NavMeshAgent"). Safe to call more than once.
void RegisterPhysicsTypes();

} // namespace Engine
