#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/persistence/RememberBase.h"

namespace Loomwork::Core
{

// Makes its object's presence survive a restart: whether it was active, inactive or destroyed.
// A destroyed object's last state stays with the save manager, so the next save records it and a
// later load destroys the object again.
class RememberActive : public RememberBase
{
    ENGINE_COMPONENT(RememberActive, RememberBase)

public:
    enum class State : int32_t
    {
        Active = 0,
        Inactive = 1,
        Destroyed = 2
    };

    struct Memory
    {
        State state = State::Active;

        static void Reflect(Engine::TypeBuilder<Memory>& type);
    };

    // The object's own active flag when the component was created; what a reset restores.
    bool defaultState = true;
    State state = State::Active;

    const Engine::TypeInfo& GetSaveDataType() const override { return Engine::TypeOf<Memory>(); }
    SaveData GetSaveData() override;
    void ResetData() override;
    void OnLoad(const SaveData& data) override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<RememberActive>& type);

private:
    void FollowActiveFlag();
};

} // namespace Loomwork::Core
