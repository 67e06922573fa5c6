/*
 * Declares the concrete value holders: eight are stamped from one macro, and the game object
 * holder is written out by hand because it must refuse to be saved. Each one fixes a C++ value
 * type, its DataType and a starting value on top of VariableGeneric, which supplies the storage,
 * Get and Set. The macro is undefined after its last use, so including files do not inherit it.
 */
#pragma once

#include "loomwork/variables/VariableBase.h"
#include "loomwork/variables/VariableValue.h"

namespace Loomwork::Variables
{

// The nine holders, one per kind. Each registers its one field, "value".
#define LOOMWORK_VARIABLE_HOLDER(Holder, ValueType, Kind, Label, Default)                                    \
    class Holder final : public VariableGeneric<ValueType, DataType::Kind>                                   \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr std::string_view NAME = Label;                                                      \
        Holder() : VariableGeneric(Default) {}                                                               \
        static void Reflect(Engine::TypeBuilder<Holder>& type)                                               \
        {                                                                                                    \
            type.Name("Loomwork.Variables." #Holder).Field("value", &Holder::value);                         \
        }                                                                                                    \
    }

LOOMWORK_VARIABLE_HOLDER(VariableStr, std::string, String, "String", std::string());
LOOMWORK_VARIABLE_HOLDER(VariableNum, float, Number, "Number", 0.0f);
LOOMWORK_VARIABLE_HOLDER(VariableBol, bool, Bool, "Bool", false);
// Colours start as white, not as the value-initialised Engine::Color that VariableGeneric's own
// default would give.
LOOMWORK_VARIABLE_HOLDER(VariableCol, Engine::Color, Color, "Color", Engine::Color::White());
LOOMWORK_VARIABLE_HOLDER(VariableVc2, Engine::Vector2, Vector2, "Vector2", Engine::Vector2());
LOOMWORK_VARIABLE_HOLDER(VariableVc3, Engine::Vector3, Vector3, "Vector3", Engine::Vector3());
LOOMWORK_VARIABLE_HOLDER(VariableTxt, TextureReference, Texture2D, "Texture2D", TextureReference());
LOOMWORK_VARIABLE_HOLDER(VariableSpr, Engine::Ref<Engine::Sprite>, Sprite, "Sprite", nullptr);

#undef LOOMWORK_VARIABLE_HOLDER

// Scene objects are not saved: a reference to one means nothing in another run.
class VariableObj final : public VariableGeneric<Engine::Ref<Engine::GameObject>, DataType::GameObject>
{
public:
    // Hides VariableBase::NAME rather than overriding it: statics have no virtual dispatch, so
    // read through the base it is still "Null".
    static constexpr std::string_view NAME = "Game Object";
    // Must agree with VariableBase::CanSaveType, which answers the same question from the DataType
    // alone.
    bool CanSave() const override { return false; }
    static void Reflect(Engine::TypeBuilder<VariableObj>& type)
    {
        type.Name("Loomwork.Variables.VariableObj").Field("value", &VariableObj::value);
    }
};

} // namespace Loomwork::Variables
