/*
 * Checks how scene and template files written as JSON become game objects, and how faults in them
 * are reported. A test writes content into the fixture's folder, then either loads the scene named
 * Demo and walks the resulting tree, or runs the content check and compares its messages in order.
 * Reading goes in stages that the tests rely on: objects and fields first, then references and
 * event hooks, then creation calls. The last fixture builds chains of templates to reach the
 * limits on instancing depth, object count and nesting.
 */
#include "tests/engine/content/ContentFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing
{
namespace
{

using ::testing::ElementsAre;

class SceneContentTest : public ContentFixture
{
};

TEST_F(SceneContentTest, SceneLoadsByNameWithItsTreeAndFieldsBeforeCreationCalls)
{
    // WriteDemo takes just the array of objects and puts it under "objects", which is why the
    // problem paths in this file begin with /objects. The scene is also listed, so it can be
    // loaded by name straight away.
    WriteDemo(R"([
      {"id": "hero", "name": "Hero", "tag": "Player", "layer": 8,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": {"x": 2, "y": 2, "z": 2}},
       "components": [{"type": "Tests.Mover", "id": "heroMover", "speed": 4.5, "steps": 3, "direction": [0, 0, 1]},
                      {"type": "Tests.Label", "enabled": false, "text": "hi"}],
       "children": [{"id": "sword", "name": "Sword", "transform": {"position": {"x": 0.5}}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Tests.Mover"}]}
    ])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetRootCount(), 2u);
    GameObject* hero = scene->GetRootGameObjects()[0];
    EXPECT_EQ(hero->GetName(), "Hero");
    EXPECT_EQ(hero->GetTag(), "Player");
    EXPECT_EQ(hero->GetLayer(), 8);
    EXPECT_EQ(hero->GetTransform().GetLocalPosition(), (Vector3{1, 2, 3}));
    // A turn of 90 degrees about y takes forward to right. The rotation goes through
    // floating-point trigonometry, so it is compared with a tolerance, while values copied
    // straight from the file are compared exactly.
    EXPECT_TRUE(Vector3::Approximately(hero->GetTransform().Forward(), Vector3::Right(), 1e-5f));
    EXPECT_EQ(hero->GetTransform().GetLocalScale(), (Vector3{2, 2, 2}));
    ASSERT_EQ(hero->GetTransform().GetChildCount(), 1u);
    GameObject& sword = hero->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(sword.GetName(), "Sword");
    // The file gives x alone, and y and z stay 0. Vectors can be written as an array or as an
    // object with named parts.
    EXPECT_EQ(sword.GetTransform().GetLocalPosition(), (Vector3{0.5f, 0, 0}));

    auto* mover = hero->GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->steps, 3);
    EXPECT_EQ(mover->direction, Vector3::Forward());
    EXPECT_EQ(mover->created, 1);
    EXPECT_EQ(mover->speedAtCreation, 4.5f); // the fields were read before the creation call
    auto* label = hero->GetComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsEnabled());
    EXPECT_EQ(label->text, "hi");

    GameObject* hidden = scene->GetRootGameObjects()[1];
    EXPECT_FALSE(hidden->IsActiveSelf());
    // An inactive object is built with its components, but its creation calls wait, as they do for
    // inactive copies.
    EXPECT_EQ(hidden->GetComponent<TestMover>()->created, 0);
}

TEST_F(SceneContentTest, ReferencesResolveOnceEveryObjectExistsCyclesIncluded)
{
    // moverA names moverB before that id has appeared, and moverB's partner leads back to a, so
    // neither could be resolved while its own object is being read.
    WriteDemo(R"([
      {"id": "a", "components": [{"type": "Tests.Mover", "id": "moverA", "partner": {"ref": "moverB"},
                                  "target": {"ref": "b"}, "waypoints": [{"ref": "b"}, {"ref": "a"}, null]}]},
      {"id": "b", "components": [{"type": "Tests.Mover", "id": "moverB", "partner": {"ref": "a"},
                                  "target": {"ref": "moverA"},
                                  "slots": {"keys": [3, 1, 2, 3], "values": [{"ref": "a"}, {"ref": "b"}, {"ref": "a"}, {"ref": "b"}]}}]}
    ])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    auto* a = scene->GetRootGameObjects()[0]->GetComponent<TestMover>();
    auto* b = scene->GetRootGameObjects()[1]->GetComponent<TestMover>();
    EXPECT_EQ(a->partner.Get(), b);
    EXPECT_EQ(b->partner.Get(), a); // an object given for a component slot stands for its component
    EXPECT_EQ(a->target.Get(), &b->GetGameObject());
    EXPECT_EQ(b->target.Get(), &a->GetGameObject()); // and a component for its object
    ASSERT_EQ(a->waypoints.size(), 3u);
    EXPECT_EQ(a->waypoints[0].Get(), &b->GetTransform());
    EXPECT_EQ(a->waypoints[1].Get(), &a->GetTransform());
    // A null entry leaves an empty reference but keeps its place, so the list still has three
    // elements.
    EXPECT_FALSE(a->waypoints[2]);
    // Both sides of the cycle saw their partner at creation, so references are resolved across the
    // whole scene before the first creation call.
    EXPECT_TRUE(a->hadPartnerAtCreation);
    EXPECT_TRUE(b->hadPartnerAtCreation);
    // References inside map values, a repeated key keeping the last one.
    std::vector<std::pair<int32_t, GameObject*>> slots;
    for (const auto& [key, object] : b->slots)
    {
        slots.emplace_back(key, object.Get());
    }
    // Keys and values are paired by index: 3 gets a, 1 gets b, 2 gets a, then 3 comes again and
    // gets b. The repeated key changes its value but keeps its first place, so the map yields 3,
    // 1, 2. Comparing vectors makes that order part of the test.
    std::vector<std::pair<int32_t, GameObject*>> expected = {
        {3, &b->GetGameObject()}, {1, &b->GetGameObject()}, {2, &a->GetGameObject()}};
    EXPECT_EQ(slots, expected);
}

