/*
 * Ties a collider's enabled state to its registration with the world's PhysicsSystem, and passes
 * changes on to that system only while `system` is set.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine
{

Collider::Collider() = default;

Collider::~Collider()
{
    // Normally disabled (and so unregistered) long before; callbacks cannot run on a half-gone
    // component.
    if (system != nullptr)
        system->Unregister(*this, false);
}

void Collider::SetTrigger(bool value)
{
    if (isTrigger == value)
        return;
    isTrigger = value;
    // Without a system this does nothing, and the new value just stays in the field.
    Refresh();
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (IsController())
        return nullptr;
    Rigidbody* attached = GetGameObject().GetComponent<Rigidbody>();
    // A Rigidbody that is present but disabled or inactive gives null, the same as having none.
    return attached != nullptr && attached->IsActiveAndEnabled() ? attached : nullptr;
}

void Collider::Refresh()
{
    if (system != nullptr)
        system->Refresh(*this);
}

void Collider::OnEnabled()
{
    PhysicsSystem::Of(GetWorld()).Register(*this);
}

void Collider::OnDisabled()
{
    if (system != nullptr)
        system->Unregister(*this);
}

} // namespace Engine
