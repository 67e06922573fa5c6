#include "engine/audio/SoundPlacement.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/ListenerPose.h"

namespace Engine
{

SoundPlacement PlaceSound(const ListenerPose& listener, const Vector3& position, float gain, float pitch,
                          float spatialBlend, float minDistance, float maxDistance)
{
    const float blend = std::clamp(spatialBlend, 0.0F, 1.0F);
    // Relative to the listener, pulled towards it by the blend: a half-blended sound is panned
    // and fades with distance only half as much. The listener's frame is left-handed (z
    // forward); OpenAL's looks down -z.
    const Vector3 local = blend > 0.0F ? listener.ToLocal(position) * blend : Vector3{};
    return {gain,
            pitch,
            local.x,
            local.y,
            -local.z,
            std::max(0.0F, minDistance),
            std::max(minDistance, maxDistance)};
}

void SendPlacement(std::uint32_t source, const SoundPlacement& next, std::optional<SoundPlacement>& applied)
{
    if (applied && *applied == next)
        return;
    alSourcef(source, AL_GAIN, next.gain);
    alSourcef(source, AL_PITCH, next.pitch);
    alSource3f(source, AL_POSITION, next.x, next.y, next.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, next.referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, next.maxDistance);
    applied = next;
}

} // namespace Engine
