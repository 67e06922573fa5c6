/*
 * Combines the time scale layers into the one scale and physics step given to the engine. An
 * instant change is applied at once, while a smooth one only records its entry and leaves the work
 * to OnFrame, which recalculates until the latest end time and once more after it.
 */
#include "loomwork/core/services/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

namespace
{

bool IsValidScale(float timeScale)
{
    if (std::isfinite(timeScale) && timeScale >= 0.0f)
        return true;
    Engine::Log::Warning("A time scale must be a finite number of zero or more; the change is ignored");
    return false;
}

} // namespace

float TimeManager::TimeData::Value(double now) const
{
    // An instant entry has no duration to divide by. Otherwise, easing from 1 to 0 over 2 seconds
    // from time 10 gives progress 0.5 and value 0.5 at time 11.
    if (Engine::Mathf::Approximately(duration, 0.0f))
        return to;
    const double progress = (now - static_cast<double>(startTime)) / static_cast<double>(duration);
    return Engine::Mathf::SmoothStep(from, to, static_cast<float>(progress));
}

void TimeManager::SetTimeScale(float timeScale, int layer)
{
    if (!IsValidScale(timeScale))
        return;
    TimeData& entry = timeScales[layer];
    entry.duration = 0.0f;
    entry.to = timeScale;
    entry.from = 1.0f;
    RecalculateTimeScale();
}

void TimeManager::SetSmoothTimeScale(float timeScale, float duration, int layer)
{
    if (!IsValidScale(timeScale))
        return;
    // Written as a negation so that a NaN duration also becomes an instant change.
    if (!(duration > 0.0f))
    {
        SetTimeScale(timeScale, layer);
        return;
    }
    const double now = Engine::Time::GameTime();
    // The maximum keeps a longer change on another layer running when a shorter one starts.
    iterateTime = std::max(iterateTime, static_cast<float>(now + static_cast<double>(duration)));

    auto existing = timeScales.find(layer);
    TimeData entry;
    // Starts from the layer's value at this moment, so interrupting a change halfway causes no
    // jump; a new layer starts from 1.
    entry.from = existing != timeScales.end() ? existing->second.Value(now) : 1.0f;
    entry.to = timeScale;
    entry.duration = duration;
    entry.startTime = static_cast<float>(now);
    timeScales[layer] = entry;
    settlePending = true;
}

float TimeManager::CurrentScale() const
{
    if (timeScales.empty())
        return 1.0f;
    const double now = Engine::Time::GameTime();
    // Also the ceiling of the result: a single layer at 120 gives 99.
    float scale = 99.0f;
    for (const auto& [layer, entry] : timeScales)
        scale = std::min(scale, entry.Value(now));
    return scale;
}

void TimeManager::OnFrame()
{
    if (Engine::Time::GameTime() <= static_cast<double>(iterateTime))
    {
        RecalculateTimeScale();
    }
    else if (settlePending)
    {
        // Frames seldom fall exactly on the end time. With an end at 2.0 and frames at 1.99 and
        // 2.01, the first is still short of the target and this pass finishes the change.
        settlePending = false;
        RecalculateTimeScale();
    }
}

void TimeManager::RecalculateTimeScale()
{
    const float scale = CurrentScale();
    Engine::Time::SetTimeScale(scale);
    // At scale 0.5 the step becomes 0.01 game seconds, so the number of physics steps per real
    // second stays the same.
    Engine::Time::SetFixedDeltaTime(scale * PHYSICS_TIMESTEP);
}

void TimeManager::TimeData::Reflect(Engine::TypeBuilder<TimeData>& type)
{
    type.Name("Loomwork.Core.TimeManager.TimeData")
        .Field("to", &TimeData::to)
        .Field("from", &TimeData::from)
        .Field("duration", &TimeData::duration)
        .Field("startTime", &TimeData::startTime);
}

void TimeManager::Reflect(Engine::TypeBuilder<TimeManager>& type)
{
    type.Name("Loomwork.Core.TimeManager");
}

} // namespace Loomwork::Core
