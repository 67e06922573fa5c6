/*
 * Writes small broken scenes into a temporary directory, runs the content check over them and
 * compares the printed lines word for word. One test walks a table of cases, each pairing a
 * scene's objects with the lines expected for them; the other covers files that cannot be parsed
 * as JSON. Both rewrite the same Demo scene through Write and then call Check, which turns each
 * problem into text. The game's types have to be registered first, because the cases name
 * components such as Loomwork.Core.Actions.
 */
#include "engine/content/ContentCheck.h"
#include "app/Application.h"
#include "engine/content/ContentRoot.h"
#include "engine/log/Log.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Quillmark
{
namespace
{

// Each mistake a designer is likely to make, fed to the content check of the game's own types:
// the exact line it prints, position included.
class ContentCheckTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterGameTypes();
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable string.
        // The member is set only once that succeeded, so TearDown, which runs even after a failed
        // assertion here, never gets the raw pattern to delete.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-check-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        std::filesystem::remove_all(directory);
    }

    // Replaces an existing file whole, so one test can write the same scene many times. Binary
    // mode keeps columns and the byte-order mark as given, and the temporary stream closes at the
    // end of its statement, before Check reads the file.
    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative, std::ios::binary) << text;
    }
    // Errors and warnings come back in one list, in the order the check reports them. The name
    // given to ContentRoot is what messages show: the files lie directly in the temporary
    // directory, yet the lines begin with content/.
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

// The scene's objects start on line 2; each case's objects are written one per line.
std::string DemoScene(const std::string& objects)
{
    return "{\"objects\": [\n" + objects + "\n]}\n";
}

