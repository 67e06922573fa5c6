#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/ContentLocator.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/persistence/SavesInspector.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <limits>
#include <ostream>
#include <random>

namespace Quillmark
{

namespace
{

// Headless runs without --frames or --seconds stop after this much game time, so a plain
// `quillmark` always ends.
constexpr double DEFAULT_HEADLESS_SECONDS = 5.0;

std::atomic<bool> interrupted{false};

void OnInterrupt(int)
{
    interrupted = true;
}

// Ctrl-C ends a run like a quit, so the store is still saved.
class InterruptGuard
{
public:
    InterruptGuard()
    {
        interrupted = false;
        previousInt = std::signal(SIGINT, OnInterrupt);
        previousTerm = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard()
    {
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previousInt)(int) = SIG_DFL;
    void (*previousTerm)(int) = SIG_DFL;
};

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
    {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::string FirstProblem(const Engine::ContentErrors& errors)
{
    std::string line = errors.front().ToString();
    if (errors.size() > 1)
    {
        line += " (and " + std::to_string(errors.size() - 1) + " more problems; run quillmark check)";
    }
    return line;
}

int Check(const Engine::ContentRoot& root, std::ostream& out)
{
    Engine::ContentErrors problems = Engine::ContentCheck::Run(root);
    for (const Engine::ContentError& problem : problems)
    {
        out << problem.ToString() << '\n';
    }
    if (problems.empty())
    {
        out << "quillmark check: no problems in " << root.Directory().string() << '\n';
        return EXIT_OK;
    }
    out << "quillmark check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
        << '\n';
    return EXIT_PROBLEMS;
}

// The engine systems a played world runs with, in the frame order they serve: input (scripted
// while headless, so an empty script means no touches), physics, navigation and the UI.
void AddEngineSystems(Engine::World& world)
{
    world.AddSystem<Engine::InputSystem>();
    world.AddSystem<Engine::PhysicsSystem>();
    world.AddSystem<Engine::NavigationSystem>();
    world.AddSystem<Engine::UISystem>();
}

int Play(const CommandLine& options, const Engine::ContentRoot& root, std::ostream& out, std::ostream& err)
{
    Engine::ContentErrors listProblems;
    std::vector<std::string> scenes = Engine::SceneContent::ReadSceneList(root, listProblems);
    if (!listProblems.empty())
    {
        err << "quillmark: " << FirstProblem(listProblems) << '\n';
        return EXIT_BAD_INPUT;
    }
    if (scenes.empty())
    {
        err << "quillmark: " << root.Display(root.ScenesList()) << " lists no scenes\n";
        return EXIT_BAD_INPUT;
    }
    std::string sceneName = options.scene.value_or(scenes.front());
    if (std::find(scenes.begin(), scenes.end(), sceneName) == scenes.end())
    {
        err << "quillmark: unknown scene '" << sceneName << "' (" << root.Display(root.ScenesList())
            << " lists: " << JoinNames(scenes) << ")\n";
        return EXIT_BAD_INPUT;
    }

    if (!options.headless)
    {
        out << "quillmark: there is no window driver yet, so the game runs headless\n";
    }
    uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    Engine::WorldSettings settings;
    settings.headless = true;
    settings.frameDelta = static_cast<float>(options.deltaTime);
    int status = EXIT_OK;
    {
        Engine::World world(settings);
        AddEngineSystems(world);
        Engine::Resources::SetContentRoot(root);
        Engine::SceneContent::InstallSceneProvider(world);

        // The scene is read once as templates first (no game code runs for those), so bad
        // content is reported as one line before anything starts.
        Engine::ContentErrors problems;
        Engine::Resources::SetErrorSink(&problems);
        std::vector<Engine::GameObject*> made;
        Engine::SceneContent::BuildSceneFile(
            world, root, root.SceneFile(sceneName),
            [&world](std::string_view name) { return world.CreateTemplate(name); }, problems, &made);
        Engine::Resources::SetErrorSink(nullptr);
        for (Engine::GameObject* object : made)
        {
            world.DestroyImmediate(object);
        }
        if (!problems.empty())
        {
            err << "quillmark: " << FirstProblem(problems) << '\n';
            return EXIT_BAD_INPUT;
        }

        std::unique_ptr<Engine::PreferenceStore> store;
        if (options.prefsPath)
        {
            // A store the user named is one they mean to keep: playing on in memory would lose
            // everything at quit, so it is refused like any other bad argument.
            auto opened = Engine::SqlitePreferenceStore::Open(*options.prefsPath);
            if (!opened.store)
            {
                err << "quillmark: " << opened.error << '\n';
                return EXIT_BAD_INPUT;
            }
            store = std::move(opened.store);
        }
        else
        {
            std::string prefsProblem;
            store =
                Engine::Preferences::OpenOrFallBack(Engine::Preferences::DefaultPath(), prefsProblem, true);
            if (!prefsProblem.empty())
            {
                err << "quillmark: " << prefsProblem << '\n';
            }
        }
        Engine::Preferences::Install(std::move(store));
        // Before the first scene's objects exist, so every saving component finds it, and after
        // the store is in place, so it reads the saved profiles from there.
        Loomwork::Core::SaveLoadManager::InitializeOnLoad();
        Engine::Random::Seed(seed);
        Engine::Log::Info("Random seed " + std::to_string(seed));

        if (world.GetSceneManager().LoadScene(sceneName) == nullptr)
        {
            err << "quillmark: scene '" << sceneName << "' could not be loaded\n";
            return EXIT_BAD_INPUT;
        }

        std::optional<double> seconds = options.seconds;
        if (!options.frames && !seconds)
        {
            seconds = DEFAULT_HEADLESS_SECONDS;
        }
        // A time scale of 0 stands game time still; the frame bound ends such a run anyway.
        int64_t frameLimit = std::numeric_limits<int64_t>::max();
        if (options.frames)
        {
            frameLimit = *options.frames;
        }
        else if (seconds)
        {
            // The arguments are range-checked, so this stays far inside 64 bits.
            frameLimit = static_cast<int64_t>(std::ceil(*seconds / options.deltaTime)) * 100 + 100;
        }
        InterruptGuard guard;
        int64_t frames = 0;
        while (frames < frameLimit && !world.IsQuitRequested() && !interrupted)
        {
            if (seconds && world.GetClock().GameTime() + 1e-9 >= *seconds)
            {
                break;
            }
            world.Step();
            ++frames;
        }
        world.NotifyApplicationQuit();
        if (!Engine::Preferences::Store().Save())
        {
            err << "quillmark: " << Engine::Preferences::Store().LastError() << '\n';
            status = EXIT_PROBLEMS;
        }
        out << "quillmark: " << frames << " frames of scene " << sceneName << ", "
            << world.GetClock().GameTime() << " s of game time\n";
    }
    Engine::Resources::SetContentRoot(Engine::ContentRoot());
    return status;
}

// Lists the saves in the preference database, or prints one profile's records. Only reads: the
// database is opened read-only and a file that is not one is refused as it is.
int Saves(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    std::filesystem::path path =
        options.prefsPath ? std::filesystem::path(*options.prefsPath) : Engine::Preferences::DefaultPath();
    if (path.empty())
    {
        err << "quillmark: no data directory (neither XDG_DATA_HOME nor HOME is set); name the database with "
               "--prefs\n";
        return EXIT_BAD_INPUT;
    }
    auto opened = Engine::SqlitePreferenceStore::OpenForReading(path);
    if (!opened.store)
    {
        err << "quillmark: " << opened.error << '\n';
        return EXIT_BAD_INPUT;
    }
    Loomwork::Core::SavesInspector inspector(*opened.store);
    if (!options.showProfile)
    {
        out << "quillmark saves: " << path.string() << '\n';
        inspector.List(out);
        return EXIT_OK;
    }
    if (!inspector.Show(*options.showProfile, out))
    {
        err << "quillmark: profile " << *options.showProfile << " has no saved records in " << path.string()
            << '\n';
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}

} // namespace

int RunApplication(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CommandLine::Parsed parsed = CommandLine::Parse(arguments);
    if (!parsed.error.empty())
    {
        err << parsed.error << '\n';
        return EXIT_BAD_INPUT;
    }
    const CommandLine& options = parsed.options;
    if (options.command == CommandLine::Command::Help)
    {
        out << CommandLine::Usage();
        return EXIT_OK;
    }
    Engine::LogLevel previousLevel = Engine::Log::GetLevel();
    Engine::Log::SetLevel(options.logLevel.value_or(Engine::LogLevel::Info));
    if (options.command == CommandLine::Command::Saves)
    {
        int status = Saves(options, out, err);
        Engine::Log::SetLevel(previousLevel);
        return status;
    }
    std::string error;
    std::optional<Engine::ContentRoot> root = ContentLocator::Locate(options.contentDirectory, error);
    int status = EXIT_BAD_INPUT;
    if (!root)
    {
        err << "quillmark: " << error << '\n';
    }
    else
    {
        RegisterGameTypes();
        status = options.command == CommandLine::Command::Check ? Check(*root, out)
                                                                : Play(options, *root, out, err);
    }
    Engine::Log::SetLevel(previousLevel);
    return status;
}

} // namespace Quillmark
