#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// A key of a hand-made clip: `at` is a share of the clip's length (0 start, 1 end); `value` is a
// turn (Euler degrees about x, y, z), an offset from the rest position (metres) or a scale.
struct Key
{
    float at = 0.0F;
    Vec3 value;
};

// A key of a blend shape's weight: `at` is a share of the clip's length, `weight` 0 to 1.
struct WeightKey
{
    float at = 0.0F;
    float weight = 0.0F;
};

// Authors a clip of a skinned model by bone name. Every bone of the model gets a rotation track
// (its rest pose where the clip says nothing) and the first bone a translation track, so a
// full-body clip never lets another clip's pose show through. A clip that keys only blend shapes
// (a blink, for a layer of its own) keys no bone at all; keying any shape keys all of them, those
// it does not name at 0, as the file's morph weights go together.
class ClipBuilder
{
public:
    ClipBuilder(const ModelDescription& model, std::string name, float seconds);

    ClipBuilder& Turn(const std::string& bone, std::vector<Key> keys);
    // A looping swing: base + amplitude * sin(2 pi (cycles * t + phase)) per axis, sampled evenly.
    ClipBuilder& Swing(const std::string& bone, const Vec3& base, const Vec3& amplitude, float phase = 0.0F,
                       int cycles = 1);
    ClipBuilder& Move(const std::string& bone, std::vector<Key> keys);
    ClipBuilder& MoveSwing(const std::string& bone, const Vec3& base, const Vec3& amplitude,
                           float phase = 0.0F, int cycles = 1);
    ClipBuilder& Scale(const std::string& bone, std::vector<Key> keys);
    // The weight of the model's blend shape of that name.
    ClipBuilder& Shape(const std::string& shape, std::vector<WeightKey> keys);
    // Marks the clip as a cycle; its keys should end where they start.
    ClipBuilder& Looping();

    Clip Build() const;

private:
    struct Authored
    {
        int bone = 0;
        BoneTrack::Property property = BoneTrack::Property::Rotation;
        std::vector<Key> keys; // ascending
    };

    int BoneIndex(const std::string& bone) const;
    // Keys for a bone and property already written are merged in; a key at the same time wins.
    void Add(const std::string& bone, BoneTrack::Property property, const std::vector<Key>& keys);
    BoneTrack Convert(const Authored& authored) const;
    WeightTrack ConvertWeights() const;
    static std::vector<Key> Sampled(const Vec3& base, const Vec3& amplitude, float phase, int cycles);

    const ModelDescription& model;
    std::string name;
    float seconds;
    std::vector<Authored> authored;
    std::vector<std::vector<WeightKey>> shapeKeys; // by blend shape, ascending; empty: not keyed
    bool loop = false;
};

} // namespace Artgen
