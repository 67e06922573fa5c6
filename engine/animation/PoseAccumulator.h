#pragma once

#include <vector>

#include "engine/animation/ClipBinding.h"
#include "engine/animation/Pose.h"

namespace Engine
{

// Sums weighted clip samples (the clips of a blend tree, the states of a transition) and turns
// the sum into a pose. What the clips leave uncovered — a bone a clip has no curve for, or
// weights that add up to less than the total — is filled from the pose underneath (the layers
// below, or the rest pose).
class PoseAccumulator
{
public:
    void Reset(std::size_t boneCount, std::size_t curveCount, std::size_t shapeCount);
    // Adds the clip sampled at `time` seconds into the clip (already wrapped or held).
    void AddClip(const ClipBinding& binding, float time, float weight);
    // out = (sum + fill × (total − weight summed for the part)) / total, part by part. `fill` may
    // be `out` itself.
    void Finish(const Pose& fill, float total, Pose& out) const;

private:
    struct Bone
    {
        Vector3 position;
        float positionWeight = 0.0F;
        Quaternion rotation{0.0F, 0.0F, 0.0F, 0.0F};
        float rotationWeight = 0.0F;
        Vector3 scale;
        float scaleWeight = 0.0F;
    };
    std::vector<Bone> bones;
    std::vector<float> curves;
    std::vector<float> curveWeights;
    std::vector<float> shapes;
    std::vector<float> shapeWeights;
    std::vector<float> shapeSample; // one key's weights of the track sampled
};

} // namespace Engine
