/*
 * Runs the `quillmark` command line from arguments to exit status. RunApplication answers help and
 * version at once, lets the subcommands for saves, analytics and types do their reading without a
 * content root, and locates one only for checking or playing. Playing goes in a fixed order: the
 * scene and any recording are validated, a window or headless world is made, the scene is built
 * once as a trial, the preference store is installed, and then the scene is loaded, stepped and
 * saved. The log level, content root, text measure, preference store and break switch are shared
 * by the whole process, so the order in which they are set and reset matters.
 */
#include "app/Application.h"
#include "app/AnalyticsReport.h"

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/ContentLocator.h"
#include "app/GameStart.h"
#include "app/InputRecording.h"
#include "app/RecordingInputSource.h"
#include "app/SavedRecords.h"
#include "app/StateHash.h"
#include "app/WalkBot.h"
#include "app/WindowDriver.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsInstallId.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/OutboxAnalyticsClient.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ImageLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/content/TypeCatalogue.h"
#include "engine/graphics/GlWindow.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/reflection/JsonWriter.h"
#include "engine/reflection/NameSuggestion.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/text/FontTextMeasure.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "loomwork/core/actions/ActionDebug.h"
#include "loomwork/core/triggers/Trigger.h"
#include "loomwork/persistence/SaveListing.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/GlobalVariablesManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <iterator>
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

// Written by the signal handler and read by the frame loop, in a window or headless. It is atomic
// because the handler can run at any point of the loop.
std::atomic<bool> interrupted{false};

// Does no more than set the flag, as little else is allowed inside a signal handler. The loop in
// Play sees it between frames and goes on to the saving that follows.
void OnInterrupt(int)
{
    interrupted = true;
}

// Ctrl-C ends a run like a quit, so the store is still saved.
class InterruptGuard
{
public:
    // Takes over both signals and remembers the handlers that were there, so the destructor can
    // put them back.
    InterruptGuard()
    {
        // Cleared before the handlers are installed: an interrupt from an earlier run must not end
        // this one, and a signal arriving after this point must not be wiped out.
        interrupted = false;
        previousInt = std::signal(SIGINT, OnInterrupt);
        previousTerm = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard()
    {
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }
    // A copy would restore the old handlers a second time, possibly while the run still needs its
    // own.
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previousInt)(int) = SIG_DFL;
    void (*previousTerm)(int) = SIG_DFL;
};

