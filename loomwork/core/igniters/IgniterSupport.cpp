/*
 * Gives igniters their shared steps: adding a body, writing store variables and filtering by
 * collider. The object stores all end in StoreValue, so its test for an unnamed variable covers
 * them too.
 */
#include "loomwork/core/igniters/IgniterSupport.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Loomwork::Core
{

void RequireKinematicBody(Engine::GameObject& object)
{
    // An existing body is kept with its settings, even when it is not kinematic.
    if (object.GetComponent<Engine::Rigidbody>() != nullptr)
        return;
    // Kinematic, so that gravity and forces do not start moving an object that had no body before.
    if (auto* body = object.AddComponent<Engine::Rigidbody>())
        body->isKinematic = true;
}

void StoreValue(const Variables::VariableProperty& store, const Variables::VariableValue& value,
                Engine::GameObject* context)
{
    if (store.GetVariableID().empty())
        return;
    store.Set(value, context);
}

void StoreObject(const Variables::VariableProperty& store, Engine::GameObject* value,
                 Engine::GameObject* context)
{
    StoreValue(store, Variables::VariableValue(Engine::Ref<Engine::GameObject>(value)), context);
}

void StoreSelfAndCollider(const Variables::VariableProperty& storeSelf,
                          const Variables::VariableProperty& storeCollider, Engine::GameObject& self,
                          Engine::GameObject* other)
{
    StoreObject(storeSelf, &self, nullptr);
    StoreObject(storeCollider, other, nullptr);
}

bool IsOtherCollider(const Engine::Collider* only, const Engine::GameObject& other)
{
    // Compares the objects, not the colliders, so a second collider on the same object as `only`
    // passes too.
    return only == nullptr || &only->GetGameObject() == &other;
}

} // namespace Loomwork::Core
