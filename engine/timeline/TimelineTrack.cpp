/*
 * Adds clips to a track, letting the track type's virtual defaults fill them in.
 */
#include "engine/timeline/TimelineTrack.h"

namespace Engine
{

TimelineClip& TimelineTrack::CreateClip(double start)
{
    // The returned reference points into the vector, so it holds only until clips is next resized
    // or reordered.
    TimelineClip& clip = clips.emplace_back();
    clip.displayName = DefaultClipName();
    clip.start = start;
    clip.duration = DefaultClipDuration();
    clip.asset = CreateClipAsset();
    return clip;
}

void TimelineTrack::Reflect(TypeBuilder<TimelineTrack>& type)
{
    type.Name("Engine.TimelineTrack")
        .Field("name", &TimelineTrack::name)
        .Field("muted", &TimelineTrack::muted)
        .Field("clips", &TimelineTrack::clips);
}

} // namespace Engine
