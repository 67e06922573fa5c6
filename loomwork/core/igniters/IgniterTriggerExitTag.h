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

// Fires when a collider leaves the volume: any collider when `objectWithTag` is empty, else only
// one carrying that tag (the variables are written only when it fires).
class IgniterTriggerExitTag : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterTriggerExitTag, Igniter)

public:
    std::string objectWithTag;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterTriggerExitTag>& type);
};

} // namespace Loomwork::Core