TEST_F(SceneContentTest, EventHooksBindMethodsOnObjectsOfTheFile)
{
    // The hook sits on the second object and names a label on the first, so it depends on
    // reference resolution like an ordinary field.
    WriteDemo(R"([
      {"id": "sign", "components": [{"type": "Tests.Label", "id": "label", "text": "before"}]},
      {"components": [{"type": "Tests.Mover",
                       "onArrive": [{"target": {"ref": "label"}, "method": "SetText", "arg": "arrived"}]}]}
    ])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    auto* mover = scene->GetRootGameObjects()[1]->GetComponent<TestMover>();
    ASSERT_EQ(mover->onArrive.PersistentCallCount(), 1u);
    // Invoke passes the stored "arrived" to SetText, which changes the label from "before".
    mover->onArrive.Invoke();
    EXPECT_EQ(scene->GetRootGameObjects()[0]->GetComponent<TestLabel>()->text, "arrived");

    WriteDemo(R"([
      {"id": "sign", "components": [{"type": "Tests.Label"}]},
      {"components": [{"type": "Tests.Mover", "onArrive": [{"target": {"ref": "sign"}, "method": "Explode"},
                                                           {"target": {"ref": "sign"}, "arg": [1]}]}]}
    ])");
    // The problems of entry 1 come before that of entry 0. A bad arg and a missing method show
    // while the entry is read, but whether Explode exists can be told only once the target is
    // resolved, after reading.
    EXPECT_THAT(
        CheckMessages(),
        ElementsAre("content/scenes/Demo.scene.json: /objects/1/components/0/onArrive/1/arg: expected a "
                    "flag, a number, a text or a reference",
                    "content/scenes/Demo.scene.json: /objects/1/components/0/onArrive/1: missing method",
                    "content/scenes/Demo.scene.json: /objects/1/components/0/onArrive/0/method: no bindable "
                    "method Explode on the target"));
}

