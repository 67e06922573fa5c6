/*
 * Checks the conditions that compare a global variable with a given value or object, one condition
 * type per kind of value. Each test defines globals, makes a condition through Condition, sets
 * compareTo and calls Check. A condition looks its variable up by name at each Check, so the tests
 * redefine globals or change the name and go on with the same condition. An empty variable counts
 * as zero for numbers and equals an empty reference for objects, sprites and textures, but flags,
 * colours and vectors throw.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include <limits>

#include "loomwork/core/conditions/ConditionVariableBool.h"
#include "loomwork/core/conditions/ConditionVariableColor.h"
#include "loomwork/core/conditions/ConditionVariableGameObject.h"
#include "loomwork/core/conditions/ConditionVariableNumber.h"
#include "loomwork/core/conditions/ConditionVariableSprite.h"
#include "loomwork/core/conditions/ConditionVariableString.h"
#include "loomwork/core/conditions/ConditionVariableTexture2D.h"
#include "loomwork/core/conditions/ConditionVariableVector2.h"
#include "loomwork/core/conditions/ConditionVariableVector3.h"

namespace Loomwork::Variables::Testing
{
namespace
{

using Comparison = Core::ConditionVariable::Comparison;

class VariableConditionsTest : public VariableActionsFixture
{
protected:
    // The name need not be defined: a condition on a missing global reads an empty value.
    template <class C> C* Condition(const char* variable)
    {
        auto* condition = Make<C>("Condition");
        condition->variable = GlobalNamed(variable);
        return condition;
    }
};

TEST_F(VariableConditionsTest, NumbersCompareByEachComparison)
{
    // The variable holds a and compareTo holds b, so Less asks whether a is less than b.
    struct Case
    {
        float a, b;
        Comparison comparison;
        bool expected;
    };
    // The million pair differs by half a millionth of its size and is equal, while 1 and 1.001
    // differ by a thousandth and are not. Zero against the smallest float needs a fixed minimum
    // tolerance, since a purely relative one shrinks to nothing there. EqualInteger rounds both
    // sides: 2.5 goes to 2, 3.5 to 4, 2.6 to 3 and -2.5 to -2. The cast 17 stands outside the
    // named comparisons, so even equal numbers give false.
    const Case cases[] = {
        {1.0f, 1.0f, Comparison::Equal, true},
        {1000000.0f, 1000000.5f, Comparison::Equal, true}, // within a relative millionth
        {1.0f, 1.001f, Comparison::Equal, false},
        {0.0f, 0.0f, Comparison::Equal, true},
        {0.0f, std::numeric_limits<float>::denorm_min(), Comparison::Equal, true},
        {2.5f, 2.0f, Comparison::EqualInteger, true}, // halves round to the even neighbour
        {3.5f, 4.0f, Comparison::EqualInteger, true},
        {2.6f, 2.0f, Comparison::EqualInteger, false},
        {-2.5f, -2.0f, Comparison::EqualInteger, true},
        {1.0f, 2.0f, Comparison::Less, true},
        {2.0f, 2.0f, Comparison::Less, false},
        {2.0f, 2.0f, Comparison::LessOrEqual, true},
        {3.0f, 2.0f, Comparison::Greater, true},
        {2.0f, 2.0f, Comparison::Greater, false},
        {2.0f, 2.0f, Comparison::GreaterOrEqual, true},
        {1.0f, 1.0f, static_cast<Comparison>(17), false},
    };
    auto* condition = Condition<Core::ConditionVariableNumber>("n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b << " by " << static_cast<int>(c.comparison));
        DefineGlobals({Variable("n", DataType::Number, c.a)});
        condition->compareTo.value = c.b;
        condition->comparison = c.comparison;
        EXPECT_EQ(Check(condition), c.expected);
    }
}

TEST_F(VariableConditionsTest, AnEmptyNumberIsZeroAndAnotherKindIsAnError)
{
    DefineGlobals({Variable("text", DataType::String, std::string("3"))});
    auto* condition = Condition<Core::ConditionVariableNumber>("missing");
    condition->compareTo.value = 0.0f;
    EXPECT_TRUE(Check(condition));
    // The text 3 is not read as a number; a string where a number is needed throws.
    condition->variable = GlobalNamed("text");
    EXPECT_THROW(Check(condition), VariableTypeError);
}

TEST_F(VariableConditionsTest, FlagsColoursAndVectorsNeedAValueOfTheirKind)
{
    DefineGlobals({Variable("flag", DataType::Bool, true),
                   Variable("color", DataType::Color, Engine::Color(0.5f, 0.5f, 0.5f, 1)),
                   Variable("v2", DataType::Vector2, Engine::Vector2(1, 2)),
                   Variable("v3", DataType::Vector3, Engine::Vector3(1, 2, 3))});
    auto* flag = Condition<Core::ConditionVariableBool>("flag");
    flag->compareTo.value = true;
    flag->comparison = Comparison::Less; // ignored by every kind but numbers
    EXPECT_TRUE(Check(flag));
    flag->compareTo.value = false;
    EXPECT_FALSE(Check(flag));

    auto* color = Condition<Core::ConditionVariableColor>("color");
    // Colours have a tolerance too: a difference of one millionth passes and one of a
    // ten-thousandth does not. The Vector2 checks below follow the same pattern.
    color->compareTo.value = Engine::Color(0.500001f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(Check(color));
    color->compareTo.value = Engine::Color(0.5001f, 0.5f, 0.5f, 1);
    EXPECT_FALSE(Check(color));

    auto* v2 = Condition<Core::ConditionVariableVector2>("v2");
    v2->compareTo.value = Engine::Vector2(1, 2.000001f);
    EXPECT_TRUE(Check(v2));
    v2->compareTo.value = Engine::Vector2(1, 2.0001f);
    EXPECT_FALSE(Check(v2));
    auto* v3 = Condition<Core::ConditionVariableVector3>("v3");
    v3->compareTo.value = Engine::Vector3(1, 2, 3);
    EXPECT_TRUE(Check(v3));

    // The same conditions on empty variables, and on variables of another kind.
    DefineGlobals({Variable("flag", DataType::Null, {}), Variable("color", DataType::Number, 1.0f),
                   Variable("v2", DataType::Null, {}), Variable("v3", DataType::Bool, true)});
    // Emptiness has no default for these kinds: flag and v2 hold nothing, color holds a number and
    // v3 a flag, and all four throw. The list type is spelled out because the four pointers have
    // different types.
    for (Core::ICondition* condition : std::initializer_list<Core::ICondition*>{flag, color, v2, v3})
        EXPECT_THROW(Check(condition), VariableTypeError);
}

TEST_F(VariableConditionsTest, TextsAreCaseSensitiveAndEmptyEqualsEmpty)
{
    DefineGlobals({Variable("name", DataType::String, std::string("Gate")),
                   Variable("none", DataType::String, std::string())});
    auto* condition = Condition<Core::ConditionVariableString>("name");
    condition->compareTo.value = "Gate";
    EXPECT_TRUE(Check(condition));
    condition->compareTo.value = "gate";
    EXPECT_FALSE(Check(condition));
    condition->variable = GlobalNamed("none");
    condition->compareTo.value = "";
    EXPECT_TRUE(Check(condition));
    // compareTo is unchanged from the check before, so a missing global compares just as none
    // does.
    condition->variable = GlobalNamed("missing");
    EXPECT_TRUE(Check(condition));
}

TEST_F(VariableConditionsTest, ObjectsSpritesAndTexturesCompareIdentityWithEmptyEqualToEmpty)
{
    Engine::GameObject* door = Create("Door");
    Engine::GameObject* gone = Create("Gone");
    DefineGlobals({Variable("door", DataType::GameObject, Engine::Ref<Engine::GameObject>(door)),
                   Variable("gone", DataType::GameObject, Engine::Ref<Engine::GameObject>(gone)),
                   Variable("empty", DataType::GameObject, Engine::Ref<Engine::GameObject>())});
    auto* object = Condition<Core::ConditionVariableGameObject>("door");
    object->compareTo.target = Core::TargetGameObject::Target::GameObject;
    object->compareTo.gameObject = door;
    EXPECT_TRUE(Check(object));
    // Now compareTo means whichever object Check is given, so one condition gives different
    // answers: door matches, gone does not.
    object->compareTo.target = Core::TargetGameObject::Target::Invoker;
    EXPECT_TRUE(Check(object, door));
    EXPECT_FALSE(Check(object, gone));
    EXPECT_FALSE(Check(object)); // an empty invoker
    Engine::Object::DestroyImmediate(gone);
    // compareTo still means the invoker and Check gets none, so from here the right side is empty
    // and the checks pass because the variable is empty too.
    object->variable = GlobalNamed("gone"); // a destroyed object counts as empty
    EXPECT_TRUE(Check(object));
    object->variable = GlobalNamed("empty");
    EXPECT_TRUE(Check(object));

    Engine::Sprite first("first");
    Engine::Sprite second("second");
    DefineGlobals({Variable("sprite", DataType::Sprite, Engine::Ref<Engine::Sprite>(&first)),
                   Variable("texture", DataType::Texture2D, TextureReference{"Art/A"})});
    auto* sprite = Condition<Core::ConditionVariableSprite>("sprite");
    sprite->compareTo.value = Engine::Ref<Engine::Sprite>(&first);
    EXPECT_TRUE(Check(sprite));
    sprite->compareTo.value = Engine::Ref<Engine::Sprite>(&second);
    EXPECT_FALSE(Check(sprite));
    sprite->variable = GlobalNamed("missing");
    sprite->compareTo.value = Engine::Ref<Engine::Sprite>();
    EXPECT_TRUE(Check(sprite));

    // No texture named Art/A is made here: the path alone is compared, and letter case counts, so
    // Art/A is not Art/a.
    auto* texture = Condition<Core::ConditionVariableTexture2D>("texture");
    texture->compareTo.value = TextureReference{"Art/A"};
    EXPECT_TRUE(Check(texture));
    texture->compareTo.value = TextureReference{"Art/a"};
    EXPECT_FALSE(Check(texture));
    texture->variable = GlobalNamed("missing");
    texture->compareTo.value = TextureReference{};
    EXPECT_TRUE(Check(texture));
}

} // namespace
} // namespace Loomwork::Variables::Testing
