/*
 * Gives a clip its keys, its length and its list of problems. The bone keys are either listed in
 * the clip or copied from a model's animation when first needed; Prepare makes that copy, has the
 * tracks index their keys and finds out whether one set of key times serves the whole clip.
 * GetLength may set off Prepare for a model clip, and LocalTime builds on GetLength. The results
 * are cached in mutable members guarded by `prepared`, so an edit to the keys has to be followed
 * by MarkChanged before the next use.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace Engine
{

void BoneTrack::Reflect(TypeBuilder<BoneTrack>& type)
{
    type.Name("Engine.BoneTrack")
        .Field("bone", &BoneTrack::bone)
        .Field("position", &BoneTrack::position)
        .Field("rotation", &BoneTrack::rotation)
        .Field("scale", &BoneTrack::scale)
        .Field("blendShapeWeights", &BoneTrack::blendShapeWeights);
}

// Divides the values by what a single shape needs. A cubic spline key holds three values per
// shape, other keys one: 2 cubic keys with 12 values give 12 / 6 = 2 shapes, while 13 values leave
// a remainder and give 0. CheckContent reads that 0 as malformed weights.
int BoneTrack::BlendShapeCount() const
{
    const std::size_t perKey = blendShapeWeights.interpolation == KeyInterpolation::CubicSpline ? 3 : 1;
    const std::size_t keys = blendShapeWeights.KeyCount() * perKey;
    const std::size_t count = blendShapeWeights.values.size();
    if (keys == 0 || count % keys != 0)
        return 0;
    return static_cast<int>(count / keys);
}

void ParameterCurve::Reflect(TypeBuilder<ParameterCurve>& type)
{
    type.Name("Engine.ParameterCurve")
        .Field("parameter", &ParameterCurve::parameter)
        .Field("curve", &ParameterCurve::curve);
}

void ClipEvent::Reflect(TypeBuilder<ClipEvent>& type)
{
    type.Name("Engine.ClipEvent")
        .Field("time", &ClipEvent::time)
        .Field("functionName", &ClipEvent::functionName)
        .Field("floatParameter", &ClipEvent::floatParameter);
}

float AnimationClip::GetLength() const
{
    // A model clip may have no tracks before its import, so the import comes before anything is
    // measured, even when `length` is set.
    if (!imported && !model.empty())
        Prepare();
    if (length > 0.0F)
        return length;
    // -1 means not known yet, so a cached 0 from a clip without keys still counts as an answer.
    if (keyedLength >= 0.0F && prepared)
        return keyedLength;
    float last = 0.0F;
    // The latest key wins: bones ending at 1.2 s and a parameter curve ending at 1.5 s give 1.5.
    // Events do not lengthen the clip.
    for (const BoneTrack& track : tracks)
        last = std::max({last, track.position.LastTime(), track.rotation.LastTime(), track.scale.LastTime(),
                         track.blendShapeWeights.LastTime()});
    for (const ParameterCurve& curve : curves)
        last = std::max(last, curve.curve.LastTime());
    // Only kept once prepared: keys may still be added before first use.
    if (prepared)
        keyedLength = last;
    return last;
}

void AnimationClip::Prepare() const
{
    if (prepared)
        return;
    // The keys are only read in or re-indexed, the same for everyone, so a shared clip may do it.
    auto* self = const_cast<AnimationClip*>(this);
    if (!imported && !model.empty())
    {
        // Set before loading, so a model that fails to load or lacks the animation is not tried
        // and reported again on later calls.
        imported = true;
        const std::shared_ptr<const ModelAsset> source = Assets::LoadModel(model);
        if (const AnimationData* data = source ? source->FindAnimation(animation) : nullptr)
            self->ImportAnimation(*data);
        else if (source && !source->placeholder)
            Log::Error("Model " + model + " has no animation " + animation + " for clip " + GetName());
    }
    for (BoneTrack& track : self->tracks)
    {
        track.position.Prepare();
        track.rotation.Prepare();
        track.scale.Prepare();
        track.blendShapeWeights.Prepare();
    }
    for (ParameterCurve& curve : self->curves)
        curve.curve.Prepare();
    // Both are derived from the keys: -1 makes GetLength scan again, and sharedKeys points into
    // `tracks`, so it has to be found anew.
    keyedLength = -1.0F;
    sharedKeys = nullptr;
    bool shared = true;
    // Compares the key times of the non-empty bone tracks with the first one found. Position and
    // rotation keyed at 0, 0.5 and 1 share their times; a scale track keyed at 0 and 1 ends that,
    // and the result is nullptr.
    for (const BoneTrack& track : tracks)
    {
        for (const KeyframeTrack* keys : {&track.position, &track.rotation, &track.scale})
        {
            if (keys->IsEmpty())
                continue;
            if (sharedKeys == nullptr)
                sharedKeys = keys;
            else if (keys->times != sharedKeys->times)
                shared = false;
        }
    }
    if (!shared)
        sharedKeys = nullptr;
    // Set last, because ImportAnimation clears it on the way.
    prepared = true;
}

// Replaces the bone tracks with one per node name, in order of first appearance; parameter curves
// and events stay. If two channels name the same node and property, the later one's keys remain.
void AnimationClip::ImportAnimation(const AnimationData& data)
{
    tracks.clear();
    for (const AnimationChannel& channel : data.channels)
    {
        KeyframeTrack* keys = nullptr;
        auto found = std::find_if(tracks.begin(), tracks.end(),
                                  [&](const BoneTrack& track) { return track.bone == channel.nodeName; });
        BoneTrack& track = found != tracks.end() ? *found : tracks.emplace_back();
        track.bone = channel.nodeName;
        switch (channel.property)
        {
        case AnimationChannel::Property::Position:
            keys = &track.position;
            break;
        case AnimationChannel::Property::Rotation:
            keys = &track.rotation;
            break;
        case AnimationChannel::Property::Scale:
            keys = &track.scale;
            break;
        case AnimationChannel::Property::Weights:
            keys = &track.blendShapeWeights;
            break;
        }
        if (keys == nullptr)
            continue;
        // Converted by number, so the two interpolation enums have to give their values the same
        // order.
        keys->interpolation = static_cast<KeyInterpolation>(channel.interpolation);
        keys->times = channel.times;
        keys->values = channel.values;
    }
    // The clip now has its keys, so Prepare will not load the model over them, but they still have
    // to be indexed.
    imported = true;
    prepared = false;
}

float AnimationClip::LocalTime(double time) const
{
    const double clipLength = GetLength();
    // A clip without a length has the single moment 0; fmod by zero would give NaN.
    if (!(clipLength > 0.0))
        return 0.0F;
    if (loop)
    {
        // fmod keeps the sign of the time, so a playhead before the start needs one length added:
        // with length 2, time 5 becomes 1 and time -0.5 becomes 1.5.
        double wrapped = std::fmod(time, clipLength);
        if (wrapped < 0.0)
            wrapped += clipLength;
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, clipLength));
}

// Gathers problems instead of stopping at the first, except that a missing model or animation ends
// the check. The paths use the field names the Reflect methods register, with the index between
// them, as in /events/0/time, so a renamed field has to change in both places.
void AnimationClip::CheckContent(std::vector<ReadError>& problems) const
{
    if (!std::isfinite(length) || length < 0.0F)
        problems.push_back({"/length", "must be a finite number of seconds, 0 or more"});
    float clipLength = length;
    if (!model.empty())
    {
        if (!tracks.empty())
            problems.push_back(
                {"/tracks", "a clip takes its bone tracks from its model or lists them, not both"});
        std::string error;
        const std::shared_ptr<const ModelAsset> source =
            Assets::TryLoadModel(Resources::GetContentRoot(), model, error);
        const AnimationData* data = source ? source->FindAnimation(animation) : nullptr;
        if (!source)
        {
            problems.push_back({"/model", error.empty() ? "no model " + model : error});
            return;
        }
        if (data == nullptr)
        {
            std::string names;
            for (const AnimationData& each : source->animations)
                names += (names.empty() ? "" : ", ") + each.name;
            problems.push_back(
                {"/animation", "model " + model + " has no animation " + animation +
                                   (names.empty() ? " (it has none)" : " (it has " + names + ")")});
            return;
        }
        // Event times need an upper bound, so a clip without its own length borrows the
        // animation's duration. GetLength could import the model into `tracks`, which is why it is
        // called further down for clips without a model.
        if (!(clipLength > 0.0F))
            clipLength = data->duration;
    }
    else if (!animation.empty())
    {
        problems.push_back({"/model", "names no model for animation " + animation});
    }
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        const BoneTrack& track = tracks[i];
        const std::string at = "/tracks/" + std::to_string(i);
        if (track.bone.empty())
            problems.push_back({at + "/bone", "names no bone"});
        // A repeat is reported once, however many earlier tracks it matches: three tracks for one
        // bone give two problems.
        for (std::size_t j = 0; j < i; ++j)
        {
            if (tracks[j].bone == track.bone && !track.bone.empty())
            {
                problems.push_back({at + "/bone", "bone " + track.bone + " already has tracks"});
                break;
            }
        }
        const struct
        {
            const KeyframeTrack& keys;
            const char* name;
            int components;
        } parts[] = {
            {track.position, "position", 3}, {track.rotation, "rotation", 4}, {track.scale, "scale", 3}};
        for (const auto& part : parts)
        {
            std::string problem = part.keys.Check(part.components);
            if (!problem.empty())
                problems.push_back({at + "/" + part.name, std::move(problem)});
        }
        // The number of values per key is not fixed as it is for the parts above, so it is derived
        // from the data first and then checked against it.
        if (!track.blendShapeWeights.IsEmpty())
        {
            const int shapes = track.BlendShapeCount();
            std::string problem = shapes > 0
                                      ? track.blendShapeWeights.Check(shapes)
                                      : "the values must hold the same number of weights for every key";
            if (!problem.empty())
                problems.push_back({at + "/blendShapeWeights", std::move(problem)});
        }
    }
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        const std::string at = "/curves/" + std::to_string(i);
        if (curves[i].parameter.empty())
            problems.push_back({at + "/parameter", "names no parameter"});
        std::string problem = curves[i].curve.Check(1);
        if (!problem.empty())
            problems.push_back({at + "/curve", std::move(problem)});
    }
    if (model.empty())
        clipLength = GetLength();
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        const std::string at = "/events/" + std::to_string(i);
        if (events[i].functionName.empty())
            problems.push_back({at + "/functionName", "names no method"});
        if (!std::isfinite(events[i].time) || events[i].time < 0.0F || events[i].time > clipLength)
            problems.push_back({at + "/time", "must lie within the clip (0 to its length)"});
    }
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type)
{
    // Registers what an author writes; the shared keys, the keyed length and the two flags are
    // derived and left out.
    type.Name("Engine.AnimationClip")
        .Base<DataAsset>()
        .Field("model", &AnimationClip::model)
        .Field("animation", &AnimationClip::animation)
        .Field("loop", &AnimationClip::loop)
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events);
}

} // namespace Engine
