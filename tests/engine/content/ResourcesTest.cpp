/*
 * Checks how resources are loaded by path from a content folder and how game object trees are
 * copied. The resource tests write JSON files into the fixture's folder, load them, and compare
 * the returned pointers, the fields and the captured log. The copier tests mostly build their
 * original in code and compare addresses to tell references inside the copied tree from those
 * leading out of it. The mover component records its creation and enable calls and what it held at
 * creation, which makes the order of copying and lifecycle calls visible.
 */
#include "tests/engine/content/ContentFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing
{
namespace
{

using ::testing::ElementsAre;

class ResourcesTest : public ContentFixture
{
};

TEST_F(ResourcesTest, DataAssetsAreCachedCopiedOnRequestAndMayReferToEachOther)
{
    // Main points at Other and at a template, and Other points back at Main, so loading Main meets
    // Main again before it is finished.
    Write("Config/Main.asset.json", R"({"type": "Tests.Settings", "level": 3, "title": "main",
                                        "next": {"asset": "Config/Other"}, "prefab": {"asset": "Templates/Coin"}})");
    Write("Config/Other.asset.json", R"({"type": "Tests.Settings", "next": {"asset": "Config/Main"}})");
    Write("Templates/Coin.object.json", R"({"name": "Coin"})");

    // Load hands out one shared instance per path, so a change made through this pointer would be
    // seen by everyone else who loads Config/Main.
    auto* main = Resources::Load<TestSettings>("Config/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, Resources::Load<TestSettings>("Config/Main"));
    EXPECT_EQ(main->level, 3);
    // The file gives no name, so the asset takes the last part of its path. The "title" field is
    // ordinary data and has no part in it.
    EXPECT_EQ(main->GetName(), "Main");
    EXPECT_EQ(main->GetResourcePath(), "Config/Main");
    ASSERT_TRUE(main->next);
    EXPECT_EQ(main->next->next.Get(), main); // a cycle of assets
    ASSERT_TRUE(main->prefab);
    EXPECT_EQ(main->prefab->GetName(), "Coin");
    EXPECT_TRUE(main->prefab->IsTemplate());

    // The caller owns this copy through the unique_ptr, and it is a different object from the
    // cached one.
    std::unique_ptr<TestSettings> copy = Resources::LoadCopy<TestSettings>("Config/Main");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), main);
    EXPECT_EQ(copy->title, "main");
    // References are copied as they are: the copy's next is the same cached Other, not a second
    // copy of it.
    EXPECT_EQ(copy->next.Get(), main->next.Get());
    copy->level = 99;
    EXPECT_EQ(main->level, 3);

    EXPECT_EQ(Resources::Load<TestSettings>("Config/Missing"), nullptr);
    // The path exists but holds a TestSettings, so asking for a GameObject gives null instead of a
    // pointer of the wrong type.
    EXPECT_EQ(Resources::Load<GameObject>("Config/Main"), nullptr);
    EXPECT_EQ(Resources::LoadCopy<TestSettings>("Config/Missing"), nullptr);
}

// A resource path can never name a file outside the content folder, however it is spelled or
// wherever a link inside the folder points.
TEST_F(ResourcesTest, PathsNeverLeaveTheContentRoot)
{
    TempDirectory outside;
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a path is tried. It is a valid asset, so the nulls below cannot come from its contents.
        std::ofstream(outside / "Secret.asset.json") << R"({"type": "Tests.Settings", "level": 666})";
    }
    Write("Config/Inside.asset.json", R"({"type": "Tests.Settings"})");
    // Makes Linked/Secret a path with nothing odd in its spelling, which has to be refused for
    // where the link leads.
    std::filesystem::create_directory_symlink(outside.Path(), directory / "Linked");
    std::string relativeOutside =
        std::filesystem::relative(outside / "Secret", directory.Path()).generic_string();
    // Some entries lead outside, while others are odd spellings of the existing Config/Inside,
    // which are refused as well. The last one needs its explicit length: 13 letters, the written
    // null and the literal's own terminator make 15, where a plain C string would stop at the
    // first null and become the valid path.
    for (const std::string& path :
         {std::string("../Secret"), std::string("Config/../../Secret"), relativeOutside,
          (outside / "Secret").string(), std::string("Linked/Secret"), std::string("Config\\Inside"),
          std::string("Config//Inside"), std::string("./Config/Inside"), std::string(""),
          std::string("C:/Secret"), std::string("Config/Inside\0", 15)})
    {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
    }
    // The plain spelling loads, so the refusals of Inside above are due to spelling and not to a
    // missing file.
    EXPECT_NE(Resources::Load("Config/Inside"), nullptr);
    // An empty optional means no objection. Dots within a part are fine, unlike parts that are
    // just '.' or '..'.
    EXPECT_TRUE(ContentRoot::CheckResourcePath("Loomwork/provider.loomwork.default") == std::nullopt);
}

