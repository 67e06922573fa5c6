/*
 * Plays a timeline by keeping a graph with one entry per clip, which refers to its clip by track
 * and clip index and owns the behaviour made for it. OnFrame turns the frame's delta into a span
 * of timeline time and hands it to Process, which starts, processes and ends clips; the wrap mode
 * then decides what follows the end. Play, Stop and looping drop the graph, which ends the clips
 * still active, while pausing keeps it.
 */
#include "engine/timeline/TimelineDirector.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine
{

void TimelineDirector::OnCreated()
{
    if (playOnAwake && timeline)
        Play();
}

// From Stopped, playback begins at the current time: 0 after Stop, or wherever SetTime put it. The
// graph dropped here can be one that Evaluate left behind.
void TimelineDirector::Play()
{
    if (state == PlayState::Paused)
    {
        state = PlayState::Playing;
        return;
    }
    if (state == PlayState::Playing)
        return;
    // A fresh graph per play, so every clip fires again.
    DropGraph(PlayableFrame{time, time, 0.0, 0.0f, true, &GetGameObject()});
    BuildGraph();
    state = PlayState::Playing;
    fromStart = true;
}

void TimelineDirector::Pause()
{
    if (state == PlayState::Playing)
        state = PlayState::Paused;
}

void TimelineDirector::Resume()
{
    if (state == PlayState::Paused)
        state = PlayState::Playing;
}

void TimelineDirector::Stop()
{
    // Clips ended here are told the game is playing only if the director was playing or paused,
    // not if Evaluate alone had started them. The graph goes before the time is reset, so the end
    // frame still carries the playhead's last position.
    const bool wasRunning = state != PlayState::Stopped;
    DropGraph(PlayableFrame{time, time, 0.0, 0.0f, wasRunning, &GetGameObject()});
    state = PlayState::Stopped;
    time = 0.0;
    fromStart = true;
}

void TimelineDirector::Evaluate()
{
    if (!graphBuilt)
        BuildGraph();
    // An empty span at the playhead: at 1.5 a clip covering 1..2 is started and processed. It
    // stays active afterwards, because Process ends clips only while the game is playing.
    Process(time, time, 0.0f, false);
}

void TimelineDirector::SetTime(double seconds)
{
    // Negative, NaN and infinite times all become 0.
    time = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    fromStart = true;
}

double TimelineDirector::Duration() const
{
    const TimelineAsset* asset = timeline.Get();
    return asset != nullptr ? asset->Duration() : 0.0;
}

void TimelineDirector::SetTimeline(TimelineAsset* asset)
{
    // Must come before the swap: the graph's indices refer to the old asset's tracks and clips.
    Stop();
    timeline.asset = asset;
    timeline.path = asset != nullptr ? asset->GetResourcePath() : std::string();
}

void TimelineDirector::SetBinding(std::size_t trackIndex, Object* object)
{
    // Gaps are filled with empty references, so binding track 3 first makes four entries.
    if (bindings.size() <= trackIndex)
        bindings.resize(trackIndex + 1);
    bindings[trackIndex] = object;
}

Object* TimelineDirector::GetBinding(std::size_t trackIndex) const
{
    return trackIndex < bindings.size() ? bindings[trackIndex].Get() : nullptr;
}

void TimelineDirector::OnFrame()
{
    if (state != PlayState::Playing)
        return;
    const TimelineAsset* asset = timeline.Get();
    if (asset == nullptr)
    {
        Stop();
        return;
    }
    const float delta =
        updateMode == DirectorUpdateMode::GameTime ? Time::DeltaTime() : Time::RealDeltaTime();
    const double duration = asset->Duration();
    const double from = time;
    double to = time + static_cast<double>(delta);

    if (to < duration)
    {
        Process(from, to, delta, true);
        time = to;
        return;
    }
    // The end is reached this frame: play up to it, then wrap.
    Process(from, duration, delta, true);
    switch (wrapMode)
    {
    case DirectorWrapMode::Hold:
        // The state stays Playing with the playhead parked at the end. Clips ending there have
        // already had their OnClipEnd.
        time = duration;
        break;
    case DirectorWrapMode::Loop:
    {
        // New behaviours are needed for the next pass, and clips a behaviour left active must be
        // ended first.
        DropGraph(PlayableFrame{duration, duration, 0.0, 0.0f, true, &GetGameObject()});
        BuildGraph();
        // With a duration of 4 and a frame from 3.9 to 4.3, the rest is 0.3 and plays as 0..0.3.
        // Whole passes beyond the first wrap are skipped. The check avoids fmod by 0, which gives
        // NaN.
        const double rest = duration > 0.0 ? std::fmod(to - duration, duration) : 0.0;
        time = 0.0;
        // Process cleared this flag, and the new pass must include time 0 itself.
        fromStart = true;
        if (rest > 0.0)
        {
            Process(0.0, rest, delta, true);
            time = rest;
        }
        break;
    }
    case DirectorWrapMode::None:
        Stop();
        break;
    }
}

void TimelineDirector::OnDestroyed()
{
    // No clip is told anything once its director is gone.
    graph.clear();
    graphBuilt = false;
    state = PlayState::Stopped;
}

void TimelineDirector::BuildGraph()
{
    graph.clear();
    graphBuilt = true;
    const TimelineAsset* asset = timeline.Get();
    if (asset == nullptr)
        return;
    for (std::size_t t = 0; t < asset->tracks.size(); ++t)
    {
        const TimelineTrack* track = asset->tracks[t].get();
        if (track == nullptr)
            continue;
        for (std::size_t c = 0; c < track->clips.size(); ++c)
        {
            const TimelineClip& clip = track->clips[c];
            ClipRuntime runtime;
            // Indices are stored because null tracks are skipped, so a position in the graph
            // doesn't identify a clip. Muted tracks get behaviours as well, which lets them be
            // unmuted during play.
            runtime.track = t;
            runtime.clip = c;
            if (clip.asset)
                runtime.behaviour = clip.asset->CreateBehaviour(GetGameObject());
            graph.push_back(std::move(runtime));
        }
    }
}

void TimelineDirector::DropGraph(const PlayableFrame& frame)
{
    for (ClipRuntime& runtime : graph)
    {
        if (runtime.active && runtime.behaviour)
            runtime.behaviour->OnClipEnd(frame);
        runtime.active = false;
    }
    graph.clear();
    graphBuilt = false;
}

void TimelineDirector::Process(double from, double to, float deltaTime, bool gamePlaying)
{
    // Only the first span after a start or jump includes its own start; otherwise a clip of no
    // length at time 0 would be missed, as its end is not past 0.
    const bool inclusiveStart = fromStart;
    fromStart = false;
    // Behaviours may change the director (stop it, destroy it): go by index and re-check.
    const Ref<TimelineDirector> self(this);
    for (std::size_t i = 0; i < graph.size(); ++i)
    {
        const TimelineAsset* asset = timeline.Get();
        if (asset == nullptr)
            return;
        ClipRuntime& runtime = graph[i];
        if (runtime.track >= asset->tracks.size() || !asset->tracks[runtime.track])
            continue;
        const TimelineTrack& track = *asset->tracks[runtime.track];
        if (track.muted || runtime.clip >= track.clips.size() || !runtime.behaviour)
            continue;
        const TimelineClip& clip = track.clips[runtime.clip];

        // The frame covers (from, to], or [from, to] on the first frame of a play; a clip covers
        // [start, end), a clip of no length just its start.
        const bool overlaps =
            clip.start <= to && (clip.End() > from || (inclusiveStart && clip.start >= from));
        // Together with overlaps, this lets a short clip run whole in one frame: a clip at 1.00
        // lasting 0.01, in a frame from 0.99 to 1.02, is started, processed and ended.
        const bool passed = clip.End() <= to;
        PlayableFrame frame{from, to, to - clip.start, deltaTime, gamePlaying, &GetGameObject()};
        PlayableBehaviour* behaviour = runtime.behaviour.get();

        if (overlaps && !runtime.active)
        {
            // Set before the call, so that a Stop from inside OnClipStart still sends the matching
            // OnClipEnd.
            runtime.active = true;
            behaviour->OnClipStart(frame);
            // If the handler dropped or rebuilt the graph, `runtime` no longer refers to a live
            // entry, so the rest of this pass is abandoned.
            if (!self || i >= graph.size() || graph[i].behaviour.get() != behaviour)
                return;
        }
        // Tests active, not overlaps: a clip the playhead jumped past still gets one last
        // ProcessFrame and its OnClipEnd.
        if (runtime.active)
        {
            behaviour->ProcessFrame(frame, GetBinding(runtime.track));
            if (!self || i >= graph.size() || graph[i].behaviour.get() != behaviour)
                return;
            if (passed && gamePlaying)
            {
                // Cleared before the call, so that a Stop from inside OnClipEnd doesn't end the
                // clip twice.
                graph[i].active = false;
                behaviour->OnClipEnd(frame);
                if (!self || i >= graph.size() || graph[i].behaviour.get() != behaviour)
                    return;
            }
        }
    }
}

void TimelineDirector::Reflect(TypeBuilder<TimelineDirector>& type)
{
    type.Name("Engine.TimelineDirector")
        .Field("timeline", &TimelineDirector::timeline)
        .Field("bindings", &TimelineDirector::bindings)
        .Field("playOnAwake", &TimelineDirector::playOnAwake)
        .Field("wrapMode", &TimelineDirector::wrapMode)
        .Choices({"hold", "loop", "none"})
        .Field("updateMode", &TimelineDirector::updateMode)
        .Choices({"game time", "unscaled game time"});
}

} // namespace Engine
