#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventHook.h"
#include "engine/reflection/JsonWriter.h"
#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/services/WorldServices.h"
#include "loomwork/core/services/Singleton.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/persistence/KeysData.h"
#include "loomwork/persistence/SaveDataCache.h"
#include "loomwork/persistence/SavesData.h"
#include "loomwork/persistence/ScenesData.h"
#include "loomwork/persistence/Storage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Core
{

class IDataProvider;

// Registers every saving component, writes their records for a numbered profile and loads them
// back in priority order. Records live in the data provider's store under
// "gamedata:{profile:02}:{unique name}", beside the list of saved profiles and each profile's key
// list. One save is one commit of the store, so a crash in the middle of it leaves the previous
// save whole. The game uses profile 0, saved whenever the application is paused or quits.
class SaveLoadManager : public Singleton<SaveLoadManager>
{
    ENGINE_COMPONENT(SaveLoadManager, Singleton<SaveLoadManager>)

public:
    using ProfileEvent = Engine::EventHook<int32_t, int32_t>; // old profile, new profile
    using Callback = std::function<void()>;

    static constexpr int32_t DEFAULT_PRIORITY = 50;

    static constexpr std::string_view MSG_PROVIDER_MISSING =
        "Save provider Loomwork/provider.loomwork.default could not be loaded; the preference store is "
        "used directly";

    // Made when the application starts, before the first scene's objects exist.
    static void InitializeOnLoad();

    // Class-wide state (each world has its own).
    static bool IsLoading() { return State().isLoading; }
    static bool IsProfileLoaded() { return State().isProfileLoaded; }
    static int32_t ActiveProfile() { return State().activeProfile; }
    static int32_t LoadedProfile() { return State().loadedProfile; }

    // Registers a component (from its creation hook). When a profile is already loaded it gets its
    // state at once, unless `limitOnLoad` leaves it to full loads.
    void Initialize(IGameSave& gameSave, int32_t priority = DEFAULT_PRIORITY, bool limitOnLoad = false);
    // Writes every record of the profile and commits them in one transaction. Throws
    // NonSerializableException, before anything is written, for save data that cannot be written.
    void Save(int32_t profile);
    // Resets and loads every registered component, lowest priority first; the callback runs when
    // it is done. Without scene saving it is done before Load returns.
    void Load(int32_t profile, Callback callback = {});
    // Loads the profile saved most recently; nothing (and no callback) when none was.
    void LoadLast(Callback callback = {});
    void DeleteProfile(int32_t profile);
    void SetCurrentProfile(int32_t profile);
    int32_t GetCurrentProfile() const { return ActiveProfile(); }
    int32_t GetSavesCount();
    std::optional<SavesData::Profile> GetProfileInfo(int32_t profile);
    // Called by a saving component being destroyed (not while the application quits): keeps its
    // last state in the cache, so a save still writes it and a re-registration gets it back.
    void OnDestroyIGameSave(IGameSave* gameSave);

    // "gamedata:{profile:02}:{key}".
    static std::string GetKeyName(int32_t profile, std::string_view key);
    // The general settings' provider, or the default one when its asset is missing.
    static IDataProvider& GetProvider();

    Engine::Event<int32_t> onSave;
    Engine::Event<int32_t> onLoad;
    ProfileEvent eventOnChangeProfile;

    // The watch on destruction calls this after a registered component's own destruction steps.
    void OnGameSaveDestroyed(IGameSave& gameSave);

    const std::vector<Storage>& GetStorage() const { return storage; }
    const SaveDataCache& GetCache() const { return data; }
    ScenesData& GetScenesData() { return *scenesData; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Reflect(Engine::TypeBuilder<SaveLoadManager>& type);

protected:
    void OnCreate() override;

private:
    void EnsureCreated();
    void LoadItem(IGameSave& gameSave, int32_t profile, IDataProvider& provider);
    Engine::Routine LoadRoutine(int32_t profile, Callback callback);
    // Walks the registrations from the last to the first (after a load's sort: the lowest priority
    // first), dropping those without a target on the way.
    template <class Visit> void WalkRegistrationsFromTheEnd(Visit&& visit);

    std::unique_ptr<SavesData> savesData;
    std::shared_ptr<ScenesData> scenesData;
    std::unique_ptr<KeysData> keysData;
    std::vector<Storage> storage;
    SaveDataCache data;
    bool hasCache = false;
    Engine::JsonWriter recordWriter;
    std::vector<std::string> savedKeys;

    struct ClassState
    {
        bool isLoading = false;
        bool isProfileLoaded = false;
        int32_t activeProfile = 0;
        int32_t loadedProfile = 0;
    };
    static ClassState& State() { return Engine::WorldServices::Current().Get<ClassState>(); }
};

} // namespace Loomwork::Core
