/*
 * Runs the worked example of docs/content-format.md as real content, so a change to the document
 * or to the engine that breaks their agreement fails here. Each test parses the markdown into a
 * map from path to text and writes those files into the fixture's temporary directory. Two tests
 * then pass the directory to ContentCheck, the first also comparing the reported line with the one
 * the document prints. The last test makes the directory the content root and plays the scene, so
 * there the files must be written before UseContent and Load.
 */
#include "engine/content/ContentCheck.h"
#include "engine/ui/Text.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/VariablesManager.h"
#include "tests/app/GameContentFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

namespace Quillmark
{
namespace
{

// The files of the designers' worked example, read out of docs/content-format.md: each is a line
// "`content/<path>`:" followed by a ```json block.
std::map<std::string, std::string> WorkedExampleFiles(std::string& misspeltLine)
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "docs" / "content-format.md");
    std::map<std::string, std::string> files;
    std::string line;
    bool inExample = false;
    std::string pending;
    bool afterMisspelling = false;
    while (std::getline(in, line))
    {
        // A "### " heading does not match, as its third character is not a space, so subsections
        // stay inside the example; the next "## " heading ends it.
        if (line.rfind("## ", 0) == 0)
        {
            inExample = line == "## Worked example";
            continue;
        }
        if (!inExample)
        {
            continue;
        }
        // The prefix takes 9 characters and the suffix 2, which is why the path is size - 11 long:
        // "`content/scenes.json`:" has 22 characters and gives the 11 of "scenes.json". The size
        // test stands first so that the subtractions cannot wrap around on a short line.
        if (line.size() > 12 && line.rfind("`content/", 0) == 0 && line.substr(line.size() - 2) == "`:")
        {
            pending = line.substr(9, line.size() - 11);
            continue;
        }
        if (line.rfind("A misspelt field", 0) == 0)
        {
            afterMisspelling = true;
            continue;
        }
        if (line.rfind("```", 0) == 0)
        {
            std::string block;
            // Reads through the closing fence, so the outer loop never takes that one for an
            // opening fence. Blocks that nothing claims are consumed here too.
            while (std::getline(in, line) && line.rfind("```", 0) != 0)
            {
                block += line + "\n";
            }
            // A path announced before the block wins over the misspelling marker. Clearing it lets
            // one path claim just one block.
            if (!pending.empty())
            {
                files[pending] = block;
                pending.clear();
            }
            else if (afterMisspelling)
            {
                // Only the first line is kept, without its newline, since it is compared with a
                // single ToString() result.
                misspeltLine = block.substr(0, block.find('\n'));
                afterMisspelling = false;
            }
        }
    }
    return files;
}

class ContentFormatExampleTest : public Testing::GameContentTest
{
protected:
    // Builds a new ContentRoot on every call, as a test may check, rewrite a file and check again.
    std::vector<std::string> Check()
    {
        std::vector<std::string> lines;
        for (const Engine::ContentError& problem :
             Engine::ContentCheck::Run(Engine::ContentRoot(directory, "content")))
        {
            lines.push_back(problem.ToString());
        }
        return lines;
    }
};

TEST_F(ContentFormatExampleTest, TheWorkedExamplePassesTheCheckAndItsMisspellingGivesTheLineShown)
{
    std::string misspelt;
    std::map<std::string, std::string> files = WorkedExampleFiles(misspelt);
    ASSERT_EQ(files.size(), 4u) << "scenes.json, the variables database, the template and the scene";
    for (const auto& [path, text] : files)
    {
        Write(path, text);
    }
    EXPECT_EQ(Check(), std::vector<std::string>{});

    std::string scene = files.at("scenes/Courtyard.scene.json");
    size_t field = scene.find("\"waitTime\": 2");
    ASSERT_NE(field, std::string::npos);
    // The 10 characters replaced are the quoted name alone, so ": 2" stays. The new name is just
    // as long, which leaves the rest of the file where it was.
    Write("scenes/Courtyard.scene.json", scene.replace(field, 10, "\"wiatTime\""));
    // Comparing the whole list demands exactly one problem, worded as in the document.
    EXPECT_EQ(Check(), std::vector<std::string>{misspelt});
}