// Every problem names the file, the JSON path and the reason, and a broken scene fails to load
// without crashing and without leaving objects behind.
TEST_F(SceneContentTest, BrokenScenesReportFilePathAndReason)
{
    // One broken scene: the text for its objects array and the exact messages the check must give,
    // in order.
    struct Case
    {
        const char* objects;
        std::vector<std::string> messages;
    };
    const std::string file = "content/scenes/Demo.scene.json: ";
    // Each case keeps the rest of the scene valid so that just the listed problems appear. In the
    // first, two empty objects, which are allowed, push the fault to index 2 and so test the index
    // in the path. The case with steps and direction expects two messages, so reading goes on
    // after a bad field. Invalid JSON is reported at the root, as there is no tree to point into.
    std::vector<Case> cases = {
        {R"([{}, {}, {"components": [{"type": "Tests.Mover", "speed": "fast"}]}])",
         {file + "/objects/2/components/0/speed: expected a number"}},
        {R"([{"components": [{"type": "Tests.Nothing"}]}])",
         {file + "/objects/0/components/0/type: unknown type Tests.Nothing"}},
        {R"([{"components": [{"type": "Tests.Settings"}]}])",
         {file + "/objects/0/components/0/type: Tests.Settings is not a component"}},
        {R"([{"components": [{"speed": 1}]}])", {file + "/objects/0/components/0: missing type"}},
        {R"([{"components": [{"type": "Tests.Mover", "sped": 1}]}])",
         {file + "/objects/0/components/0/sped: unknown field (did you mean speed?)"}},
        {R"([{"nmae": "x"}])", {file + "/objects/0/nmae: unknown field (did you mean name?)"}},
        {R"([{"layer": 32}])", {file + "/objects/0/layer: expected a layer from 0 to 31"}},
        {R"([{"id": "x"}, {"id": "x"}])",
         {file + "/objects/1/id: duplicate id x (the first is at /objects/0/id)"}},
        {R"([{"components": [{"type": "Tests.Mover", "partner": {"ref": "ghost"}}]}])",
         {file + "/objects/0/components/0/partner: unknown id ghost"}},
        {R"([{"id": "plain"}, {"components": [{"type": "Tests.Mover", "partner": {"ref": "plain"}}]}])",
         {file + "/objects/1/components/0/partner: plain is an object without a Tests.Mover"}},
        {R"([{"components": [{"type": "Tests.Mover", "partner": "moverB"}]}])",
         {file +
          R"(/objects/0/components/0/partner: expected {"ref": "<id>"} or {"asset": "<resource path>"})"}},
        {R"([{"transform": {"position": [1, 2]}}])",
         {file + "/objects/0/transform/position: expected an array of 3 numbers or an object with x, y, z"}},
        {R"([{"children": [{"components": [{"type": "Tests.Mover", "steps": 1.5, "direction": [0, "up", 0]}]}]}])",
         {file + "/objects/0/children/0/components/0/steps: expected an integer",
          file + "/objects/0/children/0/components/0/direction/1: expected a number"}},
        {R"([{"template": "Nowhere/Thing"}])",
         {file +
          "/objects/0/template: no template Nowhere/Thing (looked for content/Nowhere/Thing.object.json)"}},
        {R"([{"template": "../outside"}])",
         {file + "/objects/0/template: resource path may not have empty, '.' or '..' parts: ../outside"}},
        {R"({"a": 1})", {file + "/objects: expected an array"}},
        // A key given twice is refused with the file, the line and the key.
        {"[{\"name\": \"a\",\n \"name\": \"b\"}]", {file + R"(/: not valid JSON: duplicate key "name")"}},
    };
    for (const Case& c : cases)
    {
        WriteDemo(c.objects);
        EXPECT_EQ(CheckMessages(), c.messages) << c.objects;
        // Drops what earlier cases logged, so an old line cannot satisfy the match after the load.
        CapturedLog().Clear();
        EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr) << c.objects;
        // The load must log the same line as the check, position included, so CheckLines is used
        // here and not CheckMessages.
        EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, CheckLines().front())) << c.objects;
    }
    // Written directly because the wrapper itself has to be cut short. The parser's own wording
    // after the prefix is left open by StartsWith.
    Write("scenes/Demo.scene.json", R"({"objects": [)");
    EXPECT_THAT(CheckMessages(), ElementsAre(::testing::StartsWith(file + "/: not valid JSON: ")));
    WriteDemo("[{\"name\": \"a\",\n \"name\": \"b\"}]");
    // CheckLines keeps line and column. The second "name" follows the line break and one space,
    // hence 2:2.
    EXPECT_THAT(
        CheckLines(),
        ElementsAre(R"(content/scenes/Demo.scene.json:2:2: /: not valid JSON: duplicate key "name")"));
}

