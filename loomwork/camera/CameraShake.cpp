/*
 * Turns smooth noise into a per-frame offset for the camera, with separate weights for fading and
 * for position and rotation. Update yields the raw offset and steps the noise time, while
 * GetEasing and the two influence getters only report factors; Update applies none of them itself.
 * Progress is measured in game time from startTime, so a shake needs no ticking to complete.
 */
#include "loomwork/camera/CameraShake.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace Loomwork::Camera
{

// Three random seeds give each axis its own noise track, so the axes do not move in step and
// separate shakes differ.
CameraShake::CameraShake(float durationSeconds, float roughnessValue, float magnitudeValue, bool position,
                         bool rotation, Engine::Transform* originTransform, float radiusMetres)
    : shakePosition(position), shakeRotation(rotation), magnitude(magnitudeValue), roughness(roughnessValue),
      seed(Engine::Random::Range(SEED_MIN, SEED_MAX), Engine::Random::Range(SEED_MIN, SEED_MAX),
           Engine::Random::Range(SEED_MIN, SEED_MAX)),
      startTime(static_cast<float>(Engine::Time::GameTime())), duration(durationSeconds)
{
    // The radius is stored only along with an origin; without one, Update applies full strength at
    // any distance.
    if (originTransform != nullptr)
    {
        origin = Engine::Ref<Engine::Transform>(originTransform);
        radius = radiusMetres;
    }
}

// Copying first keeps the seed and the noise time, so the motion continues from where the other
// shake was and only the clock restarts.
CameraShake::CameraShake(float durationSeconds, const CameraShake& other) : CameraShake(other)
{
    startTime = static_cast<float>(Engine::Time::GameTime());
    duration = durationSeconds;
}

Engine::Vector3 CameraShake::Update(const Engine::Transform& camera)
{
    // Sampled before the noise time moves on. Each call advances that time, so a second call in
    // one frame would make the shake run faster.
    const Engine::Vector3 noise(Engine::Mathf::PerlinNoise(perlinSpeed, seed.x),
                                Engine::Mathf::PerlinNoise(perlinSpeed, seed.y),
                                Engine::Mathf::PerlinNoise(perlinSpeed, seed.z));
    perlinSpeed += Engine::Time::DeltaTime() * roughness;

    float attenuation = 1.0f;
    if (const Engine::Transform* source = origin.Get())
    {
        // At 3 metres from the origin with a radius of 12, reach is 0.25 and 0.75 of the strength
        // remains; at 12 metres or more nothing does.
        const float distance = Engine::Vector3::Distance(source->GetPosition(), camera.GetPosition());
        // A zero radius reaches nowhere but the origin itself.
        const float reach =
            radius > 0.0f ? Engine::Mathf::Clamp01(distance / radius) : (distance > 0.0f ? 1.0f : 0.0f);
        attenuation = 1.0f - reach;
    }
    // Subtracting a half lets the noise push both ways: with magnitude 2 and no attenuation, a
    // sample of 0.8 gives 0.6 and one of 0.2 gives -0.6.
    return (noise - Engine::Vector3(0.5f, 0.5f, 0.5f)) * (attenuation * magnitude);
}

float CameraShake::EASING(float progress)
{
    // The clamp covers progress outside 0 to 1. A progress of 0.25 gives a smooth step of about
    // 0.16, so a weight of about 0.84.
    return 1.0f - Engine::Mathf::SmoothStep(0.0f, 1.0f, Engine::Mathf::Clamp01(progress));
}

float CameraShake::GetNormalizedProgress() const
{
    // The result of 1 also makes IsComplete true and GetEasing 0 for such a shake.
    if (duration <= 0.0f)
        return 1.0f;
    const float elapsed = static_cast<float>(Engine::Time::GameTime()) - startTime;
    return Engine::Mathf::Clamp01(elapsed / duration);
}

Engine::Vector3 CameraShake::GetInfluencePosition() const
{
    return shakePosition ? Engine::Vector3(1.0f, 1.0f, 1.0f) * COEF_SHAKE_POSITION : Engine::Vector3::Zero();
}

Engine::Vector3 CameraShake::GetInfluenceRotation() const
{
    return shakeRotation ? Engine::Vector3(1.0f, 1.0f, 1.0f) : Engine::Vector3::Zero();
}

void CameraShake::Reflect(Engine::TypeBuilder<CameraShake>& type)
{
    type.Name("Loomwork.Camera.CameraShake")
        .Field("shakePosition", &CameraShake::shakePosition)
        .Field("shakeRotation", &CameraShake::shakeRotation)
        .Field("magnitude", &CameraShake::magnitude)
        .Field("roughness", &CameraShake::roughness)
        .Field("seed", &CameraShake::seed)
        .Field("perlinSpeed", &CameraShake::perlinSpeed)
        .Field("startTime", &CameraShake::startTime)
        .Field("duration", &CameraShake::duration)
        .Field("origin", &CameraShake::origin)
        .Field("radius", &CameraShake::radius);
}

} // namespace Loomwork::Camera
