#pragma once

#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class GameObject;
}

namespace Loomwork::Core
{

// The engine reports trigger volumes only when one side has a body: volume igniters give their
// object a kinematic one when it has none.
void RequireKinematicBody(Engine::GameObject& object);

// Writes the igniter's own object and the other object into their store variables (empty context).
void StoreSelfAndCollider(const Variables::VariableProperty& storeSelf,
                          const Variables::VariableProperty& storeCollider, Engine::GameObject& self,
                          Engine::GameObject* other);

} // namespace Loomwork::Core