// Each asset loads the ones it refers to while it is being loaded; a long chain of references ends
// at a bound with the chain named, long before the stack runs out.
TEST_F(ResourcesTest, ChainsOfReferencesEndAtABoundWithTheChainNamed)
{
    // A1 refers to nothing and each later asset to the one before it, so loading A2000 would nest
    // 2000 loads.
    for (int k = 1; k <= 2000; ++k)
    {
        Write("Chain/A" + std::to_string(k) + ".asset.json",
              R"({"type": "Tests.Settings", "level": )" + std::to_string(k) +
                  (k > 1 ? R"(, "next": {"asset": "Chain/A)" + std::to_string(k - 1) + R"("}})" : "}"));
    }
    EXPECT_EQ(Resources::Load("Chain/A2000"), nullptr);
    std::string chain;
    // Collects the 32 names from A2000 down to A1969. A1968, added in the expectation, is the 33rd
    // and the first beyond the bound. The problem is placed in A1969 because the refused reference
    // stands there, and column 43 is where its "next" key begins.
    for (int k = 2000; k > 1968; --k)
    {
        chain += "Chain/A" + std::to_string(k) + " -> ";
    }
    EXPECT_TRUE(
        CapturedLog().Contains(LogLevel::Error, "content/Chain/A1969.asset.json:1:43: /next: resources "
                                                "refer to each other more than 32 deep: " +
                                                    chain + "Chain/A1968"));
    // Thirty-two deep is within the bound.
    auto* top = Resources::Load<TestSettings>("Chain/A32");
    ASSERT_NE(top, nullptr);
    const TestSettings* last = top;
    // Takes 31 steps from A32 to A1, which shows that no link in an accepted chain was left empty.
    while (last->next)
    {
        last = last->next.Get();
    }
    EXPECT_EQ(last->level, 1);
}

TEST_F(ResourcesTest, BrokenAssetsGiveNothingAndTheirProblemsOnce)
{
    Write("Config/Bad.asset.json", R"({"type": "Tests.Settings", "level": "high", "colour": 1})");
    Write("Config/Untyped.asset.json", R"({"level": 1})");
    Write("Config/Wrong.asset.json", R"({"type": "Tests.Mover"})");
    Write("Config/Dangling.asset.json",
          R"({"type": "Tests.Settings", "next": {"asset": "Config/Gone"}, "prefab": {"ref": "x"}})");
    // Both loads fail, but the problem is logged once, so code that keeps asking for a broken
    // asset does not flood the log.
    EXPECT_EQ(Resources::Load("Config/Bad"), nullptr);
    EXPECT_EQ(Resources::Load("Config/Bad"), nullptr);
    EXPECT_EQ(
        CapturedLog().CountContaining("content/Config/Bad.asset.json:1:28: /level: expected an integer"), 1u);
    // The check also covers files that were not loaded here, and it lists both faults of Bad
    // instead of stopping at the first. The scenes.json line appears because this test writes no
    // scene list. These messages leave out the line and column that the logged one has.
    EXPECT_THAT(
        CheckMessages(),
        ElementsAre(
            "content/scenes.json: /: missing: it lists the game's scenes",
            "content/Config/Bad.asset.json: /level: expected an integer",
            "content/Config/Bad.asset.json: /colour: unknown field",
            "content/Config/Dangling.asset.json: /next: no resource Config/Gone (looked for "
            "content/Config/Gone.asset.json and content/Config/Gone.object.json)",
            "content/Config/Dangling.asset.json: /prefab: unknown id x",
            "content/Config/Untyped.asset.json: /: missing type",
            "content/Config/Wrong.asset.json: /type: Tests.Mover is not derived from Engine.DataAsset"));
}

// Shares its base's runtime type, so the core could not make it by name.
class HalfDeclared : public TestLabel
{
public:
    // The type has a name and a base of its own, so what is left to refuse is the shared runtime
    // type.
    static void Reflect(TypeBuilder<HalfDeclared>& type)
    {
        type.Name("Tests.HalfDeclared").Base<TestLabel>();
    }
};

TEST(ComponentRegistration, AComponentWithoutItsOwnRuntimeTypeIsRefused)
{
    // Asking for the type is enough to trigger the refusal; no object or component has to be made.
    EXPECT_THROW(TypeOf<HalfDeclared>(), std::logic_error);
}

class ObjectCopierTest : public ContentFixture
{
protected:
    // root (mover -> child, partner -> own mover, waypoints -> outside and child) with one child.
    GameObject* BuildOriginal(GameObject& outside)
    {
        GameObject* root = Create("Original");
        root->SetTag("Enemy");
        root->SetLayer(5);
        root->GetTransform().SetLocalPosition({1, 2, 3});
        GameObject* child = Create("Child", &root->GetTransform());
        auto* label = child->AddComponent<TestLabel>();
        label->text = "child";
        auto* mover = root->AddComponent<TestMover>();
        mover->speed = 9.0f;
        mover->target = Ref<GameObject>(child);
        mover->partner = Ref<TestMover>(mover);
        // One waypoint leaves the tree and one stays inside, so a single list needs both
        // treatments when it is copied.
        mover->waypoints = {Ref<Transform>(&outside.GetTransform()), Ref<Transform>(&child->GetTransform())};
        label->SetEnabled(false);
        return root;
    }
};

