#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/ui/StandaloneInputModule.h"

namespace Loomwork::Core
{

// The framework's UI input module: the engine's standard one, installed by EventSystemManager,
// whose last raycast per pointer answers "what is under pointer N" (GameObjectUnderPointer, with
// pointer -1, the left mouse button, when none is given).
class LoomworkStandaloneInputModule : public Engine::StandaloneInputModule
{
    ENGINE_COMPONENT(LoomworkStandaloneInputModule, Engine::StandaloneInputModule)

public:
    static void Reflect(Engine::TypeBuilder<LoomworkStandaloneInputModule>& type)
    {
        type.Name("Loomwork.Core.LoomworkStandaloneInputModule").Base<Engine::StandaloneInputModule>();
    }
};

} // namespace Loomwork::Core
