/*
 * Gives tests of the variables module a world that is ready for globals, local variables and
 * lists. SetUp prepares the database and the save manager on top of the base fixture's world, so
 * it has to run before the helpers are used. DefineGlobals fills the database and makes the global
 * manager start over, while AddList names its elements and goes through AddVariables, which builds
 * the component and its holders.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesTypes.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Variables::Testing
{

class VariablesFixture : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        // Comes first because Create at the end of this method needs the world that the base
        // makes.
        WorldFixture::SetUp();
        Core::RegisterPersistenceTypes();
        RegisterVariablesTypes();
        Core::DatabaseGeneral::Load()->saveScenes = false;
        // gtest builds a new fixture object for every test, so each test hands over a provider of
        // its own.
        Core::DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        saves = Core::SaveLoadManager::Instance();
        listener = Create("listener");
    }

    // Defines the global variables the database holds, and makes the manager copy them again.
    void DefineGlobals(const std::vector<Variable>& globals)
    {
        auto* database = Core::IDatabase::LoadDatabase<DatabaseVariables>();
        // A new set replaces the old one: a second call in the same test drops the earlier globals
        // instead of adding to them.
        database->variables = std::make_unique<GlobalVariables>();
        for (const Variable& variable : globals)
        {
            auto holder = std::make_unique<SOVariable>();
            holder->variable = variable;
            database->variables->references.push_back(std::move(holder));
        }
        // Has to come last, so that the manager finds the complete list when it initialises again.
        GlobalVariablesManager::Instance()->RequireInit(true);
    }

    // An object with local variables (design-time holders on the object itself), made as content
    // makes it: settings first, then created.
    template <class T = LocalVariables>
    T* AddVariables(Engine::GameObject* object, const std::vector<Variable>& variables, std::string gid = {})
    {
        // The object stays off while gid and references are being filled in. It is switched on at
        // the end even if the caller passed it in inactive.
        object->SetActive(false);
        auto* component = object->AddComponent<T>();
        component->gid = std::move(gid);
        for (const Variable& variable : variables)
        {
            auto* holder = object->AddComponent<MBVariable>();
            holder->variable = variable;
            component->references.emplace_back(holder);
        }
        object->SetActive(true);
        return component;
    }

    // Names the elements by position and gives them all the same type: the values 5 and 7 become
    // e0 = 5 and e1 = 7.
    ListVariables* AddList(Engine::GameObject* object, DataType type,
                           const std::vector<VariableValue>& values, std::string gid = {})
    {
        std::vector<Variable> elements;
        for (size_t i = 0; i < values.size(); ++i)
            elements.emplace_back("e" + std::to_string(i), type, values[i]);
        object->SetActive(false);
        auto* list = AddVariables<ListVariables>(object, elements, std::move(gid));
        list->type = type;
        return list;
    }

    Core::DataProviderDefault provider;
    Core::SaveLoadManager* saves = nullptr;
    Engine::GameObject* listener = nullptr;
};

} // namespace Loomwork::Variables::Testing
