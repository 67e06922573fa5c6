#include "app/Application.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentRoot.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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
        if (line.rfind("## ", 0) == 0)
        {
            inExample = line == "## Worked example";
            continue;
        }
        if (!inExample)
        {
            continue;
        }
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
            while (std::getline(in, line) && line.rfind("```", 0) != 0)
            {
                block += line + "\n";
            }
            if (!pending.empty())
            {
                files[pending] = block;
                pending.clear();
            }
            else if (afterMisspelling)
            {
                misspeltLine = block.substr(0, block.find('\n'));
                afterMisspelling = false;
            }
        }
    }
    return files;
}

class ContentFormatExampleTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterGameTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-example-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        std::filesystem::remove_all(directory);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative, std::ios::binary) << text;
    }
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

    std::filesystem::path directory;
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
    Write("scenes/Courtyard.scene.json", scene.replace(field, 10, "\"wiatTime\""));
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
    Write("scenes/Courtyard.scene.json",
          scene.replace(field, reference.size(), R"("global": { "name": "walkTmie" })"));
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/duration/global/name: no global variable 'walkTmie' in "
                               "Loomwork/Databases/DatabaseVariables"),
              std::string::npos)
        << problems[0];
}

} // namespace
} // namespace Quillmark
