#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Camera
{

// Noise added on top of the camera's pose: a burst with a duration that fades along EASING, or an
// endless one (duration 0 while it is the controller's sustained shake). With an origin the shake
// weakens with the camera's distance from it and vanishes at `radius`.
class CameraShake
{
public:
    static constexpr float COEF_SHAKE_POSITION = 1.0f;
    static constexpr float COEF_SHAKE_ROTATION = 25.0f;
    static constexpr float SEED_MIN = 0.0f;
    static constexpr float SEED_MAX = 1000.0f;

    bool shakePosition = true;
    bool shakeRotation = true;
    float magnitude = 0.0f;
    float roughness = 0.0f;
    Engine::Vector3 seed;
    // The noise time; advances by delta time × roughness.
    float perlinSpeed = 0.0f;
    float startTime = 0.0f; // game seconds
    float duration = 0.0f;  // seconds
    Engine::Ref<Engine::Transform> origin;
    float radius = 0.0f; // metres

    CameraShake() = default;
    CameraShake(float durationSeconds, float roughnessValue, float magnitudeValue, bool position,
                bool rotation, Engine::Transform* originTransform, float radiusMetres);
    // The same shake restarted now with a new duration (a sustained shake fading out).
    CameraShake(float durationSeconds, const CameraShake& other);

    // The noise this frame, already scaled by magnitude and the distance attenuation.
    Engine::Vector3 Update(const Engine::Transform& camera);

    // The ease-in-out weight from 1 at the start to 0 at the end.
    static float EASING(float progress);
    float GetEasing() const { return EASING(GetNormalizedProgress()); }
    // A duration of zero or less counts as already complete rather than dividing by it.
    float GetNormalizedProgress() const;
    bool IsComplete() const { return GetNormalizedProgress() >= 1.0f; }
    Engine::Vector3 GetInfluencePosition() const;
    Engine::Vector3 GetInfluenceRotation() const;

    static void Reflect(Engine::TypeBuilder<CameraShake>& type);
};

} // namespace Loomwork::Camera
