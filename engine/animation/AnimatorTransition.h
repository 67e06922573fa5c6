#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflection/Reflect.h"

namespace Engine
{

enum class ConditionMode : std::uint8_t
{
    If = 0,    // a bool or trigger is set
    IfNot = 1, // a bool is not set
    Greater = 2,
    Less = 3,
    Equals = 4,   // int parameters only
    NotEqual = 5, // int parameters only
};

struct AnimatorCondition
{
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0F;

    static void Reflect(TypeBuilder<AnimatorCondition>& type)
    {
        type.Name("Engine.AnimatorCondition")
            .Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Choices({"if", "if not", "greater", "less", "equals", "not equal"})
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

// A way out of a state into `destination` (a state of the same layer). It is taken when all its
// conditions hold and, with `hasExitTime`, once the state's normalized time reaches `exitTime`
// (for looping motion: each time a cycle passes that fraction). The destination then fades in
// over `duration` seconds, starting at `offset` (normalized time).
struct AnimatorTransition
{
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0F;
    float duration = 0.25F;
    float offset = 0.0F;

    static void Reflect(TypeBuilder<AnimatorTransition>& type)
    {
        type.Name("Engine.AnimatorTransition")
            .Field("destination", &AnimatorTransition::destination)
            .Field("conditions", &AnimatorTransition::conditions)
            .Field("hasExitTime", &AnimatorTransition::hasExitTime)
            .Field("exitTime", &AnimatorTransition::exitTime)
            .Field("duration", &AnimatorTransition::duration)
            .Field("offset", &AnimatorTransition::offset);
    }
};

} // namespace Engine
