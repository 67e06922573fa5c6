#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionNearest.h"

namespace Loomwork::Core
{

// The nearest object whose own local variables hold a variable of that name. The name is
// trimmed and its spaces written as "-", the way variable names are kept.
class ActionNearestVariable : public IActionNearest
{
    ENGINE_COMPONENT(ActionNearestVariable, IActionNearest)

public:
    std::string variableName = "my-variable";

    static std::string VariableKey(std::string_view name);

    static void Reflect(Engine::TypeBuilder<ActionNearestVariable>& type);

protected:
    bool FilterCondition(Engine::GameObject& item) override;

private:
    // The key of `variableName`, made again only when the name changes.
    std::string keyOf;
    std::string key;
};

} // namespace Loomwork::Core
