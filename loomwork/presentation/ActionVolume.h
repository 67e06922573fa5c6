#pragma once

#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Sets the master or a channel's volume (kept within 0 to 1), read against the invoker. Instant.
class ActionVolume : public IAction
{
    ENGINE_COMPONENT(ActionVolume, IAction)

public:
    enum class VolumeType : int32_t
    {
        Master = 0,
        Music = 1,
        Sound = 2,
        Voice = 3
    };

    VolumeType type = VolumeType::Music;
    Variables::NumberProperty volume{1.0F};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVolume>& type);
};

} // namespace Loomwork::Core