TEST_F(SceneContentTest, SceneListProblemsAreReported)
{
    // The list has one good entry, at index 0. The others are a name without a file, a path in
    // place of a name, a repeat and a number, and each is reported under its own index.
    Write("scenes.json", R"({"scenes": ["Demo", "Missing", "../Up", "Demo", 3], "extra": true})");
    Write("scenes/Demo.scene.json", R"({"objects": []})");
    Write("scenes/Orphan.scene.json", R"({"objects": []})");
    EXPECT_THAT(
        CheckMessages(),
        ElementsAre(
            "content/scenes.json: /extra: unknown field",
            "content/scenes.json: /scenes/1: no file scenes/Missing.scene.json",
            "content/scenes.json: /scenes/2: expected a scene name",
            "content/scenes.json: /scenes/3: scene Demo is listed twice",
            "content/scenes.json: /scenes/4: expected a scene name",
            "content/scenes/Orphan.scene.json: /: not listed in scenes.json, so no scene name reaches it"));
    // Only listed names become scenes.
    EXPECT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Orphan"), nullptr);
    // Joined to the scenes folder, this would lead back to Demo's own file. It is still refused,
    // because LoadScene takes listed names and not paths.
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("../scenes/Demo"), nullptr);
}

// The scene list is confined like every other content file: a link that leads out of the folder
// is not followed, so it cannot make a scene of a file elsewhere.
TEST_F(SceneContentTest, ASceneListLinkedFromOutsideIsNotRead)
{
    // The list kept here is valid and names Demo, so what stops it from being used is its place
    // outside the content folder.
    TempDirectory outside;
    std::ofstream(outside / "scenes.json") << R"({"scenes": ["Demo"]})";
    // The scene file itself is inside and valid. With the list unread it counts as unlisted, which
    // gives the second message and the failed load.
    Write("scenes/Demo.scene.json", R"({"objects": [{"name": "Here"}]})");
    std::filesystem::create_symlink(outside / "scenes.json", directory / "scenes.json");
    EXPECT_THAT(CheckMessages(), ElementsAre("content/scenes.json: /: leads outside the content folder",
                                             "content/scenes/Demo.scene.json: /: not listed in scenes.json, "
                                             "so no scene name reaches it"));
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);

    // A link that stays inside is followed.
    std::filesystem::remove(directory / "scenes.json");
    Write("lists/all.json", R"({"scenes": ["Demo"]})");
    std::filesystem::create_symlink(directory / "lists/all.json", directory / "scenes.json");
    EXPECT_THAT(CheckMessages(), ElementsAre());
    EXPECT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
}