TEST_F(ObjectCopierTest, CopiesRemapReferencesInsideAndKeepThoseOutside)
{
    GameObject* outside = Create("Outside");
    GameObject* original = BuildOriginal(*outside);
    GameObject* copy = ObjectCopier::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetLayer(), 5);
    EXPECT_EQ(copy->GetTransform().GetLocalPosition(), (Vector3{1, 2, 3}));
    ASSERT_EQ(copy->GetTransform().GetChildCount(), 1u);
    GameObject& childCopy = copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_NE(&childCopy, &original->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(childCopy.GetComponent<TestLabel>()->text, "child");
    EXPECT_FALSE(childCopy.GetComponent<TestLabel>()->IsEnabled());

    auto* mover = copy->GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 9.0f);
    // The original's references to its child and to its own mover now lead to the copied child and
    // the copied mover.
    EXPECT_EQ(mover->target.Get(), &childCopy);
    EXPECT_EQ(mover->partner.Get(), mover);
    ASSERT_EQ(mover->waypoints.size(), 2u);
    EXPECT_EQ(mover->waypoints[0].Get(), &outside->GetTransform());
    EXPECT_EQ(mover->waypoints[1].Get(), &childCopy.GetTransform());
    // The original is untouched.
    EXPECT_EQ(original->GetComponent<TestMover>()->partner.Get(), original->GetComponent<TestMover>());
}

// A copy that is active is complete before its creation and enable calls, which run inside the
// copy call; one that is not active waits for its activation.
TEST_F(ObjectCopierTest, ActiveCopiesGetTheirCallsInsideTheCopyCall)
{
    GameObject* outside = Create("Outside");
    GameObject* original = BuildOriginal(*outside);
    // The given position replaces the original's (1, 2, 3) on the copy's root.
    GameObject* copy = ObjectCopier::Instantiate(*original, Vector3{0, 0, 10}, Quaternion::Identity());
    auto* mover = copy->GetComponent<TestMover>();
    EXPECT_EQ(mover->created, 1);
    EXPECT_EQ(mover->enabled, 1);
    // The value was already 9 when the creation call ran, so fields are filled in before lifecycle
    // calls.
    EXPECT_EQ(mover->speedAtCreation, 9.0f);
    EXPECT_TRUE(mover->hadPartnerAtCreation);
    EXPECT_EQ(copy->GetTransform().GetPosition(), (Vector3{0, 0, 10}));
    EXPECT_EQ(copy->GetScene(), GetWorld().GetSceneManager().GetActiveScene());

    // The copy takes over the inactive state, which is why its creation count below stays 0 until
    // SetActive(true).
    original->SetActive(false);
    GameObject* dormant = ObjectCopier::Instantiate(*original, &outside->GetTransform());
    ASSERT_NE(dormant, nullptr);
    EXPECT_EQ(dormant->GetTransform().GetParent(), &outside->GetTransform());
    EXPECT_EQ(dormant->GetComponent<TestMover>()->created, 0);
    dormant->SetActive(true);
    EXPECT_EQ(dormant->GetComponent<TestMover>()->created, 1);
}

TEST_F(ObjectCopierTest, TemplatesCopyIntoTheSceneAndStayTemplates)
{
    // The reference to "self" stands before the id it names, so reading must not depend on their
    // order.
    Write("Templates/Coin.object.json", R"({"name": "Coin", "components": [{"type": "Tests.Mover", "speed": 3,
                                            "partner": {"ref": "self"}, "id": "self"}]})");
    GameObject* coin = Resources::Load<GameObject>("Templates/Coin");
    ASSERT_NE(coin, nullptr);
    // Two copies show that each partner is remapped to its own mover, not to the template's or the
    // other copy's.
    GameObject* first = ObjectCopier::Instantiate(*coin);
    GameObject* second = ObjectCopier::Instantiate(*coin);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsTemplate());
    EXPECT_TRUE(coin->IsTemplate());
    EXPECT_EQ(first->GetComponent<TestMover>()->partner.Get(), first->GetComponent<TestMover>());
    EXPECT_EQ(second->GetComponent<TestMover>()->partner.Get(), second->GetComponent<TestMover>());
    EXPECT_EQ(first->GetComponent<TestMover>()->created, 1);
    // Being loaded and copied does not count as creation: the template's own mover gets no
    // creation call.
    EXPECT_EQ(coin->GetComponent<TestMover>()->created, 0);
}

} // namespace
} // namespace Engine::Testing
