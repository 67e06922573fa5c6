#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/GlobalID.h"
#include "loomwork/persistence/IGameSave.h"

namespace Loomwork::Core
{

// A saving component keyed by its object's stable identifier: it registers with the save manager
// when its object first runs and hands its last state over when it is destroyed during play, so a
// save after that still writes it.
class RememberBase : public GlobalID, public IGameSave
{
    ENGINE_COMPONENT(RememberBase, GlobalID)

public:
    static constexpr int32_t PRIORITY = 50;

    // Set once the object was destroyed during play: records loaded from then on are ignored.
    bool isDestroyed = false;

    std::string GetUniqueName() const override { return gid; }

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<RememberBase>& type);

protected:
    RememberBase() = default;

    // Not while the application quits: then nothing is handed over or recorded.
    bool IsPlaying() const;
};

} // namespace Loomwork::Core