TEST_F(SceneContentTest, TemplateInstancesCopyTheTreeRemapInsideAndTakeOverrides)
{
    // The mover refers to the template's child and to itself, so an instance that was not remapped
    // would still point into the template.
    Write("Templates/Enemy.object.json", R"({
      "id": "root", "name": "Enemy", "tag": "Enemy",
      "components": [{"type": "Tests.Mover", "id": "brain", "speed": 2, "target": {"ref": "eye"},
                      "partner": {"ref": "brain"}}],
      "children": [{"id": "eye", "name": "Eye", "components": [{"type": "Tests.Label", "id": "eyeLabel", "text": "o"}]}]
    })");
    // e1 changes its root through its own entry and the inner parts through overrides, while e2
    // changes nothing and serves as the comparison. An override's target is an id of the template,
    // but the reference to "player" in its fields is looked up in the scene. The last object
    // reaches into the instances with the instance's id, a slash and the template's id.
    WriteDemo(R"([
      {"id": "player", "name": "Player"},
      {"id": "e1", "template": "Templates/Enemy", "name": "Enemy 1", "transform": {"position": [5, 0, 0]},
       "overrides": [{"target": "brain", "fields": {"speed": 7, "waypoints": [{"ref": "player"}]}},
                     {"target": "eyeLabel", "fields": {"text": "x"}},
                     {"target": "eye", "active": false}]},
      {"id": "e2", "template": "Templates/Enemy"},
      {"components": [{"type": "Tests.Mover", "target": {"ref": "e1/eye"}, "partner": {"ref": "e2/brain"}}]}
    ])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    const auto& roots = scene->GetRootGameObjects();
    // The roots follow the order of the file: player, e1, e2 and the watcher. The indexes below
    // depend on it.
    ASSERT_EQ(roots.size(), 4u);
    GameObject* e1 = roots[1];
    GameObject* e2 = roots[2];
    EXPECT_EQ(e1->GetName(), "Enemy 1");
    EXPECT_EQ(e2->GetName(), "Enemy");
    EXPECT_EQ(e1->GetTag(), "Enemy");
    EXPECT_EQ(e1->GetTransform().GetLocalPosition(), (Vector3{5, 0, 0}));

    auto* brain1 = e1->GetComponent<TestMover>();
    auto* brain2 = e2->GetComponent<TestMover>();
    GameObject& eye1 = e1->GetTransform().GetChild(0)->GetGameObject();
    GameObject& eye2 = e2->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(brain1->speed, 7.0f);
    EXPECT_EQ(brain2->speed, 2.0f);
    // The override was in place before the creation call, so a component does not start with the
    // template's speed of 2.
    EXPECT_EQ(brain1->speedAtCreation, 7.0f);
    // References inside the template point into each copy, not at the template.
    EXPECT_EQ(brain1->target.Get(), &eye1);
    EXPECT_EQ(brain2->target.Get(), &eye2);
    EXPECT_EQ(brain1->partner.Get(), brain1);
    ASSERT_EQ(brain1->waypoints.size(), 1u);
    EXPECT_EQ(brain1->waypoints[0].Get(), &roots[0]->GetTransform());
    EXPECT_EQ(eye1.GetComponent<TestLabel>()->text, "x");
    EXPECT_EQ(eye2.GetComponent<TestLabel>()->text, "o");
    EXPECT_FALSE(eye1.IsActiveSelf());
    EXPECT_TRUE(eye2.IsActiveSelf());

    // Instances of one template share its inner ids, so the prefix decides which one is meant:
    // e1/eye is eye1 and e2/brain is brain2.
    auto* watcher = roots[3]->GetComponent<TestMover>();
    EXPECT_EQ(watcher->target.Get(), &eye1);
    EXPECT_EQ(watcher->partner.Get(), brain2);

    // The template itself stays as it was, and belongs to no scene.
    GameObject* enemy = Resources::LoadTemplate("Templates/Enemy");
    // Both instances and the overrides on e1 have left the template with its speed of 2 and no
    // creation call.
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IsTemplate());
    EXPECT_EQ(enemy->GetComponent<TestMover>()->speed, 2.0f);
    EXPECT_EQ(enemy->GetComponent<TestMover>()->created, 0);
}

