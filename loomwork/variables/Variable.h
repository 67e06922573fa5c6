#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/variables/DataType.h"
#include "loomwork/variables/VariableHolders.h"
#include "loomwork/variables/VariableValue.h"

#include <cstdint>
#include <string>

namespace Loomwork::Variables
{

// A named, typed value: what designers keep game state in. All nine holders exist at all times;
// `type` selects the meaningful one. A plain record, saved field by field.
class Variable
{
public:
    static constexpr bool SAVE_BY_DEFAULT = true;

    std::string name;
    bool save = SAVE_BY_DEFAULT;
    DataType type = DataType::Null;
    int32_t tags = 0; // bit n: tag n of the 32 global tags
    VariableStr varStr;
    VariableNum varNum;
    VariableBol varBol;
    VariableCol varCol;
    VariableVc2 varVc2;
    VariableVc3 varVc3;
    VariableTxt varTxt;
    VariableSpr varSpr;
    VariableObj varObj;

    Variable() = default;
    // Name, kind and value, then the save flag.
    Variable(std::string variableName, DataType kind, const VariableValue& value,
             bool saved = SAVE_BY_DEFAULT);

    // A live copy of a design-time variable: name, kind, save flag and every holder's value; the
    // tags stay with the original.
    static Variable CopyOf(const Variable& source);

    // The active holder's value; empty for Null.
    VariableValue Get() const;
    void Set(DataType kind, const VariableValue& value);
    // Stores into the active holder. A number takes any number or numeric text; flags, colours and
    // vectors take exactly their kind; texts, textures, sprites and objects their kind or empty.
    // Anything else throws VariableTypeError and leaves the holder as it was.
    void Update(const VariableValue& value);

    bool CanSave() const;
    static bool CanSave(DataType kind) { return VariableBase::CanSaveType(kind); }

    // The value as text: for messages, labels and inspection ("null" when empty).
    static std::string ToText(const VariableValue& value);

    static void Reflect(Engine::TypeBuilder<Variable>& type);
};

} // namespace Loomwork::Variables
