#pragma once

#include <string>

#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
class GameObject;
struct Collision;
} // namespace Engine

namespace Loomwork::Core
{

class Igniter;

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

// Which contacts a contact igniter answers: those with the object of `only` (any when unset), and
// with `tag` set, those with an object carrying it.
struct ContactFilter
{
    const Engine::Collider* only = nullptr;
    const std::string* tag = nullptr;

    bool Accepts(const Engine::GameObject& other) const;
};

// The one body of every contact igniter: for a contact the filter accepts, writes the store
// variables, then fires with the other object.
void IgniteOnContact(Igniter& igniter, const Engine::Collision& collision, const ContactFilter& filter,
                     const Variables::VariableProperty& storeSelf,
                     const Variables::VariableProperty& storeCollider);

} // namespace Loomwork::Core