TEST_F(SceneContentTest, BrokenTemplatesAndOverridesAreReported)
{
    // Demo does not use Loop. The check still finds it, because it goes through the template files
    // as well as the scenes.
    Write("Templates/Loop.object.json", R"({"children": [{"template": "Templates/Loop"}]})");
    Write("Templates/Bad.object.json", R"({"components": [{"type": "Tests.Mover", "speed": []}]})");
    Write("Templates/Good.object.json",
          R"({"id": "root", "components": [{"type": "Tests.Mover", "id": "m"}]})");
    // The four overrides fail in different ways: an id the template lacks, a value of the wrong
    // type, fields aimed at an object instead of a component, and a component type the object does
    // not have. The last object has overrides but no template.
    WriteDemo(R"([
      {"template": "Templates/Bad"},
      {"template": "Templates/Good", "overrides": [{"target": "nope", "fields": {}},
                                                   {"target": "m", "fields": {"speed": "x"}},
                                                   {"target": "root", "fields": {"speed": 1}},
                                                   {"target": "root", "component": "Tests.Label", "fields": {}}]},
      {"overrides": []}
    ])");
    // The fault in Bad is described once, under its own file, and the scene using it says only
    // that the file has errors.
    EXPECT_THAT(
        CheckMessages(),
        ElementsAre(
            "content/Templates/Bad.object.json: /components/0/speed: expected a number",
            "content/scenes/Demo.scene.json: /objects/0/template: content/Templates/Bad.object.json has "
            "errors",
            "content/scenes/Demo.scene.json: /objects/1/overrides/0/target: the template has no id nope",
            "content/scenes/Demo.scene.json: /objects/1/overrides/1/fields/speed: expected a number",
            "content/scenes/Demo.scene.json: /objects/1/overrides/2/fields: fields need a component target "
            "(give component)",
            "content/scenes/Demo.scene.json: /objects/1/overrides/3/component: the target has no Tests.Label",
            "content/scenes/Demo.scene.json: /objects/2/overrides: overrides apply to template instances "
            "only",
            "content/Templates/Loop.object.json: /children/0/template: template Templates/Loop instances "
            "itself"));
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds helpers that write chains of templates and spell out the chain text expected in messages.
class TemplateLimitsTest : public SceneContentTest
{
protected:
    // Chain/T1 … Chain/Tn, each holding `copies` instances of the one before.
    void WriteChain(const std::string& folder, int count, int copies)
    {
        for (int k = 1; k <= count; ++k)
        {
            std::string children;
            // T1 gets no children because k is 1, which ends the chain. With one copy, Tk expands
            // to k objects; with two, to 2^k - 1, so T3 makes 1 + 2 * 3 = 7.
            for (int c = 0; c < copies && k > 1; ++c)
            {
                children += std::string(c > 0 ? ", " : "") + R"({"template": ")" + folder + "/T" +
                            std::to_string(k - 1) + R"("})";
            }
            Write(folder + "/T" + std::to_string(k) + ".object.json",
                  R"({"name": "T)" + std::to_string(k) + R"(", "children": [)" + children + "]}");
        }
    }
    // Lists the templates from the outermost inwards, both ends included: from 3 to 1 gives T3 ->
    // T2 -> T1, each with its folder. The result is empty when from is below to.
    static std::string ChainText(const std::string& folder, int from, int to)
    {
        std::string text;
        for (int k = from; k >= to; --k)
        {
            text += folder + "/T" + std::to_string(k) + (k > to ? " -> " : "");
        }
        return text;
    }
};

// Templates instancing templates end at a bound with one problem naming the chain, long before the
// stack runs out (thousands deep used to crash the game and the check alike).
TEST_F(TemplateLimitsTest, InstancingChainsAreBoundedWithTheChainNamed)
{
    WriteChain("Chain", 2000, 1);
    // T32 comes first and has to pass, so the first problem must be about index 1.
    WriteDemo(R"([{"template": "Chain/T32"}, {"template": "Chain/T2000"}])");
    std::vector<std::string> messages = CheckMessages();
    ASSERT_FALSE(messages.empty());
    // The text from T2000 down to T1968 holds 33 names: the 32 allowed and the one that goes
    // beyond. Just the first message is compared, as the check also visits the template files
    // themselves.
    EXPECT_EQ(messages.front(), "content/scenes/Demo.scene.json: /objects/1/template: templates instanced "
                                "more than 32 deep: " +
                                    ChainText("Chain", 2000, 1968));
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);

    // Thirty-two deep is within the bound.
    const std::size_t before = GetWorld().GetObjectCount();
    WriteDemo(R"([{"template": "Chain/T32"}])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    GameObject* deepest = scene->GetRootGameObjects().front();
    // Goes down 31 levels, from T32 to T2, expecting a single child at each. T1 is checked after
    // the loop.
    for (int k = 32; k > 1; --k)
    {
        EXPECT_EQ(deepest->GetName(), "T" + std::to_string(k));
        ASSERT_EQ(deepest->GetTransform().GetChildCount(), 1u);
        deepest = &deepest->GetTransform().GetChild(0)->GetGameObject();
    }
    EXPECT_EQ(deepest->GetName(), "T1");
    // Each instance is read from its template's file: no template is held as objects for it, let
    // alone a copy of every template below it.
    EXPECT_EQ(GetWorld().GetObjectCount(), before + 32);
}

