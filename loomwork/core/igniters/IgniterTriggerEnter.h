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

// Fires when any collider enters the object's trigger volume, with the entering object. The store
// variables are written for every entering collider; with `otherCollider` set it then fires only
// for that collider's object.
class IgniterTriggerEnter : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterTriggerEnter, Igniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterTriggerEnter>& type);
};

} // namespace Loomwork::Core
