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

// Fires when a physical collision ends (with `otherCollider`'s object only, when set), after
// writing the store variables; the other object is the invoker.
class IgniterCollisionExit : public Igniter, public Engine::IContactHandler
{
    ENGINE_COMPONENT(IgniterCollisionExit, Igniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnCollisionExit(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<IgniterCollisionExit>& type);
};

} // namespace Loomwork::Core