TEST_F(ContentCheckTest, EachMistakeGivesItsExactMessageAndPosition)
{
    struct Case
    {
        const char* mistake;
        std::string objects;
        // The whole list is compared, so an extra message fails too: in the unknown type case a
        // button refers to run inside the unknown component, and that reference must not add a
        // second line.
        std::vector<std::string> lines;
    };
    // Line, column and path follow this prefix. Both numbers count from 1 and point at the opening
    // quote of the key, not at its value: in the first case 3:91 is where "arg" starts.
    const std::string demo = "content/scenes/Demo.scene.json:";
    // In the expected paths an id stands in brackets after the index, as in /objects/0(sign);
    // without one the index stands alone. Warnings are marked after the position, errors are not.
    const std::vector<Case> cases = {
        {"a number handed to a method that takes a text",
         R"({"id": "sign", "components": [{"type": "Engine.Text", "id": "label"},
  {"type": "Engine.Button", "onClick": [{"target": {"ref": "label"}, "method": "SetText", "arg": 5}]}]})",
         {demo +
          "3:91: /objects/0(sign)/components/1/onClick/0/arg: SetText takes a text, not a whole number"}},
        {"a text handed to a method that takes a flag",
         R"({"id": "door", "components": [{"type": "Engine.Button", "onClick": [{"target": {"ref": "door"}, "method": "SetActive", "arg": "yes"}]}]})",
         {demo +
          "2:120: /objects/0(door)/components/0/onClick/0/arg: SetActive takes a flag (true or false), "
          "not a text"}},
        {"an enumeration out of range",
         R"({"id": "hud", "rectTransform": {}, "components": [{"type": "Engine.Canvas", "renderMode": 7}]})",
         {demo + "2:77: /objects/0(hud)/components/0/renderMode: 7 is not one of 0 screen overlay, 1 screen "
                 "camera, 2 world"}},
        {"a value the engine clamps",
         R"({"rectTransform": {}, "components": [{"type": "Engine.Text", "fontSize": 4000}]})",
         {demo +
          "2:62: warning: /objects/0/components/0/fontSize: 4000 is out of range (0 to 1000); 1000 is used"}},
        {"a negative wait",
         R"({"components": [{"type": "Loomwork.Core.ActionWait", "waitTime": -1}]})",
         {demo + "2:54: /objects/0/components/0/waitTime: -1 is out of range (at least 0)"}},
        {"a button whose list is only a note",
         R"({"id": "menu", "components": [{"type": "Loomwork.Core.Actions", "id": "run"}]},
{"id": "start", "rectTransform": {}, "components": [{"type": "Loomwork.Core.ButtonActions", "actions": {"ref": "run"}}]})",
         {demo +
          "3:93: warning: /objects/1(start)/components/0/actions: a click runs only what onClick calls, "
          "and onClick calls nothing; add {\"target\": {\"ref\": \"<the list's id>\"}, \"method\": "
          "\"Execute\"} to onClick"}},
        {"an unknown type, and a reference into it",
         R"({"components": [{"type": "Loomwork.Core.Actoins", "id": "run"}]},
{"components": [{"type": "Engine.Button", "onClick": [{"target": {"ref": "run"}, "method": "Execute"}]}]})",
         {demo + "2:18: /objects/0/components/0(run)/type: unknown type Loomwork.Core.Actoins (did you mean "
                 "Loomwork.Core.Actions?)"}},
        {"a duplicate id",
         R"({"id": "hero"},
{"id": "hero"})",
         {demo + "3:2: /objects/1(hero)/id: duplicate id hero (the first is at /objects/0/id)"}},
        {"a reference of the wrong type",
         R"({"components": [{"type": "Loomwork.Core.ActionWait", "id": "wait"},
  {"type": "Loomwork.Core.Actions", "actionsList": {"ref": "wait"}}]})",
         {demo + "3:37: /objects/0/components/1/actionsList: wait is a Loomwork.Core.ActionWait, not a "
                 "Loomwork.Core.IActionsList"}},
        {"a reference to an object without the component",
         R"({"id": "plain"},
{"components": [{"type": "Loomwork.Core.Actions", "actionsList": {"ref": "plain"}}]})",
         {demo + "3:51: /objects/1/components/0/actionsList: plain is an object without a "
                 "Loomwork.Core.IActionsList"}},
        {"a misspelt id",
         R"({"id": "hero", "components": [{"type": "Loomwork.Core.Actions", "id": "heroActions"}]},
{"components": [{"type": "Engine.Button", "onClick": [{"target": {"ref": "heroActoins"}, "method": "Execute"}]}]})",
         {demo + "3:56: /objects/1/components/0/onClick/0/target: unknown id heroActoins (did you mean "
                 "heroActions?)"}},
        {"a misspelt method",
         R"({"id": "label", "rectTransform": {}, "components": [{"type": "Engine.Text"},
  {"type": "Engine.Button", "onClick": [{"target": {"ref": "label"}, "method": "SetTxt"}]}]})",
         {demo +
          "3:70: /objects/0(label)/components/1/onClick/0/method: no bindable method SetTxt on the target "
          "(did you mean SetText?)"}},
        {"a misspelt field",
         R"({"id": "hero", "nmae": "Hero"})",
         {demo + "2:16: /objects/0(hero)/nmae: unknown field (did you mean name?)"}},
        {"a template path written with its suffix",
         R"({"template": "Props/Crate.object.json"})",
         {demo +
          "2:2: /objects/0/template: no template Props/Crate.object.json (looked for "
          "content/Props/Crate.object.json.object.json); resource paths are written without the file's "
          "suffix: Props/Crate"}},
    };
    for (const Case& c : cases)
    {
        Write("scenes.json", R"({"scenes": ["Demo"]})");
        Write("scenes/Demo.scene.json", DemoScene(c.objects));
        // EXPECT rather than ASSERT lets the later cases run after a failure, and the mistake text
        // names the one that failed.
        EXPECT_EQ(Check(), c.lines) << c.mistake;
    }
}

TEST_F(ContentCheckTest, FilesThatAreNotJsonSayWhereAndWhy)
{
    Write("scenes.json", R"({"scenes": ["Demo"]})");
    Write("scenes/Demo.scene.json", "{\"objects\": [\n  {\"id\": \"hero\",");
    EXPECT_THAT(Check(),
                ::testing::ElementsAre("content/scenes/Demo.scene.json:2:17: /: not valid JSON: unexpected "
                                       "end of file"));
    // The brace is no hex digit, so it ends the last escape. The JSON behind the mark is complete,
    // which leaves the mark as the only cause of the message.
    Write("scenes/Demo.scene.json", "\xEF\xBB\xBF{\"objects\": []}");
    EXPECT_THAT(Check(),
                ::testing::ElementsAre("content/scenes/Demo.scene.json:1:1: /: not valid JSON: the file "
                                       "starts with a UTF-8 byte-order mark; save it as UTF-8 without one"));
}

} // namespace
} // namespace Quillmark
