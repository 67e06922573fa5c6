#include "engine/assets/ImageLoader.h"
#include "engine/math/Vector3.h"
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;
using ::testing::Not;

// The shipped first world, played by the program as ./scripts/play plays it, each test with a
// preference database of its own.
class WorldTest : public Testing::ProgramFixture
{
protected:
    static std::string ShippedContent()
    {
        const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
        return (std::filesystem::path(source != nullptr ? source : ".") / "content").string();
    }
    int Play(std::vector<std::string> arguments, const std::string& prefs = "prefs.sqlite3")
    {
        for (const std::string& fixed :
             {std::string("--scene"), std::string("World"), std::string("--content"), ShippedContent(),
              std::string("--prefs"), Path(prefs)})
            arguments.push_back(fixed);
        return Run(arguments);
    }
    // The bot's report lines "waypoint N/M 'name' reached at S s", in order.
    struct Reached
    {
        int waypoint = 0;
        std::string name;
        double seconds = 0.0;
    };
    std::vector<Reached> ReachedWaypoints() const
    {
        std::vector<Reached> lines;
        const std::string text = out.str();
        const std::regex line(R"(bot: waypoint (\d+)/\d+ '([^']+)' reached at ([0-9.]+) s)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
             ++it)
            lines.push_back({std::stoi((*it)[1]), (*it)[2], std::stod((*it)[3])});
        return lines;
    }
    // The hero's saved position in profile 0 of this test's database.
    std::optional<Engine::Vector3> SavedHeroPosition()
    {
        if (Run({"saves", "--show", "0", "--prefs", Path("prefs.sqlite3")}) != EXIT_OK)
            return std::nullopt;
        const std::string text = out.str();
        const std::regex record(
            R"re(character:player\s*\{\s*"position"\s*:\s*\{\s*"x"\s*:\s*([-0-9.e+]+)\s*,)re"
            R"re(\s*"y"\s*:\s*([-0-9.e+]+)\s*,\s*"z"\s*:\s*([-0-9.e+]+))re");
        std::smatch match;
        if (!std::regex_search(text, match, record))
            return std::nullopt;
        return Engine::Vector3(std::stof(match[1]), std::stof(match[2]), std::stof(match[3]));
    }
};

TEST_F(WorldTest, TheBotWalksTheHeroRoundEveryWaypointOfTheRouteWithTheStick)
{
    ASSERT_EQ(Play({"--headless", "--bot", "walk", "--seconds", "40", "--seed", "11"}), EXIT_OK) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("bot: walking 'Hero' round 4 waypoints of 'Bot Route'"));
    EXPECT_THAT(out.str(), Not(HasSubstr("not reached")));
    const std::vector<Reached> reached = ReachedWaypoints();
    // From the start at (0, 0, -10) the first corner is 10 m away, each further one 20 m: at 5 m/s a
    // lap takes about 14 s, so 40 s is more than two laps.
    ASSERT_GE(reached.size(), 8u) << out.str();
    for (std::size_t index = 0; index < reached.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(reached[index].waypoint, static_cast<int>(index % 4) + 1) << "in route order";
        if (index > 0)
        {
            EXPECT_GT(reached[index].seconds, reached[index - 1].seconds);
            EXPECT_LT(reached[index].seconds - reached[index - 1].seconds, 8.0) << "a corner took too long";
        }
    }
    EXPECT_EQ(reached[0].name, "Corner south-east");
}

TEST_F(WorldTest, ABotThatCannotReachAWaypointInTimeFailsTheRun)
{
    // A route whose second corner lies inside a rock's collider: the hero pushes against the rock
    // until the waypoint's time runs out.
    const std::filesystem::path copy = directory / "content";
    std::filesystem::copy(ShippedContent(), copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path scene = copy / "scenes" / "World.scene.json";
    std::ifstream in(scene);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string corner = R"("name": "Corner north-east", "transform": {"position": [10, 0, 10]})";
    const std::size_t at = text.find(corner);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, corner.size(), R"("name": "Corner north-east", "transform": {"position": [14, 0, 3]})");
    std::ofstream(scene) << text;
    const int status = Run({"--headless", "--bot", "walk", "--seconds", "40", "--seed", "11", "--content",
                            copy.string(), "--prefs", Path("prefs.sqlite3")});
    EXPECT_EQ(status, 1) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("bot: waypoint 2/4 'Corner north-east' not reached within 15.000 s"));
    EXPECT_EQ(ReachedWaypoints().size(), 1u);
    EXPECT_THAT(out.str(), HasSubstr("state hash "));
}

