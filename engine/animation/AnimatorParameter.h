#pragma once

#include <cstdint>
#include <string>

#include "engine/reflection/Reflect.h"

namespace Engine
{

enum class AnimatorParameterType : std::uint8_t
{
    Float = 0,
    Int = 1,
    Bool = 2,
    // A flag that stays set until a transition uses it.
    Trigger = 3
};

// A named value of a controller that transitions and blend trees read and game code sets.
struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0F;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;

    static void Reflect(TypeBuilder<AnimatorParameter>& type)
    {
        type.Name("Engine.AnimatorParameter")
            .Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Choices({"float", "int", "bool", "trigger"})
            .Field("defaultFloat", &AnimatorParameter::defaultFloat)
            .Field("defaultInt", &AnimatorParameter::defaultInt)
            .Field("defaultBool", &AnimatorParameter::defaultBool);
    }
};

} // namespace Engine
