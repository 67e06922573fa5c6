#pragma once

#include <string>

#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
}

namespace Loomwork::Core
{

// Fires when a collider leaves the object's trigger volume, with the leaving object; with
// `otherCollider` set only that collider's object counts (and only then are the variables written).
class IgniterTriggerExit : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterTriggerExit, Igniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterTriggerExit>& type);
};

} // namespace Loomwork::Core
