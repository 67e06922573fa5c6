#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/TimelineClip.h"

namespace Engine
{

class ComponentType;

// A row of clips, bound by the director to one object (usually a component of the type the track
// is made for). Track types say what a new clip on them starts as.
class TimelineTrack
{
public:
    virtual ~TimelineTrack() = default;

    std::string name;
    bool muted = false;
    std::vector<TimelineClip> clips;

    // The component type the track is meant to be bound to; nullptr for any object.
    virtual const ComponentType* BindingType() const { return nullptr; }

    // Appends a clip at `start` with the track's defaults for a new clip.
    TimelineClip& CreateClip(double start = 0.0);

    static void Reflect(TypeBuilder<TimelineTrack>& type);

protected:
    virtual std::string DefaultClipName() const { return "Clip"; }
    virtual double DefaultClipDuration() const { return 1.0; }
    virtual std::unique_ptr<PlayableAsset> CreateClipAsset() const { return nullptr; }
};

} // namespace Engine
