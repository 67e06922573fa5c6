#pragma once

namespace Engine
{

// Enters the timeline's asset, track, clip and director types in the registry so content can
// name them. Safe to call more than once.
void RegisterTimelineTypes();

} // namespace Engine
