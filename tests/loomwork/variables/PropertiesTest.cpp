/*
 * Reads the same value through each way a property can get it and checks what happens when there
 * is nothing to read. A template helper stores the expected value in a global, a local variable
 * and a list, then switches one property between them, so all kinds go through the same steps.
 * Other tests cover variables of the wrong kind, the text form of properties, and reading and
 * writing through a property that names a scope. Plain values such as numbers throw when no
 * variable is found, while texts and references come back empty.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/variables/BoolProperty.h"
#include "loomwork/variables/ColorProperty.h"
#include "loomwork/variables/GameObjectProperty.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/SpriteProperty.h"
#include "loomwork/variables/StringProperty.h"
#include "loomwork/variables/Texture2DProperty.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/Vector2Property.h"
#include "loomwork/variables/Vector3Property.h"

namespace Loomwork::Variables::Testing
{
namespace
{

class PropertiesTest : public VariablesFixture
{
protected:
    // A property of each option, all reading the same value: the constant, a global, a local
    // variable on the invoker, and the first element of a list on the invoker.
    template <class P, class T> void ExpectEveryOptionReads(DataType kind, const T& expected, const T& other)
    {
        // The helper runs once for each kind, so the trace tells which kind a failure belongs to.
        SCOPED_TRACE(static_cast<int>(kind));
        DefineGlobals({Variable("g", kind, expected)});
        Engine::GameObject* invoker = Create("invoker");
        AddVariables(invoker, {Variable("l", kind, expected)});
        // The list sits on an object of its own and is reached through targetObject, so that read
        // does not depend on the invoker.
        Engine::GameObject* holder = Create("holder");
        AddList(holder, kind, {expected, other});

        // The constant differs from the stored value. A property that fell back to its constant
        // after a switch of option would return the wrong one and fail.
        P property(other);
        EXPECT_EQ(property.GetValue(invoker), other);
        property.optionIndex = P::OPTION::UseGlobalVariable;
        property.global.name = "g";
        EXPECT_EQ(property.GetValue(invoker), expected);
        property.optionIndex = P::OPTION::UseLocalVariable;
        property.local.targetType = HelperLocalVariable::Target::Invoker;
        property.local.name = "l";
        EXPECT_EQ(property.GetValue(invoker), expected);
        // Without an invoker nothing is found: empty for texts and references, an error for values.
        constexpr bool VALUE_KIND = std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                                    std::is_same_v<T, Engine::Color> || std::is_same_v<T, Engine::Vector2> ||
                                    std::is_same_v<T, Engine::Vector3>;
        // An ordinary if, so both branches are compiled for each kind: T{} and its comparison must
        // be valid even for the kinds that throw.
        if (VALUE_KIND)
            EXPECT_THROW(property.GetValue(nullptr), VariableTypeError);
        else
            EXPECT_EQ(property.GetValue(nullptr), T{});
        property.optionIndex = P::OPTION::UseListVariable;
        property.list.targetType = HelperListVariable::Target::GameObject;
        property.list.targetObject = holder;
        // No position is chosen, so the default one is read. The expected value is first in the
        // list and the other second, which shows that the default is the first element.
        EXPECT_EQ(property.GetValue(invoker), expected);
        // Removed at once, so that the next kind starts with new objects that carry just its own
        // variables.
        Engine::Object::DestroyImmediate(invoker);
        Engine::Object::DestroyImmediate(holder);
    }
};

TEST_F(PropertiesTest, EveryKindReadsAsAConstantAndThroughEachScope)
{
    // Created outside the helper, as are the sprites below, because the variables hold references
    // and these objects must live through the whole call.
    Engine::GameObject* a = Create("a");
    Engine::GameObject* b = Create("b");
    ExpectEveryOptionReads<NumberProperty>(DataType::Number, 2.5f, 7.0f);
    ExpectEveryOptionReads<BoolProperty>(DataType::Bool, true, false);
    ExpectEveryOptionReads<StringProperty>(DataType::String, std::string("yes"), std::string("no"));
    ExpectEveryOptionReads<ColorProperty>(DataType::Color, Engine::Color(1, 0, 0, 1),
                                          Engine::Color(0, 1, 0, 1));
    ExpectEveryOptionReads<Vector2Property>(DataType::Vector2, Engine::Vector2(1, 2), Engine::Vector2(3, 4));
    ExpectEveryOptionReads<Vector3Property>(DataType::Vector3, Engine::Vector3(1, 2, 3),
                                            Engine::Vector3(4, 5, 6));
    ExpectEveryOptionReads<Texture2DProperty>(DataType::Texture2D, TextureReference{"Art/A"},
                                              TextureReference{"Art/B"});
    ExpectEveryOptionReads<GameObjectProperty>(DataType::GameObject, Engine::Ref<Engine::GameObject>(a),
                                               Engine::Ref<Engine::GameObject>(b));
    Engine::Sprite first("first");
    Engine::Sprite second("second");
    ExpectEveryOptionReads<SpriteProperty>(DataType::Sprite, Engine::Ref<Engine::Sprite>(&first),
                                           Engine::Ref<Engine::Sprite>(&second));
}

TEST_F(PropertiesTest, AVariableOfTheWrongKindIsAnErrorForValuesAndEmptyForReferences)
{
    DefineGlobals(
        {Variable("text", DataType::String, std::string("x")), Variable("none", DataType::Null, {})});
    // Both a variable of another kind and a name that does not exist throw, since no number could
    // stand for "nothing found" without looking like a real value.
    NumberProperty number;
    number.optionIndex = NumberProperty::OPTION::UseGlobalVariable;
    number.global.name = "text";
    EXPECT_THROW(number.GetValue(nullptr), VariableTypeError);
    number.global.name = "missing";
    EXPECT_THROW(number.GetValue(nullptr), VariableTypeError);
    // An object property is lenient about absence alone: a missing name gives an empty reference,
    // but a variable that holds text still throws.
    GameObjectProperty object;
    object.optionIndex = GameObjectProperty::OPTION::UseGlobalVariable;
    object.global.name = "missing";
    EXPECT_EQ(object.GetValue(nullptr).Get(), nullptr);
    object.global.name = "text";
    EXPECT_THROW(object.GetValue(nullptr), VariableTypeError);
}

TEST_F(PropertiesTest, TextsAndWholeNumbers)
{
    NumberProperty number(-2.5f);
    // -2.5 becomes -3. Cutting off the fraction, or rounding halves to the even number, would give
    // -2.
    EXPECT_EQ(number.GetInt(nullptr), -3);
    EXPECT_EQ(number.ToString(), "-2.5");
    number.optionIndex = NumberProperty::OPTION::UseLocalVariable;
    // With a variable option the text names the scope and not a value, so it needs no invoker and
    // no lookup.
    EXPECT_EQ(number.ToString(), "(Local Variable)");
    GameObjectProperty empty;
    EXPECT_EQ(empty.ToString(), "(none)");
    GameObjectProperty named(Engine::Ref<Engine::GameObject>(Create("Door")));
    EXPECT_EQ(named.ToString(), "Door");
}

TEST_F(PropertiesTest, AVariablePropertyReadsAndWritesTheScopeItNames)
{
    DefineGlobals({Variable("gold", DataType::Number, 1.0f)});
    Engine::GameObject* player = Create("player");
    // The hook marks this object as the player, which lets the Player targets below find it
    // although the invoker passed is null.
    player->AddComponent<Core::Hooks::HookPlayer>();
    AddVariables(player, {Variable("hp", DataType::Number, 9.0f)});
    ListVariables* list = AddList(player, DataType::Number, {5.0f});

    VariableProperty property;
    // The scope is not set here, so a new property refers to a global variable.
    property.global.name = "gold";
    property.Set(4.0f, nullptr);
    EXPECT_EQ(std::get<float>(property.Get(nullptr)), 4.0f);
    EXPECT_EQ(property.GetVariableID(), "gold");

    property.variableType = VarType::LocalVariable;
    property.local.targetType = HelperLocalVariable::Target::Player;
    property.local.name = "hp";
    EXPECT_EQ(std::get<float>(property.Get(nullptr)), 9.0f);
    // The kind comes from the variable that was found, not from the property, which can point at a
    // variable of any kind.
    EXPECT_EQ(property.GetVariableDataType(nullptr), DataType::Number);

    property.variableType = VarType::ListVariable;
    property.list.targetType = HelperListVariable::Target::Player;
    property.list.select = ListVariables::Position::First;
    // Writing to the first position puts the new value in front: the list with 5 becomes 8, 5.
    // Code that writes twice therefore gets two elements, unlike with a global, where the value is
    // replaced.
    property.Set(8.0f, nullptr);
    EXPECT_EQ(list->Count(), 2) << "a write through a list inserts";
    EXPECT_EQ(std::get<float>(list->variables.front().Get()), 8.0f);
    // A list element has no name, so its position serves as the id.
    EXPECT_EQ(property.GetVariableID(), "First");
    EXPECT_EQ(property.ToString(), "list[First]");

    // With a null invoker there is no list, and the write throws instead of being dropped
    // silently.
    property.list.targetType = HelperListVariable::Target::Invoker;
    EXPECT_THROW(property.Set(1.0f, nullptr), VariableTypeError) << "no list to write into";
}

} // namespace
} // namespace Loomwork::Variables::Testing
