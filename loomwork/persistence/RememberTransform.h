#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/persistence/RememberBase.h"

namespace Loomwork::Core
{

// Makes its object's placement survive a restart: world position, world rotation and local scale,
// each restored only when its flag is set.
class RememberTransform : public RememberBase
{
    ENGINE_COMPONENT(RememberTransform, RememberBase)

public:
    struct Memory
    {
        Engine::Vector3 position;                // world
        Engine::Quaternion rotation;             // world
        Engine::Vector3 scale{1.0f, 1.0f, 1.0f}; // local

        static void Reflect(Engine::TypeBuilder<Memory>& type);
    };

    bool rememberPosition = true;
    bool rememberRotation = true;
    bool rememberScale = true;

    const Engine::TypeInfo& GetSaveDataType() const override { return Engine::TypeOf<Memory>(); }
    SaveData GetSaveData() override;
    void ResetData() override {}
    void OnLoad(const SaveData& data) override;

    static void Reflect(Engine::TypeBuilder<RememberTransform>& type);
};

} // namespace Loomwork::Core