// The walk's duration reads a global variable that the example's own database holds; the check
// tells a name it does not hold.
TEST_F(ContentFormatExampleTest, TheExampleActionReadsAGlobalVariableOfTheExampleDatabase)
{
    std::string misspelt;
    std::map<std::string, std::string> files = WorkedExampleFiles(misspelt);
    for (const auto& [path, text] : files)
    {
        Write(path, text);
    }
    std::string scene = files.at("scenes/Courtyard.scene.json");
    const std::string reference = R"("global": { "name": "walkTime" })";
    size_t field = scene.find(reference);
    ASSERT_NE(field, std::string::npos);
    // Only the reference is misspelt; the database still holds walkTime, so the name lookup is
    // what has to fail.
    Write("scenes/Courtyard.scene.json",
          scene.replace(field, reference.size(), R"("global": { "name": "walkTmie" })"));
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/duration/global/name: no global variable 'walkTmie' in "
                               "Loomwork/Databases/DatabaseVariables"),
              std::string::npos)
        << problems[0];
}

// The example played as the document tells it: a click on the button waits two seconds, walks the
// hero from z -4 to z -2 over the global variable's 1.5 seconds and then sets the sign; with the
// variable changed in play the next walk takes the new time.
TEST_F(ContentFormatExampleTest, ClickingTheButtonWalksTheHeroForAsLongAsTheGlobalVariableSays)
{
    std::string misspelt;
    // The returned map is a temporary, which the range-based for keeps alive until the loop ends.
    for (const auto& [path, text] : WorkedExampleFiles(misspelt))
    {
        Write(path, text);
    }
    UseContent(directory);
    // Comes after UseContent, so the manager starts with the example's content root in place.
    Loomwork::Variables::GlobalVariablesManager::InitializeOnLoad();
    using Loomwork::Variables::VariablesManager;
    // std::get throws if the variable holds another type than float. 1.5 has an exact float value,
    // so plain equality will do.
    ASSERT_EQ(std::get<float>(VariablesManager::GetGlobal("walkTime")), 1.5f);
    Engine::Scene* scene = Load("Courtyard");
    ASSERT_NE(scene, nullptr);
    Step();
    Engine::GameObject* hero = Find(*scene, "Hero");
    Engine::GameObject* button = Find(*scene, "HUD/Greet Button");
    Engine::GameObject* sign = Find(*scene, "HUD/Sign");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(sign, nullptr);
    auto* signText = sign->GetComponent<Engine::Text>();
    ASSERT_NE(signText, nullptr);
    auto heroZ = [&] { return hero->GetTransform().GetPosition().z; };

    Click(*button);
    Advance(1.9);
    EXPECT_EQ(heroZ(), -4.0f) << "the list still waits its two seconds";
    // 2.75 seconds after the click the walk has run 0.75 of its 1.5 seconds: -4 + 2 * 0.75 / 1.5 =
    // -3. The tolerance of 0.1 allows for about 0.075 seconds of frame rounding.
    Advance(0.1 + 0.75);
    EXPECT_NEAR(heroZ(), -3.0f, 0.1f) << "half of the 1.5 seconds walked";
    EXPECT_EQ(signText->GetText(), "...");
    // Reaches 3.6 seconds, just past the end at 2 + 1.5 = 3.5.
    Advance(0.85);
    EXPECT_EQ(heroZ(), -2.0f);
    EXPECT_EQ(signText->GetText(), "Welcome!");

    // Back to the starting state by hand; otherwise the hero would already stand at -2 and the
    // sign would already read "Welcome!".
    hero->GetTransform().SetPosition(Engine::Vector3(0, 0, -4));
    signText->SetText("...");
    VariablesManager::SetGlobal("walkTime", 3.0f);
    Click(*button);
    // At 3.5 seconds a walk still using the old 1.5 would be finished at -2, so -3 here proves
    // that the new value was read.
    Advance(2.0 + 1.5);
    EXPECT_NEAR(heroZ(), -3.0f, 0.1f) << "half of the 3 seconds walked";
    EXPECT_EQ(signText->GetText(), "...");
    Advance(1.6);
    EXPECT_EQ(heroZ(), -2.0f);
    EXPECT_EQ(signText->GetText(), "Welcome!");
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Quillmark