// The separator goes in only once text holds something, so {"a", "b"} gives "a, b" and an empty
// list gives an empty string.
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
    {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// "1 frame", "3 frames".
std::string Count(size_t count, const std::string& singular, const std::string& plural)
{
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// The first error, and how many more there are (warnings do not stop a scene, so they are not
// counted here).
std::string FirstProblem(const Engine::ContentErrors& problems)
{
    Engine::ContentErrors errors;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(errors),
                 [](const Engine::ContentError& problem) { return !problem.warning; });
    // With no errors the first warning stands in, so a list of warnings still yields a line; an
    // empty list yields an empty string.
    if (errors.empty())
    {
        return problems.empty() ? std::string() : problems.front().ToString();
    }
    std::string line = errors.front().ToString();
    // The first error is already in the line, so the count is one less than the total: three
    // errors end in "(and 2 more problems; run quillmark check)".
    if (errors.size() > 1)
    {
        line +=
            " (and " + Count(errors.size() - 1, "more problem", "more problems") + "; run quillmark check)";
    }
    return line;
}

// Writes one JSON object with the problems in their given order, followed by the totals. The
// object is complete even without problems: the array is then empty and both totals are 0.
void WriteCheckJson(const Engine::ContentErrors& problems, std::ostream& out)
{
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("problems");
    json.BeginArray();
    for (const Engine::ContentError& problem : problems)
    {
        json.BeginObject();
        json.Key("file");
        json.String(problem.file);
        json.Key("line");
        json.UInt(problem.line);
        json.Key("column");
        json.UInt(problem.column);
        json.Key("path");
        json.String(problem.path);
        json.Key("where");
        // The labelled path is optional; falling back to the plain one keeps "where" filled
        // whenever "path" is.
        json.String(problem.labelledPath.empty() ? problem.path : problem.labelledPath);
        json.Key("severity");
        json.String(problem.warning ? "warning" : "error");
        json.Key("message");
        json.String(problem.reason);
        json.EndObject();
    }
    json.EndArray();
    json.Key("errors");
    json.UInt(Engine::CountErrors(problems));
    json.Key("warnings");
    json.UInt(Engine::CountWarnings(problems));
    json.EndObject();
    out << json.Text() << '\n';
}

// Checks a single scene when a subject is given, else all content and the binary assets it names.
// Only errors make the status EXIT_PROBLEMS; with warnings alone it stays EXIT_OK.
int Check(const CommandLine& options, const Engine::ContentRoot& root, std::ostream& out, std::ostream& err)
{
    Engine::ContentErrors problems;
    if (options.subject)
    {
        Engine::ContentErrors listProblems;
        std::vector<std::string> scenes = Engine::SceneContent::ReadSceneList(root, listProblems);
        // The name can be called unknown only if the scene list was read without problems.
        // Otherwise the list is incomplete or unreadable, and the scene check runs regardless.
        if (listProblems.empty() && std::find(scenes.begin(), scenes.end(), *options.subject) == scenes.end())
        {
            err << "quillmark: unknown scene '" << *options.subject << "'"
                << Engine::NameSuggestion::DidYouMean(*options.subject, scenes) << " ("
                << root.Display(root.ScenesList()) << " lists: " << JoinNames(scenes) << ")\n";
            return EXIT_BAD_INPUT;
        }
        problems = Engine::ContentCheck::RunScene(root, *options.subject);
    }
    else
    {
        problems = Engine::ContentCheck::Run(root);
        // The list returned by AssetCheck lives as long as the loop and nobody else reads it, so
        // its entries can be moved out.
        for (Engine::ContentError& problem : AssetCheck::Run(root))
            problems.push_back(std::move(problem));
    }
    size_t errors = Engine::CountErrors(problems);
    size_t warnings = Engine::CountWarnings(problems);
    if (options.json)
    {
        WriteCheckJson(problems, out);
        // Returns before the text report, so that out holds nothing but the JSON. The status
        // follows the same rule as the text form.
        return errors == 0 ? EXIT_OK : EXIT_PROBLEMS;
    }
    for (const Engine::ContentError& problem : problems)
    {
        out << problem.ToString() << '\n';
    }
    std::string checked = options.subject ? "scene " + *options.subject : root.Directory().string();
    if (problems.empty())
    {
        out << "quillmark check: no problems in " << checked << '\n';
    }
    else
    {
        // Two errors and one warning read "2 errors, 1 warning"; three warnings alone read "no
        // errors, 3 warnings". The warning part is left out when there are none.
        out << "quillmark check: " << (errors == 0 ? "no errors" : Count(errors, "error", "errors"));
        if (warnings > 0)
        {
            out << ", " << Count(warnings, "warning", "warnings");
        }
        out << '\n';
    }
    return errors == 0 ? EXIT_OK : EXIT_PROBLEMS;
}

// Reads what RegisterGameTypes has registered, so that call has to come first. The markdown switch
// matters only for the full catalogue; with a subject it is not looked at.
int Types(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    if (!options.subject)
    {
        if (options.markdown)
        {
            Engine::TypeCatalogue::WriteMarkdown(out);
        }
        else
        {
            Engine::TypeCatalogue::WriteAll(out);
        }
        return EXIT_OK;
    }
    if (Engine::TypeCatalogue::WriteOne(out, *options.subject))
    {
        return EXIT_OK;
    }
    // Suggestions are drawn from the names the registry can create, so a near miss such as a wrong
    // letter can be answered with a usable type.
    err << "quillmark: unknown type " << *options.subject
        << Engine::NameSuggestion::DidYouMean(*options.subject,
                                              Engine::TypeRegistry::Instance().CreatableNames())
        << " (quillmark types lists them all)\n";
    return EXIT_BAD_INPUT;
}

// Prints the animator of the named object, or of the first object below it with one (a
// character's model is its child), as the run left it.
int DumpAnimation(Engine::World& world, const std::string& name, std::ostream& out, std::ostream& err)
{
    Engine::GameObject* object = world.FindGameObject(name);
    if (object == nullptr)
    {
        err << "quillmark: --dump-animation: no active object named '" << name << "'\n";
        return EXIT_BAD_INPUT;
    }
    const auto* animator = object->GetComponentInChildren<Engine::Animator>(true);
    if (animator == nullptr)
    {
        err << "quillmark: --dump-animation: object '" << name << "' has no animator\n";
        return EXIT_BAD_INPUT;
    }
    out << animator->Describe();
    return EXIT_OK;
}

// A setting that a replay takes from its recording, given on the command line with another value:
// the line refusing it, else empty.
std::string ContradictsRecording(const CommandLine& options, const InputRecording& replay)
{
    using Loomwork::Core::Trigger;
    // Options and recordings both hold the platform as a plain integer; it becomes the enum again
    // only to look up its name.
    const auto name = [](std::int32_t platform)
    { return std::string(Trigger::PlatformName(static_cast<Trigger::Platforms>(platform))); };
    // The caller must have a replay path set, since the messages dereference it. Leaving out
    // --platform, or giving the recorded value, is no contradiction.
    if (options.platform && *options.platform != replay.platform)
    {
        return "--platform " + name(*options.platform) + " contradicts the recording " + *options.replayPath +
               ", made on " + name(replay.platform) + " (a replay takes the platform from its recording)";
    }
    // The switch is a plain bool, so false may simply mean it was not given. That is why a
    // recording made with breaks is accepted without the option, and only the opposite case is
    // refused.
    if (options.debugBreaks && !replay.debugBreaks)
    {
        return "--debug-breaks contradicts the recording " + *options.replayPath +
               ", made without it (a replay takes the break switch from its recording)";
    }
    return {};
}

// Plays one scene and returns the exit status. The scene list, the recording and the scene name
// are checked before a window is opened. Once the frames have run, a failure only changes the
// status, so the remaining steps, above all saving, still happen.
int Play(const CommandLine& options, const Engine::ContentRoot& root, const std::string& contentSource,
         std::ostream& out, std::ostream& err)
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
    // Stays empty without a replay path, so later loops over its events do nothing; the other
    // fields are read only when replaying.
    InputRecording replay;
    if (options.replayPath)
    {
        std::string problem;
        if (!InputRecording::Read(*options.replayPath, replay, problem))
        {
            err << "quillmark: " << problem << '\n';
            return EXIT_BAD_INPUT;
        }
        if (const std::string contradiction = ContradictsRecording(options, replay); !contradiction.empty())
        {
            err << "quillmark: " << contradiction << '\n';
            return EXIT_BAD_INPUT;
        }
    }
    // What the game does besides its input: taken from the recording when replaying one.
    const std::int32_t platform = options.replayPath ? replay.platform
                                                     : options.platform.value_or(static_cast<std::int32_t>(
                                                           Loomwork::Core::Trigger::Platforms::Mobile));
    const bool breaks = options.replayPath ? replay.debugBreaks : options.debugBreaks;
    // The recording's scene comes first, then the one asked for, then the first in the list. A
    // recorded name goes through the same lookup below, since the content may no longer list it.
    std::string sceneName = options.replayPath ? replay.scene : options.scene.value_or(scenes.front());
    if (std::find(scenes.begin(), scenes.end(), sceneName) == scenes.end())
    {
        err << "quillmark: unknown scene '" << sceneName << "'"
            << Engine::NameSuggestion::DidYouMean(sceneName, scenes) << " ("
            << root.Display(root.ScenesList()) << " lists: " << JoinNames(scenes) << ")\n";
        return EXIT_BAD_INPUT;
    }

    // A window on a desktop; offscreen frames for a screenshot without one; else headless.
    const bool display = Engine::GlWindow::DisplayAvailable();
    std::unique_ptr<WindowDriver> driver; // outlives the world, whose GL objects need its context
    if (!options.headless && (display || options.screenshotPath))
    {
        std::string problem;
        driver = WindowDriver::Open(options, !display, problem);
        // A screenshot needs a driver to take its picture from, so failing to open one ends the
        // run here. Without a screenshot the game can do without the window and carries on
        // headless.
        if (driver == nullptr && options.screenshotPath)
        {
            err << "quillmark: no frames for the screenshot: " << problem << '\n';
            return EXIT_PROBLEMS;
        }
        if (driver == nullptr)
        {
            out << "quillmark: no window (" << problem << "), so the game runs headless\n";
        }
    }
    else if (!options.headless)
    {
        out << "quillmark: no display, so the game runs headless\n";
    }
    // A seed drawn at random is kept in this variable and later written to the recording, so even
    // a run without --seed can be replayed.
    uint64_t seed = options.replayPath ? replay.seed : options.seed ? *options.seed : std::random_device{}();
    const double deltaTime = options.replayPath ? replay.frameDelta : options.deltaTime;
    Engine::WorldSettings settings;
    settings.headless = driver == nullptr;
    // The world steps in float, while deltaTime stays a double for the frame limit and the
    // recording.
    settings.frameDelta = static_cast<float>(deltaTime);
    // The input the run sees: the window's (when there is one) and a script the bot or a replay
    // writes into, all of it recorded when asked.
    InputRecording recording;
    // Ownership moves into the input source through wrapInput, while this reference remains for
    // queuing events and for the bot. The move hands over the pointer and not the object, so the
    // reference stays valid as long as that source lives.
    auto ownedScript = std::make_unique<Engine::ScriptedInputSource>();
    Engine::ScriptedInputSource& script = *ownedScript;
    // The events are moved out of the recording, so replay.events must not be read after this
    // loop.
    for (InputRecording::Entry& entry : replay.events)
    {
        script.QueueAt(entry.frame, std::move(entry.event));
    }
    // Can be called only once, because it gives away ownedScript; the window and headless branches
    // below each call it, and only one of them runs. The recording it points to is declared
    // outside the world's block and so outlives the source writing into it. Without --record the
    // pointer is null.
    auto wrapInput = [&](std::unique_ptr<Engine::InputSource> window)
    {
        std::vector<std::unique_ptr<Engine::InputSource>> sources;
        if (window != nullptr)
            sources.push_back(std::move(window));
        sources.push_back(std::move(ownedScript));
        return std::make_unique<RecordingInputSource>(std::move(sources),
                                                      options.recordPath ? &recording : nullptr);
    };
    int status = EXIT_OK;
    {
        // The inner block makes sure the world is destroyed before the driver, declared outside
        // it, and before the content root is cleared at the end.
        Engine::World world(settings);
        GameStart::AddEngineSystems(world);
        if (driver != nullptr)
        {
            std::string problem;
            if (!driver->Attach(world, problem, wrapInput))
            {
                err << "quillmark: " << problem << '\n';
                return EXIT_PROBLEMS;
            }
        }
        else if (auto* input = world.GetSystem<Engine::InputSystem>())
        {
            // Without a window the script is the only source, so a headless run gets its input
            // from the bot or the replay alone.
            input->SetSource(wrapInput(nullptr));
        }
        Engine::Resources::SetContentRoot(root);
        Engine::SceneContent::InstallSceneProvider(world);

        // The scene is read once as templates first (no game code runs for those), so bad
        // content is reported as one line before anything starts.
        Engine::ContentErrors problems;
        // Resource errors raised during the trial build join the scene's own problems in one list.
        // The sink is taken away straight after, because it points to a local variable.
        Engine::Resources::SetErrorSink(&problems);
        std::vector<Engine::GameObject*> made;
        Engine::SceneContent::BuildSceneFile(
            world, root, root.SceneFile(sceneName),
            [&world](std::string_view name) { return world.CreateTemplate(name); }, problems, &made);
        Engine::Resources::SetErrorSink(nullptr);
        // Everything the trial build made is removed again, so the real load below does not find a
        // second set of objects in the world.
        for (Engine::GameObject* object : made)
        {
            world.DestroyImmediate(object);
        }
        // Errors refuse the scene with a single line; warnings go to the log and the run
        // continues.
        if (Engine::CountErrors(problems) > 0)
        {
            err << "quillmark: " << FirstProblem(problems) << '\n';
            return EXIT_BAD_INPUT;
        }
        for (const Engine::ContentError& problem : problems)
        {
            Engine::Log::Warning(problem.ToString());
        }

        // Picked from three places: memory filled from the recording, the database the user named,
        // or the default one. Only the first leaves the files on disk alone.
        std::unique_ptr<Engine::PreferenceStore> store;
        if (options.replayPath)
        {
            // A replay starts from the saves its recording started from, and keeps what it does
            // to them in memory: watching a replay must not overwrite the player's saves.
            store = std::make_unique<Engine::MemoryPreferenceStore>();
            SavedRecords::Write(replay.store, *store);
            store->Save();
        }
        else if (options.prefsPath)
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
            // Here a failure to open is reported but does not end the run, unlike one with a path
            // the user gave: a store comes back either way.
            store =
                Engine::Preferences::OpenOrFallBack(Engine::Preferences::DefaultPath(), prefsProblem, true);
            if (!prefsProblem.empty())
            {
                err << "quillmark: " << prefsProblem << '\n';
            }
        }
        Engine::Preferences::Install(std::move(store));
        // Empty for a replay, or when no default path is known. The path decides whether an
        // analytics client is installed, so a replay gets none here and adds no events for play
        // that already happened.
        const std::filesystem::path prefsPath = options.replayPath ? std::filesystem::path()
                                                : options.prefsPath
                                                    ? std::filesystem::path(*options.prefsPath)
                                                    : Engine::Preferences::DefaultPath();
        if (!prefsPath.empty())
        {
            // The install id is made (and committed) now, while nothing else is staged in the store.
            Engine::PreferenceStore& prefs = Engine::Preferences::Store();
            if (!prefs.HasKey(Engine::AnalyticsInstallId::KEY))
            {
                Engine::AnalyticsInstallId::Get(prefs);
                prefs.Save();
            }
            Engine::Analytics::Install(std::make_unique<Engine::OutboxAnalyticsClient>(
                Engine::AnalyticsSettings::FromPreferences(prefs, prefsPath)));
        }
        GameStart::StartServices(seed);
        // Captured before the scene is loaded, so the recorded store holds the saves as the scene
        // will find them. A replay writes these same records into its memory store.
        if (options.recordPath)
        {
            recording.scene = sceneName;
            recording.seed = seed;
            recording.frameDelta = deltaTime;
            recording.platform = platform;
            recording.debugBreaks = breaks;
            recording.store = SavedRecords::Read(Engine::Preferences::Store());
        }
        // Break actions pause the game only in a run that asks for it; the switch is the run's own.
        struct DebugBreaks
        {
            explicit DebugBreaks(bool on) { Loomwork::Core::ActionDebugBreak::BREAKS_ON = on; }
            // Runs on each way out of the block, including the return when the scene cannot be
            // loaded, so the shared switch does not stay on for a later run in the same process.
            ~DebugBreaks() { Loomwork::Core::ActionDebugBreak::BREAKS_ON = false; }
            DebugBreaks(const DebugBreaks&) = delete;
            DebugBreaks& operator=(const DebugBreaks&) = delete;
        } debugBreaks(breaks);
        // Platform and break switch are both set before LoadScene, so objects that consult them
        // while starting already see this run's values.
        Loomwork::Core::Trigger::SetRunningPlatform(
            static_cast<Loomwork::Core::Trigger::Platforms>(platform));

        if (world.GetSceneManager().LoadScene(sceneName) == nullptr)
        {
            err << "quillmark: scene '" << sceneName << "' could not be loaded\n";
            return EXIT_BAD_INPUT;
        }

        // The default length applies only when nothing else bounds the run: no frame count, no
        // time, no window and no replay. A value given by the user is also honoured in a window.
        std::optional<double> seconds = options.seconds;
        // A window plays until it is closed; a headless run ends by itself.
        if (!options.frames && !seconds && driver == nullptr && !options.replayPath)
        {
            seconds = DEFAULT_HEADLESS_SECONDS;
        }
        // A time scale of 0 stands game time still; the frame bound ends such a run anyway.
        int64_t frameLimit = std::numeric_limits<int64_t>::max();
        // An explicit frame count comes first, and a time limit given with it still applies in the
        // loop. For a time alone the limit is generous: 5 s at 0.25 s per frame needs 20 frames
        // and gets 20 * 100 + 100 = 2100, so the clock normally ends the run. The added 100 keeps
        // the limit above zero for 0 seconds. A replay without either option runs its recorded
        // number of frames.
        if (options.frames)
        {
            frameLimit = *options.frames;
        }
        else if (seconds)
        {
            // The arguments are range-checked, so this stays far inside 64 bits.
            frameLimit = static_cast<int64_t>(std::ceil(*seconds / deltaTime)) * 100 + 100;
        }
        else if (options.replayPath)
        {
            frameLimit = replay.frames;
        }
        std::unique_ptr<WalkBot> bot;
        if (options.bot)
        {
            // The bot plays by queuing events into the script, the same way a replay does, so its
            // input is recorded like any other.
            bot = std::make_unique<WalkBot>(script, out);
        }
        // Called before every frame; false ends the run.
        auto beforeFrame = [&bot](Engine::World& played)
        { return bot == nullptr || bot->BeforeFrame(played); };
        // What each frame steps by: a replay's recorded time (its fixed one where it has none,
        // in a window too), else the time given; kept when recording.
        size_t stepped = 0;
        // Must be called exactly once per frame: each call moves on to the next recorded time and,
        // when recording, appends one.
        auto frameTime = [&](float given)
        {
            float time = given;
            if (options.replayPath)
            {
                // With three recorded times the fourth frame and those after it use the
                // recording's fixed step. Reusing the recorded floats lets the replay step by the
                // same amounts as the original run.
                time = stepped < replay.frameTimes.size() ? replay.frameTimes[stepped]
                                                          : static_cast<float>(replay.frameDelta);
            }
            if (options.recordPath)
                recording.frameTimes.push_back(time);
            ++stepped;
            return time;
        };
        // Lives until the end of the block, so a Ctrl-C during the saving below only sets the flag
        // and does not cut the writes short.
        InterruptGuard guard;
        int64_t frames = 0;
        if (driver != nullptr)
        {
            // The driver runs its own loop with the same limits and hooks. The headless loop below
            // is then skipped by its first condition.
            frames = driver->Run(frameLimit, seconds, interrupted, beforeFrame, frameTime);
        }
        while (driver == nullptr && frames < frameLimit && !world.IsQuitRequested() && !interrupted)
        {
            // The small margin absorbs rounding in the summed frame times: at a limit of 5 s, a
            // clock at 4.9999999995 counts as done instead of costing one more frame.
            if (seconds && world.GetClock().GameTime() + 1e-9 >= *seconds)
            {
                break;
            }
            // The bot can end the run here before the step, so this frame is neither played nor
            // counted.
            if (!beforeFrame(world))
            {
                break;
            }
            world.Step(frameTime(settings.frameDelta));
            ++frames;
        }
        // A failed bot marks the run as a problem but does not stop it: saves and recording are
        // still written.
        if (bot != nullptr && bot->Failed())
        {
            status = EXIT_PROBLEMS;
        }
        else if (bot != nullptr)
        {
            out << "bot: " << Count(static_cast<size_t>(bot->Reached()), "waypoint", "waypoints")
                << " reached in " << world.GetClock().GameTime() << " s of game time\n";
        }
        // Done before the quit notice, so the output shows the animator as the last frame left it
        // and not as quit handlers might.
        if (options.dumpAnimation)
        {
            const int dumped = DumpAnimation(world, *options.dumpAnimation, out, err);
            // A failed dump replaces the status, while a good one keeps what was there, so a bot
            // failure is not hidden.
            status = dumped != EXIT_OK ? dumped : status;
        }
        // Comes before the store is saved, so whatever the game writes to its preferences on
        // quitting is saved as well.
        world.NotifyApplicationQuit();
        if (options.screenshotPath)
        {
            std::string problem;
            if (!Engine::ImageLoader::WritePng(*options.screenshotPath, driver->LastFrame(), problem))
            {
                err << "quillmark: screenshot: " << problem << '\n';
                status = EXIT_PROBLEMS;
            }
        }
        if (!Engine::Preferences::Store().Save())
        {
            err << "quillmark: " << Engine::Preferences::Store().LastError() << '\n';
            status = EXIT_PROBLEMS;
        }
        if (options.recordPath)
        {
            // The count is known only now. A replay uses it as its frame limit when no other is
            // given.
            recording.frames = frames;
            std::string problem;
            if (!recording.Write(*options.recordPath, problem))
            {
                err << "quillmark: " << problem << '\n';
                status = EXIT_PROBLEMS;
            }
        }
        out << "quillmark: " << Count(static_cast<size_t>(frames), "frame", "frames") << " of scene "
            << sceneName << ", " << world.GetClock().GameTime() << " s of game time; content from "
            << root.Directory().string() << " (" << contentSource << ")\n";
        // Computed from both the world and the store, so it has to happen inside the block while
        // the world exists, and after the quit notice has had its effect. Comparing the hashes of
        // a recording and its replay shows whether they ended alike.
        out << "state hash " << StateHash::Hex(StateHash::Of(world, Engine::Preferences::Store())) << '\n';
    }
    Engine::Resources::SetContentRoot(Engine::ContentRoot());
    return status;
}

