#pragma once

#include <memory>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"
#include "engine/timeline/TimelineTrack.h"

namespace Engine
{

// A sequence: tracks of clips, played by a TimelineDirector.
class TimelineAsset : public DataAsset
{
public:
    std::vector<std::unique_ptr<TimelineTrack>> tracks;

    // Where the last clip ends (0 without clips).
    double Duration() const;

    template <class T> T& AddTrack()
    {
        auto track = std::make_unique<T>();
        T& added = *track;
        tracks.push_back(std::move(track));
        return added;
    }

    static void Reflect(TypeBuilder<TimelineAsset>& type);
};

} // namespace Engine
