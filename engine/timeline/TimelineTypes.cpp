/*
 * Registers the timeline's types, with the abstract PlayableAsset and the clip struct among them,
 * in one call.
 */
#include "engine/timeline/TimelineTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"

namespace Engine
{

void RegisterTimelineTypes()
{
    RegisterTypes<PlayableAsset, TimelineClip, TimelineTrack, TimelineAsset, TimelineDirector>();
}

} // namespace Engine
