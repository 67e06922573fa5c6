#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void BoneTrack::Reflect(TypeBuilder<BoneTrack>& type)
{
    type.Name("Engine.BoneTrack")
        .Field("bone", &BoneTrack::bone)
        .Field("position", &BoneTrack::position)
        .Field("rotation", &BoneTrack::rotation)
        .Field("scale", &BoneTrack::scale);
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
    if (length > 0.0F)
        return length;
    float last = 0.0F;
    for (const BoneTrack& track : tracks)
        last = std::max({last, track.position.LastTime(), track.rotation.LastTime(), track.scale.LastTime()});
    for (const ParameterCurve& curve : curves)
        last = std::max(last, curve.curve.LastTime());
    return last;
}

void AnimationClip::Prepare() const
{
    if (prepared)
        return;
    // The keys are only re-indexed, never changed, so a shared clip stays the same for everyone.
    auto* self = const_cast<AnimationClip*>(this);
    for (BoneTrack& track : self->tracks)
    {
        track.position.Prepare();
        track.rotation.Prepare();
        track.scale.Prepare();
    }
    for (ParameterCurve& curve : self->curves)
        curve.curve.Prepare();
    prepared = true;
}

float AnimationClip::LocalTime(double time) const
{
    const double clipLength = GetLength();
    if (!(clipLength > 0.0))
        return 0.0F;
    if (loop)
    {
        double wrapped = std::fmod(time, clipLength);
        if (wrapped < 0.0)
            wrapped += clipLength;
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, clipLength));
}

void AnimationClip::CheckContent(std::vector<ReadError>& problems) const
{
    if (!std::isfinite(length) || length < 0.0F)
        problems.push_back({"/length", "must be a finite number of seconds, 0 or more"});
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        const BoneTrack& track = tracks[i];
        const std::string at = "/tracks/" + std::to_string(i);
        if (track.bone.empty())
            problems.push_back({at + "/bone", "names no bone"});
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
    const float clipLength = GetLength();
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
    type.Name("Engine.AnimationClip")
        .Base<DataAsset>()
        .Field("loop", &AnimationClip::loop)
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events);
}

} // namespace Engine
