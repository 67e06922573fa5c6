#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Loomwork::Core
{

// Gives a scene object a persistent identifier, a random GUID text made once and kept from then
// on; saving components key their records by it. Subclasses that override OnCreated or
// OnApplicationQuit call these first.
class GlobalID : public Engine::Component
{
    ENGINE_COMPONENT(GlobalID, Engine::Component)

public:
    static constexpr int GUID_LENGTH = 16;

    std::string gid;
    bool exitingApplication = false;

    // Made on first need when creation has not run yet (an object that was never active).
    const std::string& GetID();

    void OnCreated() override;
    void OnApplicationQuit() override;

    // A new random GUID in the 36-character hyphenated lower-case form. Drawn from a stream of its
    // own, seeded from the system's entropy rather than the game's seeded random numbers: two runs
    // with the same seed must not hand out the same identifiers (their save records would collide)
    // and identifiers must not shift the game's random sequence.
    static std::string NewGuid();

    static void Reflect(Engine::TypeBuilder<GlobalID>& type);
};

} // namespace Loomwork::Core
