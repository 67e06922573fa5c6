/*
 * Keeps the list of open scenes current and opens a saved list again. Add, Remove and ResetData
 * change the lists at once, while OnLoad is a routine that spreads its scene loads over several
 * frames. All four write the same two members.
 */
#include "loomwork/persistence/ScenesData.h"

#include "engine/routines/Waits.h"
#include "engine/world/World.h"

#include <algorithm>

namespace Loomwork::Core
{

void ScenesData::Add(std::string_view name, Engine::LoadSceneMode mode)
{
    if (mode == Engine::LoadSceneMode::Additive)
    {
        additiveScenes.emplace_back(name);
        return;
    }
    mainScene = std::string(name);
    // A replacing load closes the additive scenes too, so their names must not survive it.
    additiveScenes.clear();
}

void ScenesData::Remove(std::string_view name)
{
    // Only the first match goes: a scene added twice is still listed once after one Remove. An
    // unknown name changes nothing.
    auto found = std::find(additiveScenes.begin(), additiveScenes.end(), name);
    if (found != additiveScenes.end())
        additiveScenes.erase(found);
}

void ScenesData::ResetData()
{
    Engine::World* world = Engine::World::Current();
    Engine::Scene* active = world != nullptr ? world->GetSceneManager().GetActiveScene() : nullptr;
    mainScene = active != nullptr ? active->GetName() : std::string();
    additiveScenes.clear();
}

Engine::Routine ScenesData::OnLoad(ScenesData record)
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        co_return;
    world->GetSceneManager().LoadScene(record.mainScene, Engine::LoadSceneMode::Single);
    co_yield Engine::WaitFrame{};
    for (const std::string& name : record.additiveScenes)
    {
        world->GetSceneManager().LoadScene(name, Engine::LoadSceneMode::Additive);
        co_yield Engine::WaitFrame{};
    }
    // Written last, so the lists end equal to the record whatever was added or removed during the
    // loads.
    mainScene = record.mainScene;
    additiveScenes = record.additiveScenes;
}

void ScenesData::Reflect(Engine::TypeBuilder<ScenesData>& type)
{
    type.Name("Loomwork.Core.ScenesData")
        .Field("mainScene", &ScenesData::mainScene)
        .Field("additiveScenes", &ScenesData::additiveScenes);
}

} // namespace Loomwork::Core