// A few small files that each instance the one before twice would expand to millions of objects;
// the load stops at its limit and fails as a whole, leaving nothing behind.
TEST_F(TemplateLimitsTest, OneLoadMakesAtMostTheLimitOfObjects)
{
    // A limit of 1000 keeps the test small and lies between one T9 with 511 objects and two with
    // 1022.
    ContentLimits limits;
    limits.maxObjectsPerLoad = 1000;
    Resources::SetLimits(limits);
    WriteChain("Twice", 24, 2);
    // Floor and T9 take 512 objects and fit. T24 would add 2^24 - 1, over sixteen million, so the
    // load has to stop while expanding it and not after.
    WriteDemo(R"([{"name": "Floor"}, {"template": "Twice/T9"}, {"template": "Twice/T24"}])");
    const std::size_t before = GetWorld().GetObjectCount();
    CapturedLog().Clear();
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "this load would make more than 1000 objects"));
    // The objects already made for Floor and T9 are gone too, so a failed load leaves no partial
    // scene.
    EXPECT_EQ(GetWorld().GetObjectCount(), before);

    // 511 + 511 objects pass the limit too; one instance of them does not.
    WriteDemo(R"([{"template": "Twice/T9"}, {"template": "Twice/T9"}])");
    // The count runs across the whole load: the first T9 fits, and the second one gets the blame
    // where the total passes 1000.
    EXPECT_THAT(
        CheckMessages().front(),
        HasSubstr("/objects/1/template: this load would make more than 1000 objects (in Twice/T9 ->"));
    WriteDemo(R"([{"template": "Twice/T9"}])");
    ASSERT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    // The 511 objects are exactly one T9, so the failed loads and checks in between have left
    // nothing behind.
    EXPECT_EQ(GetWorld().GetObjectCount(), before + 511);
}

// Nesting through children and instances alike is bounded, so trees too deep to read, copy or
// destroy safely are never built.
TEST_F(TemplateLimitsTest, ObjectsNestTheBoundDeepAtMost)
{
    // `levels` objects, each the only child of the one before, the last one being `inner`.
    auto nest = [](int levels, const std::string& inner)
    {
        std::string text = inner;
        // Starts at 1 because inner is itself a level: nest(1, x) is x, and nest(3, x) wraps it
        // twice.
        for (int i = 1; i < levels; ++i)
        {
            text = R"({"children": [)" + text + "]}";
        }
        return text;
    };
    Write("Deep/Hundred.object.json", nest(100, R"({"name": "leaf"})"));
    // The instance's root takes the place of the entry naming it and adds no level, so 99 wrappers
    // and the 100 of Hundred make 199.
    Write("Deep/TwoHundred.object.json", nest(100, R"({"template": "Deep/Hundred"})")); // 199 deep
    WriteDemo("[" + nest(58, R"({"template": "Deep/TwoHundred"})") + "]");
    EXPECT_THAT(CheckMessages(), ElementsAre()); // 57 + 199 = 256 deep
    // One wrapper more: 58 + 199 = 257, the first depth beyond the bound.
    WriteDemo("[" + nest(59, R"({"template": "Deep/TwoHundred"})") + "]");
    std::string path = "/objects/0";
    // With 59 levels, the entry naming the template lies 58 children below /objects/0.
    for (int i = 1; i < 59; ++i)
    {
        path += "/children/0";
    }
    // The depth is exceeded inside Deep/Hundred, but the problem is placed at the scene's own
    // template entry, with the templates passed through given in brackets.
    EXPECT_THAT(CheckMessages(), ElementsAre("content/scenes/Demo.scene.json: " + path +
                                             "/template: objects nested more than 256 deep (in "
                                             "Deep/TwoHundred -> Deep/Hundred -> ...)"));
}

} // namespace
} // namespace Engine::Testing
