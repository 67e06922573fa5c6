#pragma once

#include "engine/scene/GameObject.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/VariableValue.h"
#include "loomwork/variables/VariablesEvents.h"

#include <cstdint>
#include <string_view>

namespace Loomwork::Variables
{

// Every read and write of a variable by actions, conditions, targets and screens. Reads of what
// does not exist give empty (Null, 0); writes to it do nothing. The target forms log an error for
// an empty target.
class VariablesManager
{
public:
    using Position = ListVariables::Position;

    // The world's change notifications.
    static VariablesEvents& Events();

    static VariableValue GetGlobal(std::string_view name);
    static VariableValue GetLocal(Engine::GameObject* target, std::string_view name, bool inChildren = true);
    static DataType GetGlobalType(std::string_view name, bool inChildren = true);
    static DataType GetLocalType(Engine::GameObject* target, std::string_view name, bool inChildren = true);
    // Throw VariableTypeError for a value of the wrong kind (the variable keeps its value, and no
    // event is raised).
    static void SetGlobal(std::string_view name, const VariableValue& value);
    static void SetLocal(Engine::GameObject* target, std::string_view name, const VariableValue& value,
                         bool inChildren = true);

    static Variable* GetListItem(Engine::GameObject* target, Position position, int32_t index = 0);
    static Variable* GetListItem(ListVariables* list, Position position, int32_t index = 0);
    static int32_t GetListCount(Engine::GameObject* target);
    static int32_t GetListCount(ListVariables* list);
    static void ListPush(Engine::GameObject* target, int32_t index, const VariableValue& value);
    static void ListPush(ListVariables* list, int32_t index, const VariableValue& value);
    static void ListPush(Engine::GameObject* target, Position position, const VariableValue& value);
    static void ListPush(ListVariables* list, Position position, const VariableValue& value);
    static void ListRemove(Engine::GameObject* target, int32_t index);
    static void ListRemove(ListVariables* list, int32_t index);
    static void ListRemove(Engine::GameObject* target, Position position);
    static void ListRemove(ListVariables* list, Position position);
    // Every element, last first, one remove event each.
    static void ListClear(Engine::GameObject* target);
    static void ListClear(ListVariables* list);

    static bool ExistsGlobal(std::string_view name);
    static bool ExistsLocal(Engine::GameObject* target, std::string_view name, bool inChildren = true);

    // The design-time values again: the globals, then every live local variable and list.
    static void Reset();

private:
    static ListVariables* ListOf(Engine::GameObject* target, const char* operation);
};

} // namespace Loomwork::Variables
