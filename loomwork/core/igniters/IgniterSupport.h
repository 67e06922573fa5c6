#pragma once

#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
class GameObject;
} // namespace Engine

namespace Loomwork::Core
{

// The engine reports trigger volumes only when one side has a body: volume igniters give their
// object a kinematic one when it has none.
void RequireKinematicBody(Engine::GameObject& object);

// Writes `value` into `store` read with `context`; nothing happens when no variable is named (the
// default of every store field).
void StoreValue(const Variables::VariableProperty& store, const Variables::VariableValue& value,
                Engine::GameObject* context);
void StoreObject(const Variables::VariableProperty& store, Engine::GameObject* value,
                 Engine::GameObject* context);

// Writes the igniter's own object and the other object into their store variables (empty context).
void StoreSelfAndCollider(const Variables::VariableProperty& storeSelf,
                          const Variables::VariableProperty& storeCollider, Engine::GameObject& self,
                          Engine::GameObject* other);

// `other` is the object of `only`, or `only` is unset.
bool IsOtherCollider(const Engine::Collider* only, const Engine::GameObject& other);

} // namespace Loomwork::Core
