/*
 * Gathers animation keys for a model and turns them into a Clip. Key times are shares of the
 * clip's length, and become seconds only on conversion. Bone keys are merged into one sorted list
 * per bone and property, while blend shape keys are held in a list parallel to the model's shapes.
 * The authoring calls return the builder so they can be chained, and Build then fills in resting
 * bones, sorts the tracks and converts everything without changing the builder.
 */
#include "tools/artgen/ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Artgen
{

ClipBuilder::ClipBuilder(const ModelDescription& model, std::string name, float seconds)
    : model(model), name(std::move(name)), seconds(seconds)
{
}

// Throws on an unknown name, so the index stored with the keys can be used on model.bones without
// another check.
int ClipBuilder::BoneIndex(const std::string& bone) const
{
    const int index = model.FindBone(bone);
    if (index < 0)
        throw std::invalid_argument("clip " + name + " names no bone of " + model.name + ": " + bone);
    return index;
}

// Merges keys into the one list for this bone and property, kept sorted by time. Adding keys at
// 0.25 and 0.5 to a list at 0, 0.5 and 1 inserts the first and replaces the second, so the later
// call wins.
void ClipBuilder::Add(const std::string& bone, BoneTrack::Property property, const std::vector<Key>& keys)
{
    const int index = BoneIndex(bone);
    auto found = std::find_if(authored.begin(), authored.end(),
                              [&](const Authored& a) { return a.bone == index && a.property == property; });
    if (found == authored.end())
    {
        authored.push_back({index, property, {}});
        // push_back may move the storage, so the iterator has to be taken afresh.
        found = authored.end() - 1;
    }
    for (const Key& key : keys)
    {
        auto at = std::lower_bound(found->keys.begin(), found->keys.end(), key.at,
                                   [](const Key& k, float t) { return k.at < t; });
        // An exact comparison: times that differ by a rounding error stay two separate keys.
        if (at != found->keys.end() && at->at == key.at)
            *at = key;
        else
            found->keys.insert(at, key);
    }
}

// Writes flat values beside the times: four numbers a key for rotation, three for translation or
// scale.
BoneTrack ClipBuilder::Convert(const Authored& source) const
{
    BoneTrack track;
    track.bone = source.bone;
    track.property = source.property;
    const Vec3 rest = model.bones[static_cast<std::size_t>(source.bone)].position;
    for (const Key& key : source.keys)
    {
        track.times.push_back(key.at * seconds);
        switch (source.property)
        {
        case BoneTrack::Property::Rotation:
        {
            const Quat q = Quat::Euler(key.value.x, key.value.y, key.value.z);
            track.values.insert(track.values.end(), {q.x, q.y, q.z, q.w});
            break;
        }
        case BoneTrack::Property::Translation:
        {
            // Translation keys are offsets from the bone's rest position; rotation and scale are
            // written as given.
            const Vec3 p = rest + key.value;
            track.values.insert(track.values.end(), {p.x, p.y, p.z});
            break;
        }
        case BoneTrack::Property::Scale:
            track.values.insert(track.values.end(), {key.value.x, key.value.y, key.value.z});
            break;
        }
    }
    return track;
}

// Samples a sine wave around base. The phase is a share of a cycle, so 0.25 starts at the peak.
// Two cycles give 17 keys, both ends included, and whole cycles make the last match the first, up
// to rounding, so a loop closes. The count is a divisor, so cycles must be at least 1.
std::vector<Key> ClipBuilder::Sampled(const Vec3& base, const Vec3& amplitude, float phase, int cycles)
{
    constexpr int STEPS = 8; // per cycle
    std::vector<Key> keys;
    const int count = STEPS * cycles;
    for (int i = 0; i <= count; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float s = std::sin(2.0F * std::numbers::pi_v<float> * (static_cast<float>(cycles) * t + phase));
        keys.push_back({t, base + amplitude * s});
    }
    return keys;
}

ClipBuilder& ClipBuilder::Turn(const std::string& bone, std::vector<Key> keys)
{
    Add(bone, BoneTrack::Property::Rotation, keys);
    return *this;
}

ClipBuilder& ClipBuilder::Swing(const std::string& bone, const Vec3& base, const Vec3& amplitude, float phase,
                                int cycles)
{
    Add(bone, BoneTrack::Property::Rotation, Sampled(base, amplitude, phase, cycles));
    return *this;
}

ClipBuilder& ClipBuilder::Move(const std::string& bone, std::vector<Key> keys)
{
    Add(bone, BoneTrack::Property::Translation, keys);
    return *this;
}

ClipBuilder& ClipBuilder::MoveSwing(const std::string& bone, const Vec3& base, const Vec3& amplitude,
                                    float phase, int cycles)
{
    Add(bone, BoneTrack::Property::Translation, Sampled(base, amplitude, phase, cycles));
    return *this;
}

ClipBuilder& ClipBuilder::Scale(const std::string& bone, std::vector<Key> keys)
{
    Add(bone, BoneTrack::Property::Scale, keys);
    return *this;
}

// Replaces the keys an earlier call gave this shape, where the bone calls merge theirs.
ClipBuilder& ClipBuilder::Shape(const std::string& shape, std::vector<WeightKey> keys)
{
    const auto found = std::find_if(model.blendShapes.begin(), model.blendShapes.end(),
                                    [&](const BlendShapeDescription& each) { return each.name == shape; });
    if (found == model.blendShapes.end())
        throw std::invalid_argument("clip " + name + " names no blend shape of " + model.name + ": " + shape);
    // Keeps one slot per model shape, so a slot's index is the shape's index; shapes without keys
    // stay empty.
    shapeKeys.resize(model.blendShapes.size());
    std::sort(keys.begin(), keys.end(), [](const WeightKey& a, const WeightKey& b) { return a.at < b.at; });
    shapeKeys[static_cast<std::size_t>(found - model.blendShapes.begin())] = std::move(keys);
    return *this;
}

// Puts all shapes on one shared set of times. Values go time by time, in model order within each:
// 3 times and 2 shapes give 6 values. With no shape keys the track stays empty.
WeightTrack ClipBuilder::ConvertWeights() const
{
    WeightTrack track;
    std::vector<float> shares;
    for (const std::vector<WeightKey>& keys : shapeKeys)
    {
        for (const WeightKey& key : keys)
            shares.push_back(key.at);
    }
    std::sort(shares.begin(), shares.end());
    // unique drops only neighbouring repeats, hence the sort before it.
    shares.erase(std::unique(shares.begin(), shares.end()), shares.end());
    // Every shape at every key time: its own keys joined by straight lines, held past its ends.
    const auto weightAt = [](const std::vector<WeightKey>& keys, float at)
    {
        if (keys.empty())
            return 0.0F;
        if (at <= keys.front().at)
            return keys.front().weight;
        for (std::size_t i = 1; i < keys.size(); ++i)
        {
            if (at <= keys[i].at)
            {
                // The divisor cannot be zero: getting here means the time is past key i - 1 and
                // not past key i. Between weight 0 at 0 and weight 1 at 0.5, time 0.25 gives u =
                // 0.5 and weight 0.5.
                const float u = (at - keys[i - 1].at) / (keys[i].at - keys[i - 1].at);
                return keys[i - 1].weight + (keys[i].weight - keys[i - 1].weight) * u;
            }
        }
        return keys.back().weight;
    };
    for (const float at : shares)
    {
        track.times.push_back(at * seconds);
        for (const std::vector<WeightKey>& keys : shapeKeys)
            track.values.push_back(weightAt(keys, at));
    }
    return track;
}

ClipBuilder& ClipBuilder::Looping()
{
    loop = true;
    return *this;
}

Clip ClipBuilder::Build() const
{
    // The fill-in keys go into a copy, so the builder keeps only what was authored and can be
    // built again.
    ClipBuilder whole = *this;
    const std::vector<Key> rest = {{0.0F, {}}, {1.0F, {}}};
    // A clip with blend shape keys alone skips this and gets no bone tracks; one authored bone key
    // is enough to give every bone a rotation track.
    for (std::size_t i = 0; i < model.bones.size() && !authored.empty(); ++i)
    {
        const auto has = [&](BoneTrack::Property property)
        {
            return std::any_of(authored.begin(), authored.end(),
                               [&](const Authored& a)
                               { return a.bone == static_cast<int>(i) && a.property == property; });
        };
        if (!has(BoneTrack::Property::Rotation))
            whole.Turn(model.bones[i].name, rest);
        // Only the first bone also gets a resting translation.
        if (i == 0 && !has(BoneTrack::Property::Translation))
            whole.Move(model.bones[i].name, rest);
    }
    // Tracks in bone and property order: a stable file whatever order the clip was written in.
    std::stable_sort(whole.authored.begin(), whole.authored.end(),
                     [](const Authored& a, const Authored& b) {
                         // Add keeps one entry per bone and property, so no two entries tie.
                         return a.bone != b.bone
                                    ? a.bone < b.bone
                                    : static_cast<int>(a.property) < static_cast<int>(b.property);
                     });
    Clip clip;
    clip.name = name;
    clip.loop = loop;
    for (const Authored& each : whole.authored)
        clip.tracks.push_back(Convert(each));
    clip.weights = ConvertWeights();
    return clip;
}

} // namespace Artgen
