/*
 * Turns the words typed after the program name into a CommandLine, or into one error line that
 * begins with "quillmark: ". Parse walks the arguments once, sorting them into a command, a
 * subject, flags and options with values, and hands numeric text to the small parsers at the top,
 * which accept a text only as a whole. The names of the options met are kept in a set, and the
 * rules about which options go together run on that set after the walk. Nothing is printed or
 * opened here: the caller gets the usage text as a string and the outcome as a value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>

#include "loomwork/core/triggers/Trigger.h"

namespace Quillmark
{

namespace
{

// The text must be a number from its first character to its last: "12x" stops before the end and
// fails, and so do "", " 12" and "+12". A minus sign is accepted, so callers check the lower bound
// themselves. A number beyond 64 bits reports an error instead of wrapping, and value then keeps
// what it held.
bool ParseWhole(const std::string& text, int64_t& value)
{
    auto end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Unlike ParseWhole this covers the full unsigned range, and from_chars takes no minus sign for an
// unsigned type, so "-1" fails here and cannot wrap to a huge number.
bool ParseUnsigned(const std::string& text, uint64_t& value)
{
    auto end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Takes fixed and exponent forms such as "0.02" and "2e-2", with a point whatever the locale.
// from_chars also reads "inf" and "nan", which would slip through or confuse the range checks of
// the callers, hence the test for a finite value.
bool ParseNumber(const std::string& text, double& value)
{
    auto end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// A run is bounded so that its frame count, and the frame bound derived from --seconds, stay far
// inside 64 bits; the frame time must stay a positive single-precision number, which is how the
// clock keeps it.
constexpr int64_t MAX_FRAMES = 1'000'000'000'000'000;
// The longest time at the shortest frame time gives 1e9 / 1e-6 = 1e15 frames, which is exactly
// MAX_FRAMES. Raising this limit or lowering MIN_FRAME_TIME moves that product, so the three
// belong together.
constexpr double MAX_SECONDS = 1e9;
// InputRecording::Read accepts a frameDelta within these same two limits. Widening them here alone
// would let a run write a recording that cannot be read back.
constexpr double MIN_FRAME_TIME = 1e-6;
constexpr double MAX_FRAME_TIME = 1.0;
constexpr int64_t MIN_WINDOW_SIDE = 64;
constexpr int64_t MAX_WINDOW_SIDE = 16384;

// "540x960": two whole numbers within the window limits.
bool ParseWindowSize(const std::string& text, int& width, int& height)
{
    // Only the first lowercase x splits the text. In "540x960x2" the rest is "960x2", which
    // ParseWhole refuses, and "x960" fails on its empty width.
    const size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    int64_t w = 0, h = 0;
    if (!ParseWhole(text.substr(0, cross), w) || !ParseWhole(text.substr(cross + 1), h))
        return false;
    // The range is checked while the sides are still 64-bit, so the casts to int below cannot lose
    // anything.
    if (w < MIN_WINDOW_SIDE || w > MAX_WINDOW_SIDE || h < MIN_WINDOW_SIDE || h > MAX_WINDOW_SIDE)
        return false;
    // The outputs are written only once both sides have passed, so a refused size leaves the
    // caller's width and height as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

// The adjacent literals join into one string. It repeats defaults and limits that are set
// elsewhere, such as 540x960 and 1/60 in the CommandLine struct, so a change there needs the same
// change here.
std::string CommandLine::Usage()
{
    return "Usage: quillmark [options]                 play the game\n"
           "       quillmark check [SCENE] [--json]   validate every scene, template and data asset (or one\n"
           "                                          scene and what it uses); --json prints JSON records\n"
           "       quillmark types [NAME]             list the types content can name, with their fields\n"
           "       quillmark saves [--prefs PATH]     list the saved profiles with their records\n"
           "       quillmark saves --show N           print the records of profile N as JSON\n"
           "       quillmark analytics [--prefs PATH] print the analytics events waiting to be sent\n"
           "Options may come before or after the command.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --dt SECONDS        fixed frame time of headless runs (default 1/60)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --content DIR       the content folder (default: ./content if it holds scenes.json, else the\n"
           "                      one installed next to the executable)\n"
           "  --scene NAME        the scene to start in (default: the first of content/scenes.json)\n"
           "  --platform NAME     the platform whose igniters triggers use: Mobile (default), Desktop,\n"
           "                      Editor, tvOS, PS4, XBoxOne, WiiU or Switch\n"
           "  --prefs PATH        the preference database (default: "
           "$XDG_DATA_HOME/quillmark/preferences.sqlite3)\n"
           "  --log-level LEVEL   debug, info, warning, error or off (default: info)\n"
           "  --window WxH        window size (default 540x960; resizable)\n"
           "  --fullscreen        play fullscreen\n"
           "  --touch             mouse presses also arrive as touches\n"
           "  --screenshot PATH   write the last frame as a PNG (drawn offscreen without a display)\n"
           "  --overlay           show the debug overlay (F1 toggles it) and keep it in screenshots\n"
           "  --debug-breaks      break actions in action lists pause the game where they stand (without\n"
           "                      this flag they do nothing)\n"
           "  --bot walk          a bot plays: it walks the hero round the scene's route with touches on\n"
           "                      the stick, prints each waypoint reached with the game time and fails\n"
           "                      (exit 1) when one is not reached in time\n"
           "  --record FILE       write the scene, the seed, the frame time (in a window each frame's),\n"
           "                      the platform, whether breaks pause, the saves the run starts from and\n"
           "                      every input event with its frame into FILE\n"
           "  --replay FILE       play a recording back: its scene, seed, frame times, platform, break\n"
           "                      switch, starting saves (in memory; the preference database is left\n"
           "                      alone) and input, for as many frames as it lasted (or as --frames or\n"
           "                      --seconds say). --platform or --debug-breaks may be given only as the\n"
           "                      recording has them; another value is refused. Every play run ends\n"
           "                      with a line 'state hash <hex>' over the characters' poses, the global\n"
           "                      variables and the saved records; a replay of the whole recording ends\n"
           "                      with the hash of the run it recorded\n"
           "  --dump-animation OBJECT\n"
           "                      at the end of the run, print the animator of the object (or of the\n"
           "                      first object below it that has one) with its controller and graph\n"
           "  --json              check: print the problems as JSON\n"
           "  --markdown          types: print the tables of docs/content-format.md\n"
           "  --version           print the version\n"
           "  --help              show this text\n"
           "\n"
           "Exit status:\n"
           "  0  success (check: no errors; warnings alone pass)\n"
           "  1  check found errors, the preference store could not be saved, or the bot missed a\n"
           "     waypoint\n"
           "  2  bad arguments, an unknown scene or type, or content that does not load\n";
}

// The first problem found ends the parse. The options returned with an error are only partly
// filled, so a caller has to look at error before using them.
CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& arguments)
{
    Parsed parsed;
    CommandLine& options = parsed.options;
    // Sets the error and returns a copy of parsed, so `return fail(...)` ends Parse in one step.
    // The lambda holds parsed by reference, which is why checkOptions can also call it just for
    // the error it leaves behind.
    auto fail = [&](std::string message)
    {
        parsed.error = "quillmark: " + std::move(message);
        return parsed;
    };

    // These four sets say what each named command accepts, and checkOptions compares them with
    // what was typed. --help and --version are in each of them, so that "check --help" is not
    // refused. Play has no set; the options it must not have are tested one by one near the end.
    static const std::set<std::string> CHECK_OPTIONS = {"--content", "--log-level", "--json", "--help",
                                                        "--version"};
    static const std::set<std::string> TYPES_OPTIONS = {"--log-level", "--markdown", "--help", "--version"};
    static const std::set<std::string> SAVES_OPTIONS = {"--prefs", "--show", "--log-level", "--help",
                                                        "--version"};
    static const std::set<std::string> ANALYTICS_OPTIONS = {"--prefs", "--log-level", "--help", "--version"};
    // An option is known only if it stands in this set or in FLAGS, and the set decides whether it
    // consumes a value. A name added here also needs a branch in the chain below, since that chain
    // has no final else to catch a forgotten one.
    static const std::set<std::string> VALUE_OPTIONS = {
        "--frames", "--seconds",   "--dt",     "--seed",           "--content", "--scene",
        "--prefs",  "--log-level", "--show",   "--dump-animation", "--window",  "--screenshot",
        "--bot",    "--record",    "--replay", "--platform"};
    // A flag added here needs its own line where the flags are stored, unless it is read from the
    // seen set afterwards as --help and --version are.
    static const std::set<std::string> FLAGS = {"--headless", "--help",     "--version",
                                                "--json",     "--markdown", "--fullscreen",
                                                "--touch",    "--overlay",  "--debug-breaks"};

    // Stays empty until a command word appears, which tells "no command yet" apart from a chosen
    // one.
    std::optional<Command> named;
    // Holds option names without their values. It catches repeats during the walk, and afterwards
    // it is the only record of what was really typed, as opposed to what a default filled in.
    std::set<std::string> seen;
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        std::string argument = arguments[index];
        // rfind with position 0 tests the prefix only. A word with a single dash, such as "-h", is
        // therefore treated as a plain word and not as an option.
        if (argument.rfind("--", 0) != 0)
        {
            // Only the first plain word can be a command. In "types saves" the second word is the
            // subject, because named is already set by then.
            if (!named && (argument == "check" || argument == "saves" || argument == "types" ||
                           argument == "analytics"))
            {
                named = argument == "check"       ? Command::Check
                        : argument == "saves"     ? Command::Saves
                        : argument == "analytics" ? Command::Analytics
                                                  : Command::Types;
                continue;
            }
            // Check and types take one subject; a second one, or a plain word after saves or
            // analytics, falls through to the error below.
            if (named && (*named == Command::Check || *named == Command::Types) && !options.subject)
            {
                options.subject = argument;
                continue;
            }
            return fail("unexpected argument '" + argument + "' (see --help)");
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Splitting at the first equals sign lets the value contain more of them: "--prefs=a=b"
        // gives the name --prefs and the value "a=b".
        if (auto equals = argument.find('='); equals != std::string::npos)
        {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        bool known = VALUE_OPTIONS.count(name) != 0 || FLAGS.count(name) != 0;
        if (!known)
        {
            return fail("unknown option " + name + " (see --help)");
        }
        // The name is compared after the split, so "--seed 1 --seed=2" counts as a repeat too.
        if (!seen.insert(name).second)
        {
            return fail(name + " is given twice");
        }
        if (FLAGS.count(name) != 0)
        {
            // Even "--json=" is refused, because the optional then holds an empty string and still
            // counts as given.
            if (value)
            {
                return fail(name + " takes no value");
            }
            // Each line keeps an earlier true, as the block runs once for each flag; a plain
            // assignment would let "--touch" after "--headless" clear headless again.
            options.headless = options.headless || name == "--headless";
            options.json = options.json || name == "--json";
            options.markdown = options.markdown || name == "--markdown";
            options.fullscreen = options.fullscreen || name == "--fullscreen";
            options.touch = options.touch || name == "--touch";
            options.overlay = options.overlay || name == "--overlay";
            options.debugBreaks = options.debugBreaks || name == "--debug-breaks";
            continue;
        }
        // Without an equals sign the next argument is the value, whatever it looks like: "--frames
        // -5" reaches the range check with "-5". Advancing index keeps the loop from reading that
        // value again as an argument.
        if (!value)
        {
            if (index + 1 >= arguments.size())
            {
                return fail(name + " needs a value");
            }
            value = arguments[++index];
        }
        const std::string& text = *value;
        if (name == "--frames")
        {
            int64_t frames = 0;
            // Zero is a valid frame count and differs from an unset option, which leaves the
            // optional empty.
            if (!ParseWhole(text, frames) || frames < 0 || frames > MAX_FRAMES)
            {
                return fail("--frames needs a whole number from 0 to " + std::to_string(MAX_FRAMES) +
                            ", not '" + text + "'");
            }
            options.frames = frames;
        }
        else if (name == "--seconds")
        {
            double seconds = 0;
            if (!ParseNumber(text, seconds) || seconds < 0 || seconds > MAX_SECONDS)
            {
                return fail("--seconds needs a number from 0 to 1000000000, not '" + text + "'");
            }
            options.seconds = seconds;
        }
        else if (name == "--dt")
        {
            double dt = 0;
            if (!ParseNumber(text, dt) || dt < MIN_FRAME_TIME || dt > MAX_FRAME_TIME)
            {
                return fail("--dt needs a number of seconds from 0.000001 to 1, not '" + text + "'");
            }
            options.deltaTime = dt;
        }
        else if (name == "--seed")
        {
            uint64_t seed = 0;
            if (!ParseUnsigned(text, seed))
            {
                return fail("--seed needs a whole number of at least 0, not '" + text + "'");
            }
            options.seed = seed;
        }
        else if (name == "--show")
        {
            int64_t profile = 0;
            // The upper limit is what makes the cast to int32_t below lossless.
            if (!ParseWhole(text, profile) || profile < 0 || profile > INT32_MAX)
            {
                return fail("--show needs a profile number of at least 0, not '" + text + "'");
            }
            options.showProfile = static_cast<int32_t>(profile);
        }
        else if (name == "--log-level")
        {
            auto level = Engine::ParseLogLevel(text);
            if (!level)
            {
                return fail("--log-level needs debug, info, warning, error or off, not '" + text + "'");
            }
            options.logLevel = level;
        }
        else if (name == "--window")
        {
            if (!ParseWindowSize(text, options.windowWidth, options.windowHeight))
            {
                return fail("--window needs WIDTHxHEIGHT, each from " + std::to_string(MIN_WINDOW_SIDE) +
                            " to " + std::to_string(MAX_WINDOW_SIDE) + ", not '" + text + "'");
            }
        }
        else if (text.empty())
        {
            // The branches after this one store text or look it up, and "--scene=" would otherwise
            // set an empty scene name. A new option that takes free text belongs below this point,
            // so that it gets the same check.
            return fail(name + " needs a value");
        }
        else if (name == "--screenshot")
        {
            options.screenshotPath = text;
        }
        else if (name == "--content")
        {
            options.contentDirectory = text;
        }
        else if (name == "--scene")
        {
            options.scene = text;
        }
        else if (name == "--platform")
        {
            // The name is resolved here and kept as a plain number, so the header does not need
            // the trigger's enum.
            const auto platform = Loomwork::Core::Trigger::PlatformNamed(text);
            if (!platform)
            {
                return fail(
                    "--platform needs Editor, Mobile, tvOS, Desktop, PS4, XBoxOne, WiiU or Switch, not '" +
                    text + "'");
            }
            options.platform = static_cast<int32_t>(*platform);
        }
        else if (name == "--prefs")
        {
            options.prefsPath = text;
        }
        else if (name == "--dump-animation")
        {
            options.dumpAnimation = text;
        }
        else if (name == "--bot")
        {
            if (text != "walk")
            {
                return fail("--bot knows only 'walk', not '" + text + "'");
            }
            options.bot = text;
        }
        else if (name == "--record")
        {
            options.recordPath = text;
        }
        else if (name == "--replay")
        {
            options.replayPath = text;
        }
    }

    // Which options a command takes is known only once the whole line is read, as options may
    // come before the command.
    options.command = named.value_or(Command::Play);
    // The set is sorted, so the option reported is the first unfitting one in alphabetical order,
    // not in typed order. The value returned by fail is dropped, because the error is already in
    // parsed.
    auto checkOptions = [&](const std::set<std::string>& allowed, const char* command) -> bool
    {
        for (const std::string& name : seen)
        {
            if (allowed.count(name) == 0)
            {
                fail(name + " is not an option of " + command + " (see --help)");
                return false;
            }
        }
        return true;
    };
    // At most one of the four checks runs, since each first compares the command. When it fails,
    // parsed already carries the message.
    if ((options.command == Command::Check && !checkOptions(CHECK_OPTIONS, "check")) ||
        (options.command == Command::Types && !checkOptions(TYPES_OPTIONS, "types")) ||
        (options.command == Command::Saves && !checkOptions(SAVES_OPTIONS, "saves")) ||
        (options.command == Command::Analytics && !checkOptions(ANALYTICS_OPTIONS, "analytics")))
    {
        return parsed;
    }
    // For the four named commands the sets above have settled this already: "check --show 1" never
    // gets here. This test and the next two therefore only stop a plain play run from taking
    // another command's option.
    if (options.command != Command::Saves && seen.count("--show") != 0)
    {
        return fail("--show is only an option of saves (see --help)");
    }
    if (options.command != Command::Check && seen.count("--json") != 0)
    {
        return fail("--json is only an option of check (see --help)");
    }
    if (options.command != Command::Types && seen.count("--markdown") != 0)
    {
        return fail("--markdown is only an option of types (see --help)");
    }
    // Help wins over version when both are given. The command is replaced only after the checks
    // above, so "--help --json" without check is still refused, and the checks below apply as
    // well.
    if (seen.count("--help") != 0)
    {
        options.command = Command::Help;
    }
    else if (seen.count("--version") != 0)
    {
        options.command = Command::Version;
    }
    // --platform and --debug-breaks are left out of the refused names, because they may be given
    // with the recording's own values. Comparing them needs the recording's contents, which are
    // not read during parsing.
    if (options.replayPath)
    {
        // A recording fixes what a run depends on (the saves included, which a replay keeps in
        // memory); another value here would make it another run. Recording a replay is allowed:
        // it writes the same recording again.
        for (const char* fixed : {"--bot", "--seed", "--dt", "--scene", "--prefs"})
        {
            // The typed names are tested and not the stored values, because deltaTime holds 1/60
            // even when --dt was not given.
            if (seen.count(fixed) != 0)
            {
                return fail(std::string(fixed) +
                            " cannot go with --replay, which takes it from the recording");
            }
        }
    }
    if (options.headless && options.screenshotPath)
    {
        return fail("--screenshot needs drawn frames, which --headless does not make");
    }
    return parsed;
}

} // namespace Quillmark
