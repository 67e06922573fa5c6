/*
 * Computes a timeline's length and registers its fields for reflection.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace Engine
{

double TimelineAsset::Duration() const
{
    // Starting at 0 covers an empty timeline. Muted tracks count too: clips 0..2 and 1..4 give 4.
    double end = 0.0;
    for (const auto& track : tracks)
    {
        if (!track)
            continue;
        for (const TimelineClip& clip : track->clips)
            end = std::max(end, clip.End());
    }
    return end;
}

void TimelineAsset::Reflect(TypeBuilder<TimelineAsset>& type)
{
    type.Name("Engine.TimelineAsset").Base<DataAsset>().Field("tracks", &TimelineAsset::tracks);
}

} // namespace Engine
