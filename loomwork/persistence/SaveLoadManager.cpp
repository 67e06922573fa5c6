/*
 * Moves state between the registered components and the provider's store. Initialize puts
 * components into `storage`; Save gathers their data into the cache, checks it, then writes
 * records and key list and commits. Load empties the cache, sorts the registrations and starts a
 * routine that resets each live component and hands it its record. A component destroyed in
 * between leaves its last state in the cache or in its registration. The active and loaded profile
 * numbers, with the two loading flags, decide whether a late registration is loaded at once and
 * whether a departing component's state is cached.
 */
#include "loomwork/persistence/SaveLoadManager.h"

#include "engine/log/Log.h"
#include "engine/records/Records.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/NonSerializableException.h"
#include "loomwork/persistence/SaveDestructionWatch.h"

#include <fmt/format.h>

#include <algorithm>

namespace Loomwork::Core
{

namespace
{

// The provider of a world whose content has no provider asset.
struct FallbackProvider
{
    std::unique_ptr<DataProviderDefault> provider;
};

} // namespace

void SaveLoadManager::InitializeOnLoad()
{
    Instance();
}

void SaveLoadManager::OnCreate()
{
    EnsureCreated();
}

void SaveLoadManager::EnsureCreated()
{
    // `savesData` doubles as the mark that setup has run. Public calls such as Initialize, Save
    // and Load come through here too, so they work before OnCreate, and the scene events are
    // connected just once.
    if (savesData)
        return;
    Engine::World& world = GetGameObject().GetWorld();
    Engine::SceneManager& scenes = world.GetSceneManager();
    // Its constructor connects to onSave, which is how Save gets the profile's date recorded.
    savesData = std::make_unique<SavesData>(*this);
    Engine::Scene* active = scenes.GetActiveScene();
    scenesData = std::make_shared<ScenesData>(active != nullptr ? active->GetName() : std::string());
    keysData = std::make_unique<KeysData>();
    // From here on the scene list follows every load and unload, so a save can store it without
    // asking the scene manager.
    scenes.sceneLoaded.Connect(*this,
                               [this](Engine::Scene* scene, Engine::LoadSceneMode mode)
                               {
                                   if (scene != nullptr)
                                       scenesData->Add(scene->GetName(), mode);
                               });
    scenes.sceneUnloaded.Connect(*this,
                                 [this](Engine::Scene* scene)
                                 {
                                     if (scene != nullptr)
                                         scenesData->Remove(scene->GetName());
                                 });
    SaveDestructionWatch* watch = world.GetSystem<SaveDestructionWatch>();
    if (watch == nullptr)
        watch = &world.AddSystem<SaveDestructionWatch>();
    watch->Watch(*this);
}

IDataProvider& SaveLoadManager::GetProvider()
{
    if (IDataProvider* provider = DatabaseGeneral::Load()->GetDataProvider())
        return *provider;
    std::unique_ptr<DataProviderDefault>& fallback =
        Engine::WorldServices::Current().Get<FallbackProvider>().provider;
    // The fallback is kept per world, so the warning is logged when it is made and not on each
    // later call.
    if (!fallback)
    {
        fallback = std::make_unique<DataProviderDefault>();
        Engine::Log::Warning(MSG_PROVIDER_MISSING);
    }
    return *fallback;
}

std::string SaveLoadManager::GetKeyName(int32_t profile, std::string_view key)
{
    // The number is padded to at least two digits: profile 3 with key "player" gives
    // "gamedata:03:player", while profile 120 gives "gamedata:120:player".
    return fmt::format("gamedata:{:02}:{}", profile, key);
}

void SaveLoadManager::Initialize(IGameSave& gameSave, int32_t priority, bool limitOnLoad)
{
    EnsureCreated();
    hasCache = true;
    const std::string name = gameSave.GetUniqueName();
    bool replaced = false;
    // Going backwards lets entries without a target be erased without shifting those still to be
    // visited.
    for (size_t i = storage.size(); i-- > 0;)
    {
        if (!storage[i].HasTarget())
        {
            storage.erase(storage.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (storage[i].uniqueName == name)
        {
            // The newcomer takes over the entry of the same name, so two live registrations do not
            // compete for one record.
            storage[i].Replace(&gameSave, priority);
            replaced = true;
            break;
        }
    }
    if (!replaced)
        storage.emplace_back(&gameSave, priority);

    if (limitOnLoad)
        return;
    // The cache comes before the store because it can hold state newer than the last written
    // record.
    if (const SaveData* cached = data.Find(name))
    {
        // The very object the component's earlier self left, not a re-read record.
        SaveData object = *cached;
        // The local handle shares ownership, so the object stays valid even if OnLoad changes the
        // cache.
        gameSave.OnLoad(object);
    }
    else if (IsProfileLoaded())
    {
        // There is no ResetData here, unlike in a full load: a component without a record keeps
        // the state it registered with.
        LoadItem(gameSave, ActiveProfile(), GetProvider());
    }
}

// The visitor gets the entry itself; what it calls may register components (moving the list), so
// it takes what it needs from the entry first.
template <class Visit> void SaveLoadManager::WalkRegistrationsFromTheEnd(Visit&& visit)
{
    // An index is used because a visit may grow the vector and invalidate iterators.
    for (size_t i = storage.size(); i-- > 0;)
    {
        // A visit may also shrink the list: if the visit at 4 leaves three entries, index 3 is
        // skipped and the walk goes on at 2.
        if (i >= storage.size())
            continue;
        if (!storage[i].HasTarget())
        {
            storage.erase(storage.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        visit(storage[i]);
    }
}

void SaveLoadManager::Save(int32_t profile)
{
    EnsureCreated();
    if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
        Engine::Log::Debug("Saving profile " + std::to_string(profile) + " (" +
                           std::to_string(storage.size()) + " saving components)");
    IDataProvider& provider = GetProvider();
    // The save notification writes the profile list first; a save that stops puts it back, so
    // nothing of that save reaches the store's next commit.
    const bool hadProfiles = provider.HasKey(SavesData::KEY);
    const std::string profilesBefore = hadProfiles ? provider.GetString(SavesData::KEY, "") : std::string();
    onSave.Invoke(profile);
    hasCache = true;
    // Runs after the onSave listeners, and the profile stays active even when the save stops
    // further down.
    SetCurrentProfile(profile);
    // The scene list goes into the cache under its own name, so the loop below writes it like any
    // component's record.
    if (DatabaseGeneral::Load()->saveScenes)
        data.Set(std::string(ScenesData::UNIQUE_NAME), scenesData->GetSaveData());

    try
    {
        WalkRegistrationsFromTheEnd(
            [this](Storage& entry)
            {
                // Copied before GetSaveData runs, since that call may register components and move
                // the entry.
                const std::string name = entry.uniqueName;
                SaveData object = entry.IsLive() ? entry.target->GetSaveData() : entry.finalData;
                // Empty data adds nothing, but an object already cached under this name stays and
                // is written.
                if (!object)
                    return;
                if (!object.IsSerializable())
                    throw NonSerializableException(object.TypeName());
                // The object is replaced under its name, so repeated saves keep the order of the
                // records.
                data.Set(name, std::move(object));
            });
        // What components left in the cache as they went is checked too, before anything is written.
        for (const auto& [name, object] : data)
        {
            if (!object.IsSerializable())
                throw NonSerializableException(object.TypeName());
        }
    }
    catch (const NonSerializableException&)
    {
        if (hadProfiles)
            provider.SetString(SavesData::KEY, profilesBefore);
        else
            provider.DeleteKey(SavesData::KEY);
        throw;
    }

    // One writer and one list of key texts serve every save: their memory is kept, so a save of
    // unchanged size allocates nothing for its texts.
    const std::string prefix = GetKeyName(profile, "");
    // Matches the key list to this save: after five records, a save of three drops the last two
    // keys, which would otherwise be listed again.
    savedKeys.resize(data.Size());
    size_t next = 0;
    for (const auto& [name, object] : data)
    {
        std::string& key = savedKeys[next++];
        key.assign(prefix).append(name);
        object.WriteRecord(recordWriter);
        // The text must be handed over within this turn, because the next WriteRecord clears the
        // shared writer.
        provider.SetString(key, recordWriter.Text());
    }
    // The key list is set before the commit, so it becomes durable together with the records it
    // names.
    keysData->Update(profile, savedKeys);
    // A failed commit is logged and not thrown, so callers of Save do not learn of it from the
    // call.
    if (!provider.Commit())
    {
        Engine::Log::Error(fmt::format("Saving profile {} failed: {}; its changes are kept for the next save",
                                       profile, provider.LastError()),
                           this);
    }
}

void SaveLoadManager::Load(int32_t profile, Callback callback)
{
    EnsureCreated();
    if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
        Engine::Log::Debug("Loading profile " + std::to_string(profile) + " (" +
                           std::to_string(storage.size()) + " saving components)");
    SetCurrentProfile(profile);
    // Set before the routine starts, so components destroyed while scenes change still pass the
    // test in OnDestroyIGameSave.
    State().isLoading = true;
    State().loadedProfile = profile;
    // Otherwise objects of the previous profile would be handed to components that register again
    // and be written by the next save.
    data.Clear();
    hasCache = true;
    // The highest priority goes first because the walk starts from the end: 50, 10, 80 becomes 80,
    // 50, 10, and 10 is loaded first. Equal priorities keep their list order, so the later of them
    // is loaded first.
    std::stable_sort(storage.begin(), storage.end(),
                     [](const Storage& a, const Storage& b) { return a.priority > b.priority; });
    StartRoutine(LoadRoutine(profile, std::move(callback)));
}

// The callback is taken by value because the routine can outlive the call to Load that started it.
Engine::Routine SaveLoadManager::LoadRoutine(int32_t profile, Callback callback)
{
    {
        const std::string key = GetKeyName(profile, ScenesData::UNIQUE_NAME);
        const std::string text = GetProvider().GetString(key, "");
        // A profile saved without its scenes (or before scene saving was on) leaves the open scenes
        // as they are.
        if (DatabaseGeneral::Load()->saveScenes && !text.empty())
        {
            ScenesData record;
            Engine::RecordReadResult result = Engine::Records::Read(text, record);
            if (result)
            {
                // The walk over the registrations comes after this step, so components registered
                // by the opened scenes take part in it. During a first load the profile does not
                // count as loaded yet, so Initialize leaves them to that walk unless the cache has
                // their data.
                Engine::Routine scenes = scenesData->OnLoad(std::move(record));
                co_yield std::move(scenes);
            }
            else
            {
                Engine::Log::Warning(
                    fmt::format("Save record {} is skipped: {}; the open scenes stay as they are", key,
                                result.error),
                    this);
            }
        }
    }

    IDataProvider& provider = GetProvider();
    WalkRegistrationsFromTheEnd(
        [this, profile, &provider](Storage& entry)
        {
            if (!entry.IsLive())
                return;
            // Taken out of the entry first, since ResetData or OnLoad may register components and
            // move the list.
            IGameSave* target = entry.target;
            // Resetting first means a component with no record, or an unreadable one, does not
            // carry state over from the profile before.
            target->ResetData();
            LoadItem(*target, profile, provider);
        });
    // The flags change before the callback and onLoad, so components registered from either are
    // loaded at once by Initialize.
    State().isLoading = false;
    State().isProfileLoaded = true;
    if (callback)
        callback();
    onLoad.Invoke(profile);
}

void SaveLoadManager::LoadItem(IGameSave& gameSave, int32_t profile, IDataProvider& provider)
{
    const std::string key = GetKeyName(profile, gameSave.GetUniqueName());
    const std::string text = provider.GetString(key, "");
    // Empty text counts as no record and is passed over without a warning, as for a component
    // added since the profile was saved.
    if (text.empty())
        return;
    Engine::RecordReadResult result;
    // The component names the type to read, so the record text need not say what it holds.
    SaveData object = SaveData::FromRecord(text, gameSave.GetSaveDataType(), result);
    if (!object)
    {
        Engine::Log::Warning(fmt::format("Save record {} is skipped: {}; the component keeps its reset state",
                                         key, result.error));
        return;
    }
    gameSave.OnLoad(object);
}

void SaveLoadManager::LoadLast(Callback callback)
{
    EnsureCreated();
    const int32_t profile = savesData->GetLastSave();
    // Profile 0 is a valid result; only the -1 of an empty or undated list is turned away.
    if (profile >= 0)
        Load(profile, std::move(callback));
}

void SaveLoadManager::DeleteProfile(int32_t profile)
{
    EnsureCreated();
    keysData->Delete(profile);
    savesData->Remove(profile);
    // The cache belongs to the active profile, so deleting another one leaves it alone.
    if (profile == ActiveProfile())
    {
        data.Clear();
        // Live registrations stay: long-lived managers register once per run, and dropping them
        // would leave their progress unsaved for the rest of it. Only what is gone is forgotten, so
        // no stale record of it is written again.
        std::erase_if(storage, [](const Storage& entry) { return !entry.IsLive(); });
    }
}

void SaveLoadManager::SetCurrentProfile(int32_t profile)
{
    const int32_t old = ActiveProfile();
    // Stored before the event, so listeners that ask for the active profile get the new one;
    // choosing the same profile again raises no event.
    State().activeProfile = profile;
    if (old != profile)
        eventOnChangeProfile.Invoke(old, profile);
}

int32_t SaveLoadManager::GetSavesCount()
{
    EnsureCreated();
    return savesData->GetSavesCount();
}

std::optional<SavesData::Profile> SaveLoadManager::GetProfileInfo(int32_t profile)
{
    EnsureCreated();
    return savesData->GetProfileInfo(profile);
}

void SaveLoadManager::OnDestroyIGameSave(IGameSave* gameSave)
{
    if (gameSave == nullptr || IsApplicationExiting() || !hasCache)
        return;
    // Outside a load, state is kept only while the loaded profile is also the active one. With
    // profile 1 loaded and 2 made active, a departing component is not cached.
    if (!IsLoading() && !(IsProfileLoaded() && ActiveProfile() == LoadedProfile()))
        return;
    const std::string name = gameSave->GetUniqueName();
    SaveData object = gameSave->GetSaveData();
    // Empty data removes the older entry, so a component registering again does not get outdated
    // state.
    if (object)
        data.Set(name, std::move(object));
    else
        data.Erase(name);
}

void SaveLoadManager::OnGameSaveDestroyed(IGameSave& gameSave)
{
    for (Storage& entry : storage)
    {
        // Matching by address leaves alone an entry that a newer component has taken over. The
        // flag keeps the first captured state if the call is repeated.
        if (entry.target == &gameSave && !entry.destroyed)
        {
            entry.destroyed = true;
            entry.finalData = gameSave.GetSaveData();
        }
    }
}

void SaveLoadManager::OnApplicationPause(bool paused)
{
    // Only entering the pause saves, not resuming. Save also makes profile 0 the active one.
    if (paused)
        Save(0);
}

void SaveLoadManager::OnApplicationQuit()
{
    Singleton::OnApplicationQuit();
    Save(0);
}

void SaveLoadManager::Reflect(Engine::TypeBuilder<SaveLoadManager>& type)
{
    type.Name("Loomwork.Core.SaveLoadManager");
}

} // namespace Loomwork::Core
