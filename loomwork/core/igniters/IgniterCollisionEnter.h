#pragma once

#include <string>

#include "engine/physics/IContactHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
}

namespace Loomwork::Core
{

// Fires when a physical collision begins (with `otherCollider`'s object only, when set), after
// writing the store variables; the other object is the invoker.
class IgniterCollisionEnter : public Igniter, public Engine::IContactHandler
{
    ENGINE_COMPONENT(IgniterCollisionEnter, Igniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<IgniterCollisionEnter>& type);
};

} // namespace Loomwork::Core
