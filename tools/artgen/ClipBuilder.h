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

// Authors a clip of a skinned model by bone name. Every bone of the model gets a rotation track
// (its rest pose where the clip says nothing) and the first bone a translation track, so a
// full-body clip never lets another clip's pose show through.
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
    static std::vector<Key> Sampled(const Vec3& base, const Vec3& amplitude, float phase, int cycles);

    const ModelDescription& model;
    std::string name;
    float seconds;
    std::vector<Authored> authored;
    bool loop = false;
};

} // namespace Artgen
