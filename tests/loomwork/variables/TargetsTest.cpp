/*
 * Checks how object, position and direction targets turn each of their options into a result, and
 * what they give when the invoker, the player or the variable's object is absent. SetUp builds the
 * scene and its variables, while AddPlayerAndCamera is a separate step so that a test can look at
 * the results before and after it. A test then configures one target, switches its option in place
 * and compares each result. The last test follows the change notifications of targets that read a
 * global variable or a list.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/targets/TargetDirection.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Variables::Testing
{
namespace
{

using Core::TargetDirection;
using Core::TargetGameObject;
using Core::TargetPosition;
using Engine::Vector3;

// Rotating by 90° and normalising leave small rounding errors in floats, so vectors are not
// compared exactly.
constexpr float EPSILON = 1e-5f;

// A failure is reported at these lines and not at the caller's, so what has to say which of the
// many comparisons it was.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, EPSILON) << what;
    EXPECT_NEAR(actual.y, expected.y, EPSILON) << what;
    EXPECT_NEAR(actual.z, expected.z, EPSILON) << what;
}

// A player at (10, 0, 0) turned 90° to the right, a camera at (0, 5, 0), an invoker at (0, 0, 2)
// and a crate at (0, 0, 7); variables holding the crate, a 2D and a 3D vector.
class TargetsTest : public VariablesFixture
{
protected:
    void SetUp() override
    {
        VariablesFixture::SetUp();
        crate = Create("crate");
        crate->GetTransform().SetPosition(Vector3(0, 0, 7));
        invoker = Create("invoker");
        // The invoker and the crate share the z axis, and neither is turned. The direction from
        // one to the other is therefore exactly the invoker's forward, (0, 0, 1).
        invoker->GetTransform().SetPosition(Vector3(0, 0, 2));
        // These variables live on the invoker itself, so options that look them up through the
        // invoker find nothing when none is passed.
        AddVariables(invoker, {Variable("box", DataType::GameObject, Engine::Ref<Engine::GameObject>(crate)),
                               Variable("spot", DataType::Vector3, Vector3(1, 2, 3))});
        DefineGlobals({Variable("flat", DataType::Vector2, Engine::Vector2(3, 4)),
                       Variable("count", DataType::Number, 1.0f)});
        Engine::GameObject* group = Create("group");
        AddList(group, DataType::GameObject, {Engine::Ref<Engine::GameObject>(crate)});
        listOwner = group;
    }

    // The hook components are what let the Player and Camera options find these objects. Until
    // this is called, both options resolve to nothing.
    void AddPlayerAndCamera()
    {
        player = Create("player");
        player->GetTransform().SetPosition(Vector3(10, 0, 0));
        player->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        player->AddComponent<Core::Hooks::HookPlayer>();
        camera = Create("camera");
        camera->GetTransform().SetPosition(Vector3(0, 5, 0));
        camera->AddComponent<Core::Hooks::HookCamera>();
    }

    // Leaves local.name to the caller, because the tests need either the vector in "spot" or the
    // object in "box". T must have the local, global and list references.
    template <class T> void PointAtVariables(T& target)
    {
        target.local.targetType = HelperLocalVariable::Target::Invoker;
        target.global.name = "flat";
        target.list.targetType = HelperListVariable::Target::GameObject;
        target.list.targetObject = listOwner;
    }

    Engine::GameObject* crate = nullptr;
    Engine::GameObject* invoker = nullptr;
    Engine::GameObject* listOwner = nullptr;
    // player and camera stay null until AddPlayerAndCamera runs, and the object test uses that
    // null as its expected result.
    Engine::GameObject* player = nullptr;
    Engine::GameObject* camera = nullptr;
};

TEST_F(TargetsTest, ObjectTargetsResolveEachOptionWithAndWithoutPlayerOrInvoker)
{
    using Target = TargetGameObject::Target;
    TargetGameObject target;
    target.gameObject = crate;
    target.local.targetType = HelperLocalVariable::Target::Invoker;
    target.local.name = "box";
    target.global.name = "count";
    target.list.targetType = HelperListVariable::Target::GameObject;
    target.list.targetObject = listOwner;
    // The first pass has neither player nor camera and the second has both; the other options must
    // give the same result in each.
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
            AddPlayerAndCamera();
        struct Case
        {
            Target option;
            Engine::GameObject* withInvoker;
            Engine::GameObject* withoutInvoker;
            const char* text;
        };
        // Built anew in each pass because it copies the pointers: in the first pass the Player and
        // Camera rows expect null, in the second the new objects.
        const Case cases[] = {
            {Target::Player, player, player, "Player"},
            {Target::Camera, camera, camera, "Camera"},
            {Target::Invoker, invoker, nullptr, "Invoker"},
            {Target::GameObject, crate, crate, "crate"},
            {Target::LocalVariable, crate, nullptr, "local[box]"},
            {Target::ListVariable, crate, crate, "list[First]"},
            {Target::GlobalVariable, nullptr, nullptr, "global[count]"}, // holds a number: no object
        };
        for (const Case& c : cases)
        {
            target.target = c.option;
            const std::string what =
                std::string(c.text) + (pass == 1 ? " with a player" : " without a player");
            EXPECT_EQ(target.GetGameObject(invoker), c.withInvoker) << what;
            EXPECT_EQ(target.GetGameObject(nullptr), c.withoutInvoker) << what;
            EXPECT_EQ(target.ToString(), c.text) << what;
            // A target that finds no object must also give a null transform, not fail on the way
            // to it.
            EXPECT_EQ(target.GetTransform(invoker), c.withInvoker ? &c.withInvoker->GetTransform() : nullptr)
                << what;
        }
    }
    // 42 matches no option, as could happen with a stored value that is out of range.
    target.target = static_cast<Target>(42);
    EXPECT_EQ(target.ToString(), "(unknown)");
}

TEST_F(TargetsTest, PositionTargetsAddOffsetsInTheirSpaceAndReadVariablesAsPlaces)
{
    using Target = TargetPosition::Target;
    TargetPosition target;
    // Not the same on all axes, so that turning it by the player's 90° gives a different vector.
    target.offset = Vector3(0, 1, 1);
    target.targetTransform = &crate->GetTransform();
    target.targetPosition = Vector3(4, 4, 4);
    PointAtVariables(target);
    target.local.name = "spot";

    target.target = Target::Player;
    // With nothing to stand on the result is plain zero; the offset is not added to it.
    ExpectNear(target.GetPosition(invoker), Vector3::Zero(), "no player");
    AddPlayerAndCamera();
    // In world space the offset is simply added: (10, 0, 0) + (0, 1, 1).
    ExpectNear(target.GetPosition(invoker, Engine::Space::World), Vector3(10, 1, 1), "player, world");
    // The player's 90° turn takes forward from +z to +x, so the offset (0, 1, 1) becomes (1, 1, 0)
    // and the sum is (11, 1, 0).
    ExpectNear(target.GetPosition(invoker, Engine::Space::Self), Vector3(11, 1, 0), "player, own axes");
    target.target = Target::Camera;
    ExpectNear(target.GetPosition(invoker), Vector3(0, 6, 1), "camera");
    target.target = Target::Invoker;
    ExpectNear(target.GetPosition(invoker, Engine::Space::Self), Vector3(0, 1, 3),
               "invoker: offset never turned");
    ExpectNear(target.GetPosition(nullptr), Vector3::Zero(), "no invoker");
    target.target = Target::Transform;
    // The crate at (0, 0, 7) plus the offset. The transform is set on the target itself, so no
    // invoker is needed.
    ExpectNear(target.GetPosition(nullptr), Vector3(0, 1, 8), "transform");
    target.target = Target::Position;
    ExpectNear(target.GetPosition(nullptr), Vector3(4, 4, 4), "position: no offset");
    target.target = Target::LocalVariable;
    // From here on the place comes from a variable, and the offset is not added to any of them.
    ExpectNear(target.GetPosition(invoker), Vector3(1, 2, 3), "3D vector");
    ExpectNear(target.GetPosition(nullptr), Vector3::Zero(), "local without invoker");
    target.target = Target::GlobalVariable;
    // A 2D vector fills x and y and leaves z at 0.
    ExpectNear(target.GetPosition(nullptr), Vector3(3, 4, 0), "2D vector");
    target.target = Target::ListVariable;
    // The list's first element is the crate, and an object stands for its position.
    ExpectNear(target.GetPosition(nullptr), Vector3(0, 0, 7), "object");

    target.target = Target::Player;
    EXPECT_EQ(target.GetRotation(invoker), player->GetTransform().GetRotation());
    target.target = Target::Camera;
    EXPECT_EQ(target.GetRotation(invoker), invoker->GetTransform().GetRotation());
    EXPECT_EQ(target.ToString(), "(unknown)");
}

TEST_F(TargetsTest, DirectionTargetsPointFromTheInvokerAndAreZeroWithNothingToPointAt)
{
    using Target = TargetDirection::Target;
    TargetDirection target;
    target.targetPoint = Vector3(0, 0, 2);
    PointAtVariables(target);
    target.local.name = "box";

    target.target = Target::Player;
    ExpectNear(target.GetDirection(invoker), Vector3::Zero(), "no player");
    target.target = Target::Transform;
    // targetTransform was never set on this target.
    ExpectNear(target.GetDirection(invoker), Vector3::Zero(), "no transform");
    target.target = Target::Point;
    // The difference of the two points has no length here. The result must be zero and not the NaN
    // that dividing by that length would give.
    ExpectNear(target.GetDirection(invoker), Vector3::Zero(), "the point where the invoker stands");
    target.target = Target::CurrentDirection;
    ExpectNear(target.GetDirection(invoker), Vector3(0, 0, 1), "the invoker's forward");
    ExpectNear(target.GetDirection(nullptr), Vector3::Zero(), "no invoker");
    target.target = Target::LocalVariable;
    // From z = 2 to z = 7 the difference is (0, 0, 5), which is shortened to length 1.
    ExpectNear(target.GetDirection(invoker), Vector3(0, 0, 1), "towards the crate");
    target.target = Target::GlobalVariable;
    ExpectNear(target.GetDirection(invoker), (Vector3(3, 4, 0) - Vector3(0, 0, 2)).Normalized(), "2D vector");
    target.global.name = "count";
    // A number names no place and counts as the origin, which lies behind the invoker: (0, 0, 0) -
    // (0, 0, 2) points along -z.
    ExpectNear(target.GetDirection(invoker), Vector3(0, 0, -1), "a number: towards the origin");

    AddPlayerAndCamera();
    target.target = Target::Player;
    ExpectNear(target.GetDirection(invoker), (Vector3(10, 0, 0) - Vector3(0, 0, 2)).Normalized(), "player");
    EXPECT_EQ(target.ToString(), "Player");
    target.target = Target::CurrentDirection;
    EXPECT_EQ(target.ToString(), "Current Direction");
}

// Each option's text, and the rotation a variable option takes from the object its variable holds.
TEST_F(TargetsTest, PositionAndDirectionTargetsNameEachOption)
{
    TargetPosition position;
    position.targetTransform = &crate->GetTransform();
    position.targetPosition = Vector3(4, 4, 4);
    PointAtVariables(position);
    position.local.name = "spot";
    TargetDirection direction;
    direction.targetTransform = &crate->GetTransform();
    direction.targetPoint = Vector3(0, 0, 2);
    PointAtVariables(direction);
    direction.local.name = "spot";
    using P = TargetPosition::Target;
    using D = TargetDirection::Target;
    // Local and global options show the bare variable name here, where an object target shows
    // local[box] or global[count]. The list option has the same text in both.
    const std::pair<P, const char*> positions[] = {
        {P::Player, "Player"},       {P::Camera, "(unknown)"},         {P::Invoker, "Invoker"},
        {P::Transform, "crate"},     {P::Position, "(4, 4, 4)"},       {P::LocalVariable, "spot"},
        {P::GlobalVariable, "flat"}, {P::ListVariable, "list[First]"}, {static_cast<P>(42), "(unknown)"}};
    for (const auto& [option, text] : positions)
    {
        position.target = option;
        EXPECT_EQ(position.ToString(), text);
    }
    // Unlike a position target, a direction target has a text for Camera.
    const std::pair<D, const char*> directions[] = {{D::Player, "Player"},
                                                    {D::Camera, "Camera"},
                                                    {D::CurrentDirection, "Current Direction"},
                                                    {D::Transform, "crate"},
                                                    {D::Point, "(0, 0, 2)"},
                                                    {D::LocalVariable, "spot"},
                                                    {D::GlobalVariable, "flat"},
                                                    {D::ListVariable, "list[First]"},
                                                    {static_cast<D>(42), "(unknown)"}};
    for (const auto& [option, text] : directions)
    {
        direction.target = option;
        EXPECT_EQ(direction.ToString(), text);
    }

    // The crate is turned so that its rotation differs from the invoker's. Otherwise the next two
    // checks could not tell which of the two was returned.
    crate->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    position.target = P::ListVariable;
    EXPECT_EQ(position.GetRotation(invoker), crate->GetTransform().GetRotation()) << "the listed object's";
    // "flat" holds a 2D vector, so there is no object to take a rotation from.
    position.target = P::GlobalVariable;
    EXPECT_EQ(position.GetRotation(invoker), invoker->GetTransform().GetRotation())
        << "no object: the invoker's";
}

TEST_F(TargetsTest, AnObjectTargetListensToTheVariableItReads)
{
    TargetGameObject target(TargetGameObject::Target::GlobalVariable);
    target.global.name = "count";
    int changes = 0;
    target.eventChangeVariable.AddListener([&] { ++changes; });
    target.StartListeningVariableChanges(invoker);
    VariablesManager::SetGlobal("count", 2.0f);
    VariablesManager::SetGlobal("flat", Engine::Vector2(1, 1));
    // Two globals were set but only one call is counted, because the target listens to "count"
    // alone and ignores "flat".
    EXPECT_EQ(changes, 1);
    target.StopListeningVariableChanges(invoker);
    VariablesManager::SetGlobal("count", 3.0f);
    // The write after StopListeningVariableChanges is not counted. Stopping has to undo what
    // starting set up with the same invoker.
    EXPECT_EQ(changes, 1);

    // A second target that reads a list. It adds to the same counter, which therefore goes on from
    // 1.
    TargetGameObject list(TargetGameObject::Target::ListVariable);
    list.list.targetType = HelperListVariable::Target::GameObject;
    list.list.targetObject = listOwner;
    list.eventChangeVariable.AddListener([&] { ++changes; });
    list.StartListeningVariableChanges(invoker);
    // Adding an element to the list counts as a change of what the target reads, even though the
    // target itself was not touched.
    VariablesManager::ListPush(listOwner, 0, Engine::Ref<Engine::GameObject>(invoker));
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace Loomwork::Variables::Testing
