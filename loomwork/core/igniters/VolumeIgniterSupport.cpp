/*
 * Shared steps of the collision and trigger igniters: giving a volume's object a body, and writing
 * the two objects of a contact into variables.
 */
#include "loomwork/core/igniters/VolumeIgniterSupport.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Loomwork::Core
{

namespace
{

void StoreObject(const Variables::VariableProperty& store, Engine::GameObject* value)
{
    // Nothing to write when no variable is named (the default).
    if (store.GetVariableID().empty())
        return;
    store.Set(Variables::VariableValue(Engine::Ref<Engine::GameObject>(value)), nullptr);
}

} // namespace

void RequireKinematicBody(Engine::GameObject& object)
{
    // An existing body is kept as configured, even if it is not kinematic; only one added here is
    // changed.
    if (object.GetComponent<Engine::Rigidbody>() != nullptr)
        return;
    if (auto* body = object.AddComponent<Engine::Rigidbody>())
        body->isKinematic = true;
}

void StoreSelfAndCollider(const Variables::VariableProperty& storeSelf,
                          const Variables::VariableProperty& storeCollider, Engine::GameObject& self,
                          Engine::GameObject* other)
{
    // Each store is checked on its own, so one may be named and the other left empty.
    StoreObject(storeSelf, &self);
    StoreObject(storeCollider, other);
}

} // namespace Loomwork::Core
