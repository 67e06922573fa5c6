/*
 * Runs the variable assign actions and the toggle against a set of globals, then compares the
 * globals with what each source should have given. Number, bool, color and texture actions write
 * their constant whatever source is chosen, while string, object and vector actions read from the
 * chosen source. Assign fills in the global and local sources together, so valueFrom alone decides
 * which is used. When an action cannot write, Run answers false and the destination keeps its
 * value.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include "engine/scene/Transform.h"
#include "loomwork/core/actions/ActionVariablesAssignBool.h"
#include "loomwork/core/actions/ActionVariablesAssignColor.h"
#include "loomwork/core/actions/ActionVariablesAssignGameObject.h"
#include "loomwork/core/actions/ActionVariablesAssignNumber.h"
#include "loomwork/core/actions/ActionVariablesAssignString.h"
#include "loomwork/core/actions/ActionVariablesAssignTexture2D.h"
#include "loomwork/core/actions/ActionVariablesAssignVector2.h"
#include "loomwork/core/actions/ActionVariablesAssignVector3.h"
#include "loomwork/core/actions/ActionVariablesToggleBool.h"
#include "loomwork/core/hooks/HookPlayer.h"

namespace Loomwork::Variables::Testing
{
namespace
{

using Core::IActionVariablesAssign;
using ValueFrom = IActionVariablesAssign::ValueFrom;

class AssignActionsTest : public VariableActionsFixture
{
protected:
    void SetUp() override
    {
        VariableActionsFixture::SetUp();
        // There is one destination for each kind, and "other" serves as the text source for
        // ValueFrom::GlobalVariable.
        DefineGlobals({Variable("number", DataType::Number, 5.0f), Variable("flag", DataType::Bool, false),
                       Variable("color", DataType::Color, Engine::Color(0, 0, 0, 0)),
                       Variable("texture", DataType::Texture2D, TextureReference{"Art/Old"}),
                       Variable("text", DataType::String, std::string("old")),
                       Variable("other", DataType::String, std::string("from a global")),
                       Variable("object", DataType::GameObject, Engine::Ref<Engine::GameObject>()),
                       Variable("v2", DataType::Vector2, Engine::Vector2()),
                       Variable("v3", DataType::Vector3, Engine::Vector3())});
        player = Create("Hero");
        // This component is what makes the object the one ValueFrom::Player finds.
        player->AddComponent<Core::Hooks::HookPlayer>();
        // The three coordinates differ, so a vector built from the wrong axes cannot pass by
        // chance.
        player->GetTransform().SetPosition({3, 1, 7});
        invoker = Create("Caller");
        invoker->GetTransform().SetPosition({-2, 4, 0.5f});
        // "mine" is defined on the caller alone, so reading it works only through the invoker
        // handed to Run.
        AddVariables(invoker, {Variable("mine", DataType::String, std::string("local text"))});
    }

    // Builds an action that writes to the named global. The constant `value` keeps its default, so
    // a test that needs a particular constant sets it afterwards.
    template <class A> A* Assign(const char* destination, ValueFrom from)
    {
        auto* action = Make<A>();
        action->variable = GlobalNamed(destination);
        action->valueFrom = from;
        action->global.name = "other";
        // The local source is looked up on whichever object is passed to Run, not on a fixed one.
        action->local.targetType = HelperLocalVariable::Target::Invoker;
        action->local.name = "mine";
        return action;
    }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* invoker = nullptr;
};

TEST_F(AssignActionsTest, ConstantOnlyKindsWriteTheirConstantWhateverTheSource)
{
    for (ValueFrom from :
         {ValueFrom::Player, ValueFrom::Invoker, ValueFrom::GlobalVariable, ValueFrom::Constant})
    {
        SCOPED_TRACE(static_cast<int>(from));
        // Defined afresh on each pass, so a result from the previous source cannot satisfy this
        // one. "other" is a number here: an action that wrongly read the global would write 42
        // instead of 1.
        DefineGlobals({Variable("number", DataType::Number, 5.0f), Variable("flag", DataType::Bool, false),
                       Variable("color", DataType::Color, Engine::Color(0, 0, 0, 0)),
                       Variable("texture", DataType::Texture2D, TextureReference{"Art/Old"}),
                       Variable("other", DataType::Number, 42.0f)});
        // No constant is set for these three actions, so the expected 1, true and opaque white are
        // their defaults.
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignNumber>("number", from), invoker));
        EXPECT_EQ(Global("number"), VariableValue(1.0f));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignBool>("flag", from), invoker));
        EXPECT_EQ(Global("flag"), VariableValue(true));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignColor>("color", from), invoker));
        EXPECT_EQ(Global("color"), VariableValue(Engine::Color(1, 1, 1, 1)));
        auto* texture = Assign<Core::ActionVariablesAssignTexture2D>("texture", from);
        texture->value = TextureReference{"Art/New"};
        EXPECT_TRUE(Run(texture, invoker));
        EXPECT_EQ(Global("texture"), VariableValue(TextureReference{"Art/New"}));
    }
}

TEST_F(AssignActionsTest, ObjectsNamesAndPositionsComeFromEachSource)
{
    // One row gives a source and the value each of the four destinations must hold after reading
    // from it.
    struct Case
    {
        ValueFrom from;
        VariableValue text, object, v2, v3;
    };
    const Engine::Ref<Engine::GameObject> hero(player), caller(invoker);
    // A Vector2 takes x and z and drops the height: (3, 1, 7) becomes (3, 7), and (-2, 4, 0.5)
    // becomes (-2, 0.5).
    const Case cases[] = {
        {ValueFrom::Player, std::string("Hero"), hero, Engine::Vector2(3, 7), Engine::Vector3(3, 1, 7)},
        {ValueFrom::Invoker, std::string("Caller"), caller, Engine::Vector2(-2, 0.5f),
         Engine::Vector3(-2, 4, 0.5f)},
    };
    // The globals are not reset between rows, so the second row must really overwrite the first,
    // for example "Hero" with "Caller".
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.from));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignString>("text", c.from), invoker));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignGameObject>("object", c.from), invoker));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignVector2>("v2", c.from), invoker));
        EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignVector3>("v3", c.from), invoker));
        EXPECT_EQ(Global("text"), c.text);
        EXPECT_EQ(Global("object"), c.object);
        EXPECT_EQ(Global("v2"), c.v2);
        EXPECT_EQ(Global("v3"), c.v3);
    }

    // The last three sources each give a different text, so a value left by the previous step
    // would fail the next check.
    auto* constant = Assign<Core::ActionVariablesAssignString>("text", ValueFrom::Constant);
    constant->value = "typed";
    EXPECT_TRUE(Run(constant, invoker));
    EXPECT_EQ(Global("text"), VariableValue(std::string("typed")));
    EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignString>("text", ValueFrom::GlobalVariable), invoker));
    EXPECT_EQ(Global("text"), VariableValue(std::string("from a global")));
    EXPECT_TRUE(Run(Assign<Core::ActionVariablesAssignString>("text", ValueFrom::LocalVariable), invoker));
    EXPECT_EQ(Global("text"), VariableValue(std::string("local text")));
}

TEST_F(AssignActionsTest, AValueTheDestinationRejectsOrAMissingPlayerStopsTheListAndChangesNothing)
{
    // A text read from a variable is written unchanged; a vector destination refuses it.
    EXPECT_FALSE(Run(Assign<Core::ActionVariablesAssignVector2>("v2", ValueFrom::GlobalVariable), invoker));
    // "other" holds a text, and the vector still has its initial value, so the refused write left
    // no partial result.
    EXPECT_EQ(Global("v2"), VariableValue(Engine::Vector2()));

    // Destroyed immediately, so the player is already gone when the next action looks for it in
    // the same frame.
    Engine::Object::DestroyImmediate(player);
    EXPECT_FALSE(Run(Assign<Core::ActionVariablesAssignString>("text", ValueFrom::Player), invoker));
    // Nothing earlier in this test wrote "text", so it must still hold "old" from SetUp.
    EXPECT_EQ(Global("text"), VariableValue(std::string("old")));
    EXPECT_TRUE(CapturedLog().Contains("There is no player to assign the value from"));
}

TEST_F(AssignActionsTest, ToggleFlipsAFlagAndRefusesEmptyOrOtherKinds)
{
    auto* toggle = Make<Core::ActionVariablesToggleBool>();
    toggle->variable = GlobalNamed("flag");
    EXPECT_TRUE(Run(toggle));
    EXPECT_EQ(Global("flag"), VariableValue(true));
    // The second run tells a flip from a plain set to true: false becomes true, then false again.
    EXPECT_TRUE(Run(toggle));
    EXPECT_EQ(Global("flag"), VariableValue(false));

    // No global has this name, so there is no value to flip and the action fails.
    toggle->variable = GlobalNamed("missing");
    EXPECT_FALSE(Run(toggle));
    // A number is not treated as a flag: the toggle fails and the 5 stays as it was.
    toggle->variable = GlobalNamed("number");
    EXPECT_FALSE(Run(toggle));
    EXPECT_EQ(Global("number"), VariableValue(5.0f));
}

} // namespace
} // namespace Loomwork::Variables::Testing
