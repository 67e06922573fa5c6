/*
 * Supplies the shared ground for the persistence tests: a saving component whose state is one
 * number and one note, and a fixture that starts the save manager in a fresh world. The fixture
 * makes counters with their settings in place, and each counter registers itself on creation and
 * reports its destruction. Counters made through the fixture write their resets and loads to one
 * common journal, which lets tests check the order across components. The provider has to be set
 * before the manager is fetched, and a test that rebuilds the world must run that start-up again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{

// The field names and their order appear in the stored text, for example {"value":5,"note":""},
// which tests compare character by character. Changing either breaks those tests.
struct CounterRecord
{
    int32_t value = 0;
    std::string note;
    static void Reflect(Engine::TypeBuilder<CounterRecord>& type)
    {
        type.Name("Tests.Saves.CounterRecord")
            .Field("value", &CounterRecord::value)
            .Field("note", &CounterRecord::note);
    }
};

// Has no Reflect declaration, so it cannot be written.
struct UnmarkedRecord
{
    int32_t value = 0;
};

// A saving component with a number and a note. Its settings are set before it is created (the
// helper below makes it on an inactive object), as content would.
class SavedCounter : public Engine::Component, public IGameSave
{
    ENGINE_COMPONENT(SavedCounter, Engine::Component)

public:
    std::string uniqueName = "counter";
    int32_t priority = SaveLoadManager::DEFAULT_PRIORITY;
    bool limitOnLoad = false;
    bool unmarked = false;
    // Stays null for a counter made without the fixture's helper; resets and loads are then simply
    // not noted.
    std::vector<std::string>* journal = nullptr;

    int32_t value = 0;
    std::string note;
    SaveData lastLoaded;

    std::string GetUniqueName() const override { return uniqueName; }
    const Engine::TypeInfo& GetSaveDataType() const override { return Engine::TypeOf<CounterRecord>(); }
    SaveData GetSaveData() override
    {
        if (unmarked)
            return SaveData::Make(UnmarkedRecord{value});
        return SaveData::Make(CounterRecord{value, note});
    }
    void ResetData() override
    {
        value = 0;
        note.clear();
        Write("reset " + uniqueName);
    }
    void OnLoad(const SaveData& data) override
    {
        // Data of another type gives null here, and the counter keeps the state it had.
        if (const auto* record = data.As<CounterRecord>())
        {
            value = record->value;
            note = record->note;
            lastLoaded = data;
            Write("load " + uniqueName);
        }
    }

    // The name, priority and limit are used at this moment, so changing priority or limitOnLoad
    // later does not reach the manager.
    void OnCreated() override { SaveLoadManager::Instance()->Initialize(*this, priority, limitOnLoad); }
    void OnDestroyed() override
    {
        // Told before the note changes, so the manager can still take the live state. During
        // application exit the manager is not called at all.
        if (!SaveLoadManager::IsApplicationExiting())
            SaveLoadManager::Instance()->OnDestroyIGameSave(this);
        // Its last destruction step: what a save writes for it from now on.
        note = "destroyed";
    }

private:
    void Write(std::string line)
    {
        if (journal != nullptr)
            journal->push_back(std::move(line));
    }
};

class SaveFixture : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        StartSaves();
    }

    void StartSaves()
    {
        RegisterPersistenceTypes();
        // With scene saving off, a load finishes inside Load, so tests can check its result
        // without stepping frames.
        DatabaseGeneral::Load()->saveScenes = false;
        DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        manager = SaveLoadManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // A counter made as content makes it: settings first, then created.
    SavedCounter* AddCounter(const std::string& name, int32_t value = 0, int32_t priority = 50,
                             bool limitOnLoad = false, Engine::GameObject* object = nullptr)
    {
        if (object == nullptr)
            object = Create(name);
        // An inactive object holds back OnCreated until SetActive(true) below. On an active one
        // the counter would register at once as "counter" with default settings.
        object->SetActive(false);
        auto* counter = object->AddComponent<SavedCounter>();
        counter->uniqueName = name;
        counter->value = value;
        counter->priority = priority;
        counter->limitOnLoad = limitOnLoad;
        counter->journal = &journal;
        object->SetActive(true);
        return counter;
    }

    Engine::PreferenceStore& Store() { return Engine::Preferences::Store(); }
    // Works only while the memory store is installed; with any other store the reference cast
    // throws std::bad_cast.
    int Commits() { return dynamic_cast<Engine::MemoryPreferenceStore&>(Store()).SaveCount(); }

    // The database is given this object's address, so it is a fixture member and lives as long as
    // the test.
    DataProviderDefault provider;
    SaveLoadManager* manager = nullptr;
    std::vector<std::string> journal;
};

} // namespace Loomwork::Core::Testing
