#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Parameters.h"

namespace Loomwork::Core
{

// One yes/no question about the game, usually about the invoker. A condition overrides the most
// specific form it needs; callers always ask the two-argument form.
class ICondition : public Engine::Component
{
    ENGINE_COMPONENT(ICondition, Engine::Component)

public:
    using Target = Engine::Ref<Engine::GameObject>;

    virtual bool Check();
    virtual bool Check(const Target& target);
    virtual bool Check(const Target& target, const Parameters& parameters);

    static void Reflect(Engine::TypeBuilder<ICondition>& type) { type.Name("Loomwork.Core.ICondition"); }

protected:
    // Only concrete conditions are made.
    ICondition() = default;
};

} // namespace Loomwork::Core
