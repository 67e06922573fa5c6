#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "loomwork/persistence/SaveData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Core
{

// The open scenes, saved with a profile (when the general settings say so) under "scenes-data" and
// opened again by a load. It is not registered like a component: the manager keeps it up to date
// from the scene notifications and adds it to every save itself.
class ScenesData : public std::enable_shared_from_this<ScenesData>
{
public:
    static constexpr std::string_view UNIQUE_NAME = "scenes-data";

    std::string mainScene;
    std::vector<std::string> additiveScenes;

    ScenesData() = default;
    explicit ScenesData(std::string activeScene) : mainScene(std::move(activeScene)) {}

    // A scene loaded in replacing mode becomes the main scene; an additive one is appended.
    void Add(std::string_view name, Engine::LoadSceneMode mode);
    void Remove(std::string_view name);

    std::string GetUniqueName() const { return std::string(UNIQUE_NAME); }
    const Engine::TypeInfo& GetSaveDataType() const { return Engine::TypeOf<ScenesData>(); }
    // This very object (it must be owned by a shared pointer).
    SaveData GetSaveData() { return SaveData::Share(shared_from_this()); }
    // The active scene as the main one, no additive scenes.
    void ResetData();
    // Opens the record's main scene in place of every open scene, waits a frame, then adds each of
    // its additive scenes with a frame after each, and takes the record's scene lists over.
    Engine::Routine OnLoad(ScenesData record);

    static void Reflect(Engine::TypeBuilder<ScenesData>& type);
};

} // namespace Loomwork::Core
