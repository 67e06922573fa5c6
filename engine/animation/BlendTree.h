#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

enum class BlendTreeType : std::uint8_t
{
    // Children along one parameter at their thresholds; between two neighbours the weights are
    // linear, beyond the ends the end child plays alone.
    Simple1D = 0,
    // Children at points of a plane of two parameters, weighted by gradient bands: a child
    // plays alone on its own point, and weights fall off linearly towards every other child.
    Freeform2D = 1,
};

struct BlendTreeChild
{
    AssetRef<AnimationClip> clip;
    float threshold = 0.0F; // Simple1D
    Vector2 position;       // Freeform2D

    static void Reflect(TypeBuilder<BlendTreeChild>& type)
    {
        type.Name("Engine.BlendTreeChild")
            .Field("clip", &BlendTreeChild::clip)
            .Field("threshold", &BlendTreeChild::threshold)
            .Field("position", &BlendTreeChild::position);
    }
};

// A motion made of several clips weighted by float parameters. All children play at the same
// normalized time; the tree's length is the weighted mean of theirs.
struct BlendTree
{
    BlendTreeType type = BlendTreeType::Simple1D;
    std::string parameter;
    std::string parameterY; // Freeform2D
    std::vector<BlendTreeChild> children;

    // Writes one weight per child (summing to 1, or all 0 without children).
    void ComputeWeights(float x, float y, float* weights) const;

    static void Reflect(TypeBuilder<BlendTree>& type)
    {
        type.Name("Engine.BlendTree")
            .Field("type", &BlendTree::type)
            .Choices({"simple 1D", "freeform 2D"})
            .Field("parameter", &BlendTree::parameter)
            .Field("parameterY", &BlendTree::parameterY)
            .Field("children", &BlendTree::children);
    }
};

} // namespace Engine
