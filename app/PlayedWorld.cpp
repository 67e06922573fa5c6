/*
 * Builds a headless world around one scene and steps it frame by frame. The constructor registers
 * types and finds the content, then sets up the world, the shared content root and preferences,
 * and loads the scene last. `failure` must be checked before the world is used: without a content
 * root, `world` and `input` stay null.
 */
#include "app/PlayedWorld.h"

#include "app/Application.h"
#include "app/ContentLocator.h"
#include "app/GameStart.h"
#include "app/WalkBot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/text/FontTextMeasure.h"
#include "engine/world/World.h"

#include <optional>

namespace Quillmark
{

PlayedWorld::PlayedWorld(const std::string& scene, std::uint64_t seed, std::ostream* bot)
{
    // The static initializer runs once per process, however many worlds are played.
    static const bool registered = []
    {
        RegisterGameTypes();
        static const Engine::FontTextMeasure measure;
        Engine::TextMeasure::Install(&measure);
        return true;
    }();
    (void)registered;
    std::optional<Engine::ContentRoot> root = ContentLocator::Locate(std::nullopt, failure);
    if (!root)
        return;
    Engine::WorldSettings settings;
    settings.headless = true;
    settings.frameDelta = 1.0f / 60.0f;
    world = std::make_unique<Engine::World>(settings);
    GameStart::AddEngineSystems(*world);
    auto script = std::make_unique<Engine::ScriptedInputSource>();
    // The pointer is taken before the move below hands the source over.
    input = script.get();
    if (bot != nullptr)
        walker = std::make_unique<WalkBot>(*script, *bot);
    world->GetSystem<Engine::InputSystem>()->SetSource(std::move(script));
    Engine::Resources::SetContentRoot(*root);
    Engine::SceneContent::InstallSceneProvider(*world);
    Engine::Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
    GameStart::StartServices(seed);
    if (world->GetSceneManager().LoadScene(scene) == nullptr)
        failure = "the scene '" + scene + "' does not load";
}

PlayedWorld::~PlayedWorld()
{
    // The bot refers to the script handed to the world's input system, so it goes before the
    // world.
    walker.reset();
    world.reset();
    Engine::Resources::SetContentRoot(Engine::ContentRoot());
}

bool PlayedWorld::Frame()
{
    if (walker != nullptr && !walker->BeforeFrame(*world))
        return false;
    world->Step();
    return true;
}

} // namespace Quillmark