TEST_F(WorldTest, PlayingAgainPutsTheHeroBackWhereItStopped)
{
    ASSERT_EQ(Play({"--headless", "--bot", "walk", "--seconds", "5", "--seed", "3"}), EXIT_OK) << out.str();
    const std::optional<Engine::Vector3> stopped = SavedHeroPosition();
    ASSERT_TRUE(stopped) << out.str();
    // Well away from where the world places the hero, (0, 0, -10).
    EXPECT_GT(std::hypot(stopped->x - 0.0F, stopped->z + 10.0F), 5.0F);

    // Played again, without the bot: the start sequence loads the last save.
    ASSERT_EQ(Play({"--headless", "--seconds", "1", "--seed", "4"}), EXIT_OK) << out.str();
    const std::optional<Engine::Vector3> again = SavedHeroPosition();
    ASSERT_TRUE(again) << out.str();
    EXPECT_NEAR(again->x, stopped->x, 0.05F);
    EXPECT_NEAR(again->z, stopped->z, 0.05F);
    EXPECT_NEAR(again->y, stopped->y, 0.05F);
}

TEST_F(WorldTest, ARecordedBotRunReplaysToTheSameStateHash)
{
    ASSERT_EQ(
        Play({"--headless", "--bot", "walk", "--seconds", "6", "--seed", "21", "--record", Path("run.json")}),
        EXIT_OK)
        << out.str();
    ASSERT_GE(ReachedWaypoints().size(), 1u) << out.str();
    const std::string hash = Hash();
    ASSERT_EQ(Run({"--headless", "--replay", Path("run.json"), "--content", ShippedContent()}), EXIT_OK)
        << err.str();
    EXPECT_EQ(Hash(), hash);
    // Without the bot's touches the same seed ends elsewhere.
    ASSERT_EQ(Play({"--headless", "--seconds", "6", "--seed", "21"}, "other.sqlite3"), EXIT_OK);
    EXPECT_NE(Hash(), hash);
}

TEST_F(WorldTest, AScreenshotShowsTheSkyTheGroundTheHeroAndThePushedStick)
{
    Testing::NoDisplay noDisplay;
    const std::string shot = Path("world.png");
    // Drawn offscreen in a window, as on a phone; the bot's finger is on the stick.
    ASSERT_EQ(Play({"--bot", "walk", "--seconds", "2.5", "--seed", "1", "--window", "270x480", "--screenshot",
                    shot}),
              EXIT_OK)
        << out.str() << err.str();
    EXPECT_EQ(ReachedWaypoints().size(), 1u) << "the bot steers in a window too";
    std::ifstream file(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string problem;
    std::optional<Engine::ImageData> image = Engine::ImageLoader::Decode(bytes, problem);
    ASSERT_TRUE(image) << problem;
    ASSERT_EQ(image->width, 270);
    ASSERT_EQ(image->height, 480);
    // The share of pixels in a box (rows from the top) that pass `is`.
    auto share = [&](int left, int top, int right, int bottom, auto is)
    {
        int passed = 0;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                const std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * 270 + x) * 4];
                passed += is(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return static_cast<double>(passed) / ((right - left) * (bottom - top));
    };
    auto sky = [](int r, int g, int b) { return b > r + 40 && b > g + 20; };
    // Grass or the dirt of the paths.
    auto ground = [](int r, int g, int b)
    { return (g > r + 40 && g > b + 60) || (r > g + 20 && g > b + 20); };
    // The hero's red tunic and cape.
    auto tunic = [](int r, int g, int b) { return r > 140 && g < 90 && b < 90; };
    auto white = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
    EXPECT_GT(share(0, 0, 270, 20, sky), 0.9) << "the sky above the horizon";
    EXPECT_GT(share(0, 440, 270, 480, ground), 0.9) << "the meadow at the bottom";
    EXPECT_GT(share(80, 200, 140, 310, tunic), 0.02) << "the hero in the middle";
    // The stick's base went down under the finger (a quarter across, 30 % up) and its white knob
    // is pushed off the centre: west, to the next corner.
    EXPECT_GT(share(27, 296, 107, 376, white), 0.08) << "the stick under the finger";
    EXPECT_GT(share(27, 296, 67, 376, white), share(67, 296, 107, 376, white) + 0.05) << "the knob pushed";
}

} // namespace
} // namespace Quillmark
