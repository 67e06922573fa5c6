/*
 * Holds the graphics quality levels, the chosen level and the expensive settings in effect for the
 * current world services. State fills them on first use from the settings resource or the built-in
 * levels, after which a stored player choice overrides the default; UseLevels sets them directly
 * instead. The shadow map size and sample count are kept apart from the chosen level, so SetLevel
 * can switch levels without touching them, and Applied puts the two together. The level list must
 * never be empty and the index must stay inside it, because readers index without checking.
 */
#include "engine/render/Quality.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflection/Reflect.h"
#include "engine/services/WorldServices.h"

namespace Engine
{

namespace
{

// Sane and the ranges in QualityLevel::Reflect both use these limits, so content and code are held
// to the same ones.
constexpr int MIN_SHADOW_MAP = 64;
constexpr int MAX_SHADOW_MAP = 8192;
constexpr int MAX_SAMPLES = 16;
constexpr float MIN_SCALE = 0.1f;
constexpr float MAX_SCALE = 2.0f;

struct QualityState
{
    // False until Load or UseLevels has filled the rest.
    bool ready = false;
    std::vector<QualityLevel> levels;
    int level = 0;
    // The expensive settings in effect.
    int shadowMapSize = 1024;
    int msaaSamples = 1;
};

// Levels made in code are kept inside the limits content is held to.
QualityLevel Sane(QualityLevel level)
{
    level.shadowMapSize = std::clamp(level.shadowMapSize, MIN_SHADOW_MAP, MAX_SHADOW_MAP);
    level.msaaSamples = std::clamp(level.msaaSamples, 1, MAX_SAMPLES);
    // Written as a comparison because NaN fails it and becomes MIN_SCALE; std::clamp would let NaN
    // through.
    level.renderScale = level.renderScale >= MIN_SCALE ? std::min(level.renderScale, MAX_SCALE) : MIN_SCALE;
    return level;
}

void ApplyExpensive(QualityState& state)
{
    state.shadowMapSize = state.levels[state.level].shadowMapSize;
    state.msaaSamples = state.levels[state.level].msaaSamples;
}

void Load(QualityState& state)
{
    state.ready = true;
    TypeOf<QualitySettings>(); // known to content wherever the quality is asked for
    const auto* settings = Resources::Load<QualitySettings>(QualitySettings::RESOURCE_PATH);
    if (settings != nullptr && !settings->levels.empty())
    {
        for (const QualityLevel& level : settings->levels)
            state.levels.push_back(Sane(level));
        // A default outside the list goes to the nearest level: 5 with three levels becomes 2.
        state.level = std::clamp(settings->defaultLevel, 0, static_cast<int>(state.levels.size()) - 1);
    }
    else
    {
        state.levels = QualitySettings::BuiltInLevels();
        state.level = QualitySettings::BUILT_IN_DEFAULT;
    }
    PreferenceStore& prefs = Preferences::Store();
    if (prefs.HasKey(Quality::PREF_KEY))
    {
        const std::string stored = prefs.GetString(Quality::PREF_KEY);
        // The choice is stored by name, so it survives levels being reordered or inserted. With
        // repeated names the first one wins.
        auto found = std::find_if(state.levels.begin(), state.levels.end(),
                                  [&stored](const QualityLevel& level) { return level.name == stored; });
        if (found != state.levels.end())
        {
            state.level = static_cast<int>(found - state.levels.begin());
            Log::Debug(fmt::format("Graphics quality \"{}\", as the player chose it", stored));
        }
        else
            Log::Warning(fmt::format("The stored graphics quality \"{}\" is no longer a level; using \"{}\"",
                                     stored, state.levels[state.level].name));
    }
    // Has to come after the stored choice is settled, so the expensive settings belong to the
    // final level and not to the default.
    ApplyExpensive(state);
}

QualityState& State()
{
    // Looked up on every call, since the current services can change and the state belongs to
    // them.
    QualityState& state = WorldServices::Current().Get<QualityState>();
    if (!state.ready)
        Load(state);
    return state;
}

} // namespace

void QualityLevel::Reflect(TypeBuilder<QualityLevel>& type)
{
    type.Name("Engine.QualityLevel")
        .Field("name", &QualityLevel::name)
        .Field("shadowMapSize", &QualityLevel::shadowMapSize)
        .Range(MIN_SHADOW_MAP, MAX_SHADOW_MAP)
        .Field("msaaSamples", &QualityLevel::msaaSamples)
        .Range(1, MAX_SAMPLES)
        .Field("renderScale", &QualityLevel::renderScale)
        .Range(0.1, 2.0); // MIN_SCALE, MAX_SCALE as written
}

std::vector<QualityLevel> QualitySettings::BuiltInLevels()
{
    // Load and UseLevels take these without passing them through Sane, so the numbers must stay
    // within the limits above.
    return {{"Low", 512, 1, 0.75f}, {"Medium", 1024, 1, 1.0f}, {"High", 2048, 4, 1.0f}};
}

void QualitySettings::CheckContent(std::vector<ReadError>& problems) const
{
    // Returns early because the message below computes size() - 1, which would wrap around to a
    // huge number for an empty list.
    if (levels.empty())
    {
        problems.push_back({"/levels", "lists no quality level"});
        return;
    }
    if (defaultLevel < 0 || defaultLevel >= static_cast<int>(levels.size()))
        problems.push_back(
            {"/defaultLevel", fmt::format("no level {} (levels 0 to {})", defaultLevel, levels.size() - 1)});
}

void QualitySettings::Reflect(TypeBuilder<QualitySettings>& type)
{
    type.Name("Engine.QualitySettings")
        .Base<DataAsset>()
        .Field("levels", &QualitySettings::levels)
        .Field("defaultLevel", &QualitySettings::defaultLevel);
}

// The reference points into the shared state; UseLevels rebuilds that list, so it should not be
// held across such a call.
const std::vector<QualityLevel>& Quality::Levels()
{
    return State().levels;
}

int Quality::GetLevel()
{
    return State().level;
}

const QualityLevel& Quality::Current()
{
    QualityState& state = State();
    return state.levels[state.level];
}

int Quality::SetLevel(int index, bool applyExpensive)
{
    QualityState& state = State();
    const int last = static_cast<int>(state.levels.size()) - 1;
    // An index out of range is moved to the nearest level and reported: 7 with three levels uses
    // 2, which is also what the caller gets back.
    const int level = std::clamp(index, 0, last);
    if (level != index)
        Log::Warning(fmt::format("There is no graphics quality level {} (levels 0 to {}); using {} (\"{}\")",
                                 index, last, level, state.levels[level].name));
    state.level = level;
    // When skipped, going from the built-in "Low" to "High" makes Applied give High's name and
    // render scale 1.0, but still a 512 shadow map and 1 sample.
    if (applyExpensive)
        ApplyExpensive(state);
    // Stored even when the expensive settings were held back; the next Load finds the name and
    // applies the level in full.
    Preferences::Store().SetString(PREF_KEY, state.levels[level].name);
    return level;
}

QualityLevel Quality::Applied()
{
    const QualityState& state = State();
    QualityLevel applied = state.levels[state.level];
    applied.shadowMapSize = state.shadowMapSize;
    applied.msaaSamples = state.msaaSamples;
    return applied;
}

void Quality::UseLevels(std::vector<QualityLevel> levels, int level)
{
    // Fetched directly, since State would first load the content and the stored choice. Marking it
    // ready keeps a later call from loading over these levels. The player's stored choice is
    // neither read nor changed here.
    QualityState& state = WorldServices::Current().Get<QualityState>();
    state.ready = true;
    state.levels.clear();
    for (QualityLevel& entry : levels)
        state.levels.push_back(Sane(std::move(entry)));
    // An empty list falls back to the built-in levels, which also keeps the upper bound of the
    // clamp below from going negative.
    if (state.levels.empty())
        state.levels = QualitySettings::BuiltInLevels();
    state.level = std::clamp(level, 0, static_cast<int>(state.levels.size()) - 1);
    ApplyExpensive(state);
}

} // namespace Engine
