/*
 * Runs the program twice over one preference database and checks that the quality level picked in
 * the first run is stored and then taken up by the second. SetUp writes a game of two scenes:
 * Settings, which picks Low as it starts, and Plain, which has no objects. Arguments points both
 * runs at the same database and content. The Settings run has to come first, since Plain can learn
 * the level only from what that run left behind.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Quality.h"
#include "tests/app/ProgramFixture.h"

namespace Quillmark::Testing
{
namespace
{

// The graphics quality a player picks is in the preference file the game commits at its end, and
// the next run starts at that level.
class QualityPreferenceTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        // Makes the temporary folder that Write and Path resolve against, so it comes before the
        // files below.
        ProgramFixture::SetUp();
        Write("game/scenes.json", R"({"scenes": ["Plain", "Settings"]})");
        Write("game/Loomwork/provider.loomwork.default.asset.json",
              R"({"type": "Loomwork.Core.DataProviderDefault", "title": "Preference store"})");
        Write("game/scenes/Plain.scene.json", R"({"objects": []})");
        // The settings screen's start picks the first level, Low.
        Write("game/scenes/Settings.scene.json", R"({"objects": [
          {"id": "starter", "name": "Starter", "components": [
            {"type": "Loomwork.Core.ActionQualitySettings", "id": "low", "level": 0},
            {"type": "Loomwork.Core.IActionsList", "id": "steps", "actions": [{"ref": "low"}]},
            {"type": "Loomwork.Core.Actions", "id": "actions", "actionsList": {"ref": "steps"}},
            {"type": "Loomwork.Core.IgniterStart", "id": "onStart", "trigger": {"ref": "trigger"}},
            {"type": "Loomwork.Core.Trigger", "id": "trigger",
             "igniters": {"keys": [-1], "values": [{"ref": "onStart"}]},
             "items": [{"option": 1, "actions": {"ref": "actions"}}]}]}
        ]})");
    }
    // A mode other than "headless" asks for a screenshot instead, which makes the run draw.
    std::vector<std::string> Arguments(const std::string& scene, const std::string& mode) const
    {
        std::vector<std::string> arguments = {
            "--frames",  "3",          "--scene",     scene,  "--prefs", Path("prefs.sqlite3"),
            "--content", Path("game"), "--log-level", "debug"};
        if (mode == "headless")
            arguments.push_back("--headless");
        else
            arguments.insert(arguments.end(), {"--screenshot", Path("shot.png")});
        return arguments;
    }
};

TEST_F(QualityPreferenceTest, ThePickedLevelIsCommittedAndTakenAgainByTheNextRun)
{
    ASSERT_EQ(Run(Arguments("Settings", "headless")), 0) << err.str();
    {
        // The inner block drops the test's own store before the second run opens the same file.
        auto opened = Engine::SqlitePreferenceStore::Open(Path("prefs.sqlite3"));
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.store->GetString(Engine::Quality::PREF_KEY), "Low");
    }
    // Drawn (offscreen), so the renderer asks for the level.
    NoDisplay noDisplay;
    // Created before the run whose messages it has to catch; the line looked for is a Debug one,
    // the level Arguments asks for.
    Engine::LogCapture log;
    ASSERT_EQ(Run(Arguments("Plain", "drawn")), 0) << err.str();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "Graphics quality \"Low\", as the player chose it"));
}

} // namespace
} // namespace Quillmark::Testing
