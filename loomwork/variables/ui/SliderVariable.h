#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/ui/Slider.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariableSubscription.h"

namespace Loomwork::Core
{

// A slider bound to a number variable, both ways. Before its first frame it takes the variable's
// number and from then on writes every value the slider gets into the variable; a variable empty
// at that moment is shown when it gets a value but never written. A variable of another kind is
// an error there, and the slider stays unbound. The slider's own object resolves the reference.
class SliderVariable : public Engine::Slider
{
    ENGINE_COMPONENT(SliderVariable, Engine::Slider)

public:
    Variables::VariableProperty variable;

    // Puts the variable's number into the slider unless they are already about equal (which ends
    // the round trip of a write-back). The name is not used.
    void SyncValueWithVariable(const std::string& variableName);
    void SyncVariableWithValue(float newValue);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<SliderVariable>& type);

private:
    Variables::VariableSubscription subscription;
};

// A slider bound to one coordinate of a 2D or 3D vector variable, both ways: `component` picks X,
// Y or Z (Z of a 2D vector shows nothing and writes the vector back unchanged).
class SliderVectorVariable : public Engine::Slider
{
    ENGINE_COMPONENT(SliderVectorVariable, Engine::Slider)

public:
    enum class Axis : int
    {
        X = 0,
        Y = 1,
        Z = 2
    };

    Variables::VariableProperty variable;
    Axis component = Axis::X;

    void SyncValueWithVariable(const std::string& variableName);
    void SyncVariableWithValue(float newValue);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<SliderVectorVariable>& type);

private:
    // Puts the selected coordinate of a vector value into the slider; an error for another kind.
    void Show(const Variables::VariableValue& value);

    Variables::VariableSubscription subscription;
};

} // namespace Loomwork::Core
