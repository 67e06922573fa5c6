#pragma once

#include <map>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/Singleton.h"

namespace Loomwork::Core
{

// The only way game code changes the time scale: each layer (the hit pause owns 80, the
// inventory windows 200) holds its own value, instant or easing smoothly towards a target, and the
// slowest layer wins. Layers are never removed; a layer set back to 1 keeps contributing 1. The
// fixed physics step follows the scale (and at scale 0 no physics step is taken).
class TimeManager : public Singleton<TimeManager>
{
    ENGINE_COMPONENT(TimeManager, Singleton<TimeManager>)

public:
    static constexpr int LAYER_DEFAULT = 0;
    // Held at 0 by a debug pause (ActionDebugPause, ActionDebugBreak).
    static constexpr int LAYER_DEBUG_PAUSE = 1000;
    static constexpr float PHYSICS_TIMESTEP = 0.02f;

    struct TimeData
    {
        float to = 1.0f;
        float from = 1.0f;
        float duration = 0.0f;
        float startTime = 0.0f;

        // The layer's value at game time `now`: `to` for an instant entry, else the smooth step
        // from `from` to `to` over the duration.
        float Value(double now) const;

        static void Reflect(Engine::TypeBuilder<TimeData>& type);
    };

    std::map<int, TimeData> timeScales;
    // Game time until which a smooth change is in progress.
    float iterateTime = 0.0f;

    // Negative and non-finite scales are refused with a warning.
    void SetTimeScale(float timeScale, int layer = LAYER_DEFAULT);
    // A duration of 0 or less is an instant change.
    void SetSmoothTimeScale(float timeScale, float duration, int layer = LAYER_DEFAULT);

    // The combined value of every layer now: 1 without layers.
    float CurrentScale() const;

    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<TimeManager>& type);

private:
    void RecalculateTimeScale();

    // A smooth change has run since the last settling pass: once game time has passed
    // `iterateTime`, one more pass lands every layer exactly on its target.
    bool settlePending = false;
};

} // namespace Loomwork::Core
