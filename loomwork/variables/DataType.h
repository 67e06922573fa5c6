#pragma once

#include <cstdint>

namespace Loomwork::Variables
{

// The kind of a variable's value (Variable::DataType).
enum class DataType : int32_t
{
    Null = 0,
    String = 1,
    Number = 2,
    Bool = 3,
    Color = 4,
    Vector2 = 5,
    Vector3 = 6,
    Texture2D = 7,
    Sprite = 8,
    GameObject = 9
};

// A variable's scope (Variable::VarType).
enum class VarType : int32_t
{
    GlobalVariable = 0,
    LocalVariable = 1,
    ListVariable = 2
};

} // namespace Loomwork::Variables
