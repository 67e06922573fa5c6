#pragma once

#include <memory>
#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/PlayableAsset.h"

namespace Engine
{

// One clip on a track: where it starts and how long it lasts, in seconds of timeline time.
struct TimelineClip
{
    std::string displayName;
    double start = 0.0;
    double duration = 1.0;
    std::unique_ptr<PlayableAsset> asset;

    double End() const { return start + duration; }

    static void Reflect(TypeBuilder<TimelineClip>& type)
    {
        type.Name("Engine.TimelineClip")
            .Field("displayName", &TimelineClip::displayName)
            .Field("start", &TimelineClip::start)
            .Field("duration", &TimelineClip::duration)
            .Field("asset", &TimelineClip::asset);
    }
};

} // namespace Engine