// The preference database a reading subcommand looks at; empty (after saying why) when there is
// none to name.
std::filesystem::path PreferencesPathToRead(const CommandLine& options, std::ostream& err)
{
    // A path the user names wins over the default, so the message about the missing data directory
    // concerns only the default.
    std::filesystem::path path =
        options.prefsPath ? std::filesystem::path(*options.prefsPath) : Engine::Preferences::DefaultPath();
    if (path.empty())
    {
        err << "quillmark: no data directory (neither XDG_DATA_HOME nor HOME is set); name the database with "
               "--prefs\n";
    }
    return path;
}

// Lists the saves in the preference database, or prints one profile's records. Only reads: the
// database is opened read-only and a file that is not one is refused as it is.
int Saves(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    const std::filesystem::path path = PreferencesPathToRead(options, err);
    if (path.empty())
        return EXIT_BAD_INPUT;
    auto opened = Engine::SqlitePreferenceStore::OpenForReading(path);
    if (!opened.store)
    {
        err << "quillmark: " << opened.error << '\n';
        return EXIT_BAD_INPUT;
    }
    Loomwork::Core::SaveListing listing(*opened.store);
    if (!options.showProfile)
    {
        out << "quillmark saves: " << path.string() << '\n';
        listing.List(out);
        return EXIT_OK;
    }
    // A false result means the profile has no records, which is treated like any other wrong
    // argument.
    if (!listing.Show(*options.showProfile, out))
    {
        err << "quillmark: profile " << *options.showProfile << " has no saved records in " << path.string()
            << '\n';
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}

// Prints the analytics events waiting to be sent. Only reads: the outbox beside the preference
// database is opened read-only.
int ShowAnalytics(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    const std::filesystem::path path = PreferencesPathToRead(options, err);
    if (path.empty())
        return EXIT_BAD_INPUT;
    // The outbox is found from the preference path, so --prefs selects which outbox is shown, too.
    const std::filesystem::path outboxPath = Engine::AnalyticsOutbox::PathBeside(path);
    auto opened = Engine::AnalyticsOutbox::OpenForReading(outboxPath);
    if (!opened.outbox)
    {
        err << "quillmark: " << opened.error << '\n';
        return EXIT_BAD_INPUT;
    }
    out << "quillmark analytics: " << outboxPath.string() << '\n';
    PrintAnalyticsOutbox(*opened.outbox, out);
    return EXIT_OK;
}

} // namespace

