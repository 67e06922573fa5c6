#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Fires once per entry when a collider (only `otherCollider`'s object, when set) has stayed inside
// its object's trigger volume longer than `duration` seconds of game time, with the staying
// object, after writing the store variables.
class IgniterTriggerStayTimeout : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(IgniterTriggerStayTimeout, Igniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;
    float duration = 2.0f;  // seconds
    double startTime = 0.0; // game time, seconds
    bool hasBeenExecuted = false;
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<IgniterTriggerStayTimeout>& type);
};

} // namespace Loomwork::Core
