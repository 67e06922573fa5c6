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

// Fires when a physical collision begins with an object carrying `withTag`, after writing the
// store variables; the other object is the invoker.
class IgniterCollisionEnterTag : public Igniter, public Engine::IContactHandler
{
    ENGINE_COMPONENT(IgniterCollisionEnterTag, Igniter)

public:
    std::string withTag;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<IgniterCollisionEnterTag>& type);
};

} // namespace Loomwork::Core
