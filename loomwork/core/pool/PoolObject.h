#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace Loomwork::Pool
{

// Sits on a pooled template and on each of its copies. An activated copy returns itself to the
// pool (deactivates its own object) after `duration` seconds of game time, unless it is
// deactivated earlier.
class PoolObject : public Engine::Component
{
    ENGINE_COMPONENT(PoolObject, Engine::Component)

public:
    static constexpr int INIT_COUNT = 20;
    static constexpr float DURATION = 10.0f;

    // Copies made when the pool is built.
    std::int32_t initCount = INIT_COUNT;
    // Lifetime of an activated copy, in seconds of game time.
    float duration = DURATION;

    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(Engine::TypeBuilder<PoolObject>& type);

private:
    Engine::RoutineHandle disableRoutine;
};

} // namespace Loomwork::Pool
