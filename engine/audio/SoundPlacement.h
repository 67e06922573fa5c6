#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector3.h"

namespace Engine
{

struct ListenerPose;

// What a device source is told of one sound: its gain, pitch and place relative to the listener.
struct SoundPlacement
{
    float gain, pitch, x, y, z, referenceDistance, maxDistance;
    bool operator==(const SoundPlacement&) const = default;
};

// The placement of a sound at `position`: `spatialBlend` 0 is heard the same everywhere (at the
// listener), 1 is placed at the position (panned, fading with distance between minDistance and
// maxDistance), in between pulled towards the listener.
SoundPlacement PlaceSound(const ListenerPose& listener, const Vector3& position, float gain, float pitch,
                          float spatialBlend, float minDistance, float maxDistance);

// Sends the placement to the source, unless it already has it (every call takes the device's lock).
void SendPlacement(std::uint32_t source, const SoundPlacement& next, std::optional<SoundPlacement>& applied);

} // namespace Engine