// Each path that changes the log level puts the old one back before returning, so a caller that
// runs several commands in one process keeps its own setting.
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
    if (options.command == CommandLine::Command::Version)
    {
        out << "quillmark " << QUILLMARK_VERSION << '\n';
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
    if (options.command == CommandLine::Command::Analytics)
    {
        int status = ShowAnalytics(options, out, err);
        Engine::Log::SetLevel(previousLevel);
        return status;
    }
    if (options.command == CommandLine::Command::Types)
    {
        // The catalogue and the name suggestions read the registry, so it has to be filled first.
        RegisterGameTypes();
        int status = Types(options, out, err);
        Engine::Log::SetLevel(previousLevel);
        return status;
    }
    std::string error;
    std::string contentSource;
    std::optional<Engine::ContentRoot> root =
        ContentLocator::Locate(options.contentDirectory, error, &contentSource);
    // Already the right answer when no content root is found; otherwise Check or Play overwrites
    // it.
    int status = EXIT_BAD_INPUT;
    if (!root)
    {
        err << "quillmark: " << error << '\n';
    }
    else
    {
        RegisterGameTypes();
        // Layout measures texts with the fonts that draw them, headless or not, so both agree.
        static const Engine::FontTextMeasure fontMeasure;
        // Only the address is handed over, so the object is static and outlives its use.
        Engine::TextMeasure::Install(&fontMeasure);
        // The other commands have returned by now, so anything that is not a check is played.
        status = options.command == CommandLine::Command::Check
                     ? Check(options, *root, out, err)
                     : Play(options, *root, contentSource, out, err);
        // Removed once the command is done, so the measure is in force only while content is
        // checked or played.
        Engine::TextMeasure::Install(nullptr);
    }
    Engine::Log::SetLevel(previousLevel);
    return status;
}

} // namespace Quillmark
