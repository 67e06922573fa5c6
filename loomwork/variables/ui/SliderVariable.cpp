/*
 * Keeps sliders and variables in step, for a plain number and for one coordinate of a vector. On
 * the first frame a value that is present goes into the slider, then the slider's change event
 * gets its listener, and last the subscription to the variable starts. From then on
 * SyncVariableWithValue carries slider changes out and SyncValueWithVariable brings variable
 * changes in. The approximate comparison before SetValue keeps a written value that comes back
 * from going round again.
 */
#include "loomwork/variables/ui/SliderVariable.h"

#include <optional>

#include "engine/math/Mathf.h"
#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

using Variables::VariableRead;
using Variables::VariableValue;

void SliderVariable::OnCreated()
{
    Slider::OnCreated();
    EventSystemManager::Wakeup();
}

void SliderVariable::OnFirstFrame()
{
    const VariableValue value = variable.Get(&GetGameObject());
    if (!Variables::IsEmpty(value))
    {
        // The number goes in before the listener is added, so this first SetValue cannot write
        // back into the variable through it.
        SetValue(VariableRead::Required<float>(value, variable));
        onValueChanged.AddListener(*this, [this](float newValue) { SyncVariableWithValue(newValue); });
    }
    // Both callbacks end in the same method. The second drops the index and the two values it is
    // handed and passes an empty name, which works because the variable is read afresh there.
    subscription.Start(
        *this, variable, &GetGameObject(), [this](const std::string& name) { SyncValueWithVariable(name); },
        [this](int32_t, const VariableValue&, const VariableValue&) { SyncValueWithVariable({}); });
}

void SliderVariable::OnDestroyed()
{
    subscription.Stop();
}

void SliderVariable::SyncValueWithVariable(const std::string&)
{
    const VariableValue value = variable.Get(&GetGameObject());
    // A variable that has become empty leaves the slider at its last position.
    if (Variables::IsEmpty(value))
        return;
    const float number = VariableRead::Required<float>(value, variable);
    if (!Engine::Mathf::Approximately(number, GetValue()))
        SetValue(number);
}

void SliderVariable::SyncVariableWithValue(float newValue)
{
    variable.Set(newValue, &GetGameObject());
}

void SliderVariable::Reflect(Engine::TypeBuilder<SliderVariable>& type)
{
    type.Name("Loomwork.Core.SliderVariable")
        .Base<Engine::Slider>()
        .Field("variable", &SliderVariable::variable);
}

namespace
{

// The coordinate `axis` selects of a vector value; nothing for Z of a 2D vector. Another kind
// (or an empty value) is an error.
std::optional<float> Coordinate(const VariableValue& value, SliderVectorVariable::Axis axis,
                                const Variables::VariableProperty& source)
{
    // get_if gives null for another kind of value, so whatever is not a 2D vector goes on to the
    // 3D read below.
    if (const auto* flat = std::get_if<Engine::Vector2>(&value))
    {
        if (axis == SliderVectorVariable::Axis::Z)
            return std::nullopt;
        return axis == SliderVectorVariable::Axis::X ? flat->x : flat->y;
    }
    const auto vector = VariableRead::Required<Engine::Vector3>(value, source);
    switch (axis)
    {
    case SliderVectorVariable::Axis::X:
        return vector.x;
    case SliderVectorVariable::Axis::Y:
        return vector.y;
    case SliderVectorVariable::Axis::Z:
        return vector.z;
    }
    // Reached only when the axis holds a number other than 0, 1 or 2, since the three cases all
    // return.
    return std::nullopt;
}

} // namespace

void SliderVectorVariable::OnCreated()
{
    Slider::OnCreated();
    EventSystemManager::Wakeup();
}

void SliderVectorVariable::OnFirstFrame()
{
    const VariableValue value = variable.Get(&GetGameObject());
    if (!Variables::IsEmpty(value))
    {
        // For Z of a 2D vector this changes nothing, yet the listener is still added.
        Show(value);
        onValueChanged.AddListener(*this, [this](float newValue) { SyncVariableWithValue(newValue); });
    }
    subscription.Start(
        *this, variable, &GetGameObject(), [this](const std::string& name) { SyncValueWithVariable(name); },
        [this](int32_t, const VariableValue&, const VariableValue&) { SyncValueWithVariable({}); });
}

void SliderVectorVariable::OnDestroyed()
{
    subscription.Stop();
}

void SliderVectorVariable::Show(const VariableValue& value)
{
    const std::optional<float> coordinate = Coordinate(value, component, variable);
    if (coordinate && !Engine::Mathf::Approximately(*coordinate, GetValue()))
        SetValue(*coordinate);
}

void SliderVectorVariable::SyncValueWithVariable(const std::string&)
{
    const VariableValue value = variable.Get(&GetGameObject());
    if (!Variables::IsEmpty(value))
        Show(value);
}

void SliderVectorVariable::SyncVariableWithValue(float newValue)
{
    // The vector is read again at each change so that its other coordinates keep their present
    // values. With (1, 2, 3) in the variable and Y selected, a slider value of 5 stores (1, 5, 3).
    const VariableValue value = variable.Get(&GetGameObject());
    if (const auto* flat = std::get_if<Engine::Vector2>(&value))
    {
        Engine::Vector2 changed = *flat;
        if (component == Axis::X)
            changed.x = newValue;
        else if (component == Axis::Y)
            changed.y = newValue;
        variable.Set(changed, &GetGameObject());
        return;
    }
    auto changed = VariableRead::Required<Engine::Vector3>(value, variable);
    (component == Axis::X ? changed.x : component == Axis::Y ? changed.y : changed.z) = newValue;
    variable.Set(changed, &GetGameObject());
}

void SliderVectorVariable::Reflect(Engine::TypeBuilder<SliderVectorVariable>& type)
{
    // The choices stand in the order of the Axis values 0, 1 and 2, so the enum and this list have
    // to change together.
    type.Name("Loomwork.Core.SliderVectorVariable")
        .Base<Engine::Slider>()
        .Field("variable", &SliderVectorVariable::variable)
        .Field("component", &SliderVectorVariable::component)
        .Choices({"x", "y", "z"});
}

} // namespace Loomwork::Core
