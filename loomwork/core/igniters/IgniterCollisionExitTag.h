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

// Fires when a physical collision with an object carrying `withTag` ends, after writing the store
// variables; the other object is the invoker.
class IgniterCollisionExitTag : public Igniter, public Engine::IContactHandler
{
    ENGINE_COMPONENT(IgniterCollisionExitTag, Igniter)

public:
    std::string withTag;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnCollisionExit(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<IgniterCollisionExitTag>& type);
};

} // namespace Loomwork::Core
