#pragma once

#include "loomwork/variables/DataType.h"

#include <string_view>

namespace Loomwork::Variables
{

// A variable's value holder of one kind. Every variable carries one holder of each kind; its type
// says which one is meaningful.
class VariableBase
{
public:
    static constexpr std::string_view NAME = "Null";

    virtual ~VariableBase() = default;
    virtual bool CanSave() const { return true; }
    virtual DataType GetDataType() const { return DataType::Null; }

    // Kinds 1 to 8 can be saved; nothing and scene objects cannot.
    static bool CanSaveType(DataType type) { return type != DataType::Null && type != DataType::GameObject; }
};

template <class T, DataType KIND> class VariableGeneric : public VariableBase
{
public:
    static constexpr std::string_view NAME = "Generic";

    T value{};

    VariableGeneric() = default;
    explicit VariableGeneric(T initial) : value(std::move(initial)) {}

    const T& Get() const { return value; }
    void Set(T newValue) { value = std::move(newValue); }
    DataType GetDataType() const override { return KIND; }
};

} // namespace Loomwork::Variables
