#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"

#include <vector>

namespace Engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static void Reflect(TypeBuilder<Keyframe>& type)
    {
        type.Name("Engine.Keyframe")
            .Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("inTangent", &Keyframe::inTangent)
            .Field("outTangent", &Keyframe::outTangent);
    }
};

// A curve of keys with in and out tangents, evaluated as cubic Hermite segments and held flat
// before the first and after the last key. Designer-set easing and fall-off curves.
struct AnimationCurve
{
    std::vector<Keyframe> keys; // sorted by time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> curveKeys) : keys(std::move(curveKeys)) {}
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    static void Reflect(TypeBuilder<AnimationCurve>& type)
    {
        type.Name("Engine.AnimationCurve").Field("keys", &AnimationCurve::keys);
    }
};

// Curves are their own kind: written as {"keys": [...]}, and content may also give the bare list.
template <> struct ValueTraits<AnimationCurve>
{
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<AnimationCurve>(ValueKind::Curve, "curve");
        type.recordType = &TypeOf<AnimationCurve>;
        return type;
    }
    static void Write(const AnimationCurve& curve, JsonWriter& out)
    {
        out.BeginObject();
        out.Key("keys");
        ValueTraits<std::vector<Keyframe>>::Write(curve.keys, out);
        out.EndObject();
    }
    static void Read(AnimationCurve& curve, const Json& json, ReadContext& context)
    {
        if (json.is_array())
        {
            ValueTraits<std::vector<Keyframe>>::Read(curve.keys, json, context);
            return;
        }
        if (!json.is_object())
        {
            context.Error("expected a list of keys or an object with keys");
            return;
        }
        ReflectionDetail::ReadFields(TypeOf<AnimationCurve>(), &curve, json, context);
    }
    static void Copy(const AnimationCurve& source, AnimationCurve& target, CopyContext&) { target = source; }
};

} // namespace Engine
