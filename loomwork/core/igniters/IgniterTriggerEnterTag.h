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

// Fires when a collider carrying `objectWithTag` enters the volume (an empty tag never matches);
// the store variables are written for every entering collider.
class IgniterTriggerEnterTag : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterTriggerEnterTag, Igniter)

public:
    std::string objectWithTag;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterTriggerEnterTag>& type);
};

} // namespace Loomwork::Core
