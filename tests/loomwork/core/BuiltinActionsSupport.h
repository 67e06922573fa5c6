#pragma once

#include <initializer_list>
#include <string>
#include <variant>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/VariableProperty.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{

// Runs built-in actions in a list of their own, the way content runs them.
class BuiltinActionsFixture : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Actions that add or find components by type name see the engine's kinds too.
        Engine::RegisterPhysicsTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterUITypes();
    }

    template <class T> T* Make() { return Create("Action")->AddComponent<T>(); }

    // Starts a list of the given actions with `invoker`; `finished` turns true when it ends.
    IActionsList* Run(std::initializer_list<IAction*> entries, Engine::GameObject* invoker = nullptr)
    {
        finished = false;
        IActionsList* list = MakeList(entries);
        list->Execute(
            IAction::Target(invoker), [this] { finished = true; }, Parameters::None());
        return list;
    }

    // An object holding the local object variable `name` (set to `value`); made inactive and then
    // activated so its variables exist from the start.
    Engine::GameObject* WithLocalObject(const std::string& objectName, const std::string& name,
                                        Engine::GameObject* value = nullptr)
    {
        Engine::GameObject* object = Create(objectName);
        object->SetActive(false);
        auto* locals = object->AddComponent<Variables::LocalVariables>();
        auto* holder = object->AddComponent<Variables::MBVariable>();
        holder->variable =
            Variables::Variable(name, Variables::DataType::GameObject,
                                Variables::VariableValue(Engine::Ref<Engine::GameObject>(value)));
        locals->references.emplace_back(holder);
        object->SetActive(true);
        return object;
    }

    // A reference to the invoker's local variable `name`.
    static Variables::VariableProperty InvokerLocal(const std::string& name)
    {
        Variables::VariableProperty property(Variables::VarType::LocalVariable);
        property.local.targetType = Variables::HelperLocalVariable::Target::Invoker;
        property.local.name = name;
        return property;
    }

    // The object the invoker's local variable `name` holds.
    static Engine::GameObject* LocalObject(Engine::GameObject* invoker, const std::string& name)
    {
        const Variables::VariableValue value = InvokerLocal(name).Get(invoker);
        const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&value);
        return object != nullptr ? object->Get() : nullptr;
    }

    bool finished = false;
};

} // namespace Loomwork::Core::Testing
