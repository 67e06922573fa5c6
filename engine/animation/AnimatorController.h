#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// Parameters and layers of state machines, kept as a content asset
// (`*.asset.json` of type Engine.AnimatorController).
class AnimatorController : public RuntimeAnimatorController
{
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorController* GetController() const override { return this; }

    const AnimatorParameter* FindParameter(std::string_view name) const;

    // Every state, transition, condition and blend tree must name what exists: states of the
    // same layer, parameters of the right type, clips that loaded.
    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<AnimatorController>& type);
};

} // namespace Engine
