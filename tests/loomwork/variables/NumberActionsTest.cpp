/*
 * Exercises the actions that calculate, randomise, log and reset variables, mostly on numbers.
 * Each test defines fresh globals, runs an action on them and reads the variable back. Operation
 * and Math build actions bound to the fixed names "n", "r", "a" and "b", so a test must define the
 * ones it relies on. The float test also passes the generated number text straight to the
 * evaluator, which checks the text apart from the action that normally produces it.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include <cmath>
#include <limits>
#include <set>

#include "loomwork/core/ExpressionEvaluator.h"
#include "loomwork/variables/actions/ActionVariableAdd.h"
#include "loomwork/variables/actions/ActionVariableDebug.h"
#include "loomwork/variables/actions/ActionVariableDivide.h"
#include "loomwork/variables/actions/ActionVariableMath.h"
#include "loomwork/variables/actions/ActionVariableMultiply.h"
#include "loomwork/variables/actions/ActionVariableRandom.h"
#include "loomwork/variables/actions/ActionVariableSubtract.h"
#include "loomwork/variables/actions/ActionVariablesReset.h"
#include "loomwork/variables/actions/ExpressionText.h"

namespace Loomwork::Variables::Testing
{
namespace
{

class NumberActionsTest : public VariableActionsFixture
{
protected:
    // The odd fallback stands for a variable that holds no number. No test expects it, so a wrong
    // kind fails the comparison instead of throwing.
    float Number(const char* name)
    {
        const VariableValue value = Global(name);
        const float* number = std::get_if<float>(&value);
        return number != nullptr ? *number : -12345.0f;
    }

    // Returns the base type so that one table can hold different actions. A needs a variable and a
    // float value as members.
    template <class A> Core::IAction* Operation(float value)
    {
        auto* action = Make<A>();
        action->variable = GlobalNamed("n");
        action->value = value;
        return action;
    }

    // The result variable is an input too: {0} reads it, {1} reads variable1 and {2} reads
    // variable2.
    ActionVariableMath* Math(const std::string& expression)
    {
        auto* math = Make<ActionVariableMath>();
        math->expression = expression;
        math->result = GlobalNamed("r");
        math->variable1 = GlobalNamed("a");
        math->variable2 = GlobalNamed("b");
        return math;
    }
};

TEST_F(NumberActionsTest, ArithmeticReadsEmptyAsZeroAndStoresDivisionByZero)
{
    struct Case
    {
        Core::IAction* action;
        float start, expected;
    };
    const Case cases[] = {
        {Operation<ActionVariableAdd>(1.0f), 2.0f, 3.0f},
        {Operation<ActionVariableSubtract>(0.5f), 2.0f, 1.5f},
        {Operation<ActionVariableMultiply>(4.0f), 2.0f, 8.0f},
        {Operation<ActionVariableDivide>(4.0f), 2.0f, 0.5f},
        {Operation<ActionVariableDivide>(0.0f), 2.0f, std::numeric_limits<float>::infinity()},
    };
    // Defining the globals again in each round gives "n" its own start value, so no case depends
    // on the one before.
    for (const Case& c : cases)
    {
        DefineGlobals({Variable("n", DataType::Number, c.start)});
        EXPECT_TRUE(Run(c.action));
        EXPECT_EQ(Number("n"), c.expected);
    }
    DefineGlobals({Variable("n", DataType::Number, 0.0f)});
    EXPECT_TRUE(Run(cases[4].action));
    // This reuses the division by zero from the table: 2 / 0 gave infinity, while 0 / 0 gives NaN.
    // NaN is unequal even to itself, so isnan is needed in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(Number("n")));

    // A local variable is found through the invoker; a missing one reads as 0 (and takes no
    // write); another kind stops the list.
    DefineGlobals({Variable("text", DataType::String, std::string("x"))});
    auto* add = Make<ActionVariableAdd>();
    add->variable = LocalOnInvoker("counter");
    Engine::GameObject* invoker = Create("invoker");
    AddVariables(invoker, {Variable("counter", DataType::Number, 0.0f)});
    EXPECT_TRUE(Run(add, invoker));
    // value was never set on this action, so the step from 0 to 1 also fixes the default amount at
    // 1.
    EXPECT_EQ(VariablesManager::GetLocal(invoker, "counter"), VariableValue(1.0f));
    add->variable = GlobalNamed("missing");
    EXPECT_TRUE(Run(add));
    add->variable = GlobalNamed("text");
    EXPECT_FALSE(Run(add));
    EXPECT_EQ(Global("text"), VariableValue(std::string("x")));
}

TEST_F(NumberActionsTest, MathSubstitutesTheThreeVariablesAndWritesTheResult)
{
    DefineGlobals({Variable("r", DataType::Number, 2.0f), Variable("a", DataType::Number, 3.0f),
                   Variable("b", DataType::Number, -4.0f)});
    ActionVariableMath* math = Math("{0} + 1"); // the default expression increments the result
    // Compares with a newly made action, which ties the text used here to the real default.
    EXPECT_EQ(Make<ActionVariableMath>()->expression, math->expression);
    EXPECT_TRUE(Run(math));
    EXPECT_EQ(Number("r"), 3.0f);
    math->expression = "({0} + {1}) * {2} - -{2}"; // (3 + 3) * -4 - 4
    EXPECT_TRUE(Run(math));
    // "r" is 3 after the first run, so the product is 6 * -4 = -24. The last term, - -{2}, takes
    // away the negative of -4, which is 4, and leaves -28. This also covers a negative number
    // placed right after a minus sign.
    EXPECT_EQ(Number("r"), -28.0f);

    math->variable2 = GlobalNamed("missing");   // empty counts as 0
    math->expression = "{1} / ({2} + 1) + {3}"; // {3} is not a placeholder and stays text
    EXPECT_FALSE(Run(math));
    // A failed evaluation must not touch the result, so the value of the previous run is still
    // there.
    EXPECT_EQ(Number("r"), -28.0f);
    EXPECT_TRUE(CapturedLog().Contains("Unexpected character: {"));
    math->expression = "{1} / ({2} + 1)";
    EXPECT_TRUE(Run(math));
    // With the missing variable read as 0, this is 3 / (0 + 1) = 3.
    EXPECT_EQ(Number("r"), 3.0f);
}

// Numbers whose usual text has an exponent (or, in other number formats, a comma) still reach the
// evaluator as numbers it reads, and come back as the same float.
TEST_F(NumberActionsTest, MathReadsBackEveryFloatExactly)
{
    const float values[] = {1e15f,
                            3.4e38f,
                            -2.5e20f,
                            1e-7f,
                            -0.1f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            16777215.0f,
                            0.0f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values)
    {
        SCOPED_TRACE(value);
        DefineGlobals({Variable("r", DataType::Number, value)});
        EXPECT_TRUE(Run(Math("{0}")));
        // The comparison is by value, under which 0 and -0 are equal.
        EXPECT_EQ(Number("r"), value);
        std::string text;
        ExpressionText::AppendNumber(text, value);
        EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
        // Placing the text after an operator checks that it also reads correctly inside a larger
        // expression, signs included. For 3.4e38 the doubled value overflows to infinity, and the
        // evaluator has to arrive at the same.
        EXPECT_EQ(Core::ExpressionEvaluator::Evaluate("2 * " + text), 2.0f * value) << text;
    }
    // Kept out of the table because NaN would fail the equality checks of the loop.
    DefineGlobals({Variable("r", DataType::Number, std::numeric_limits<float>::quiet_NaN())});
    EXPECT_TRUE(Run(Math("{0}")));
    EXPECT_TRUE(std::isnan(Number("r")));
}

TEST_F(NumberActionsTest, RandomIntegersExcludeTheUpperBoundAndTruncateBothBounds)
{
    DefineGlobals({Variable("n", DataType::Number, 0.0f)});
    auto* random = Make<ActionVariableRandom>();
    random->variable = GlobalNamed("n");
    random->step = ActionVariableRandom::Step::Integer;
    std::set<float> seen;
    for (int i = 0; i < 400; ++i)
    {
        ASSERT_TRUE(Run(random));
        seen.insert(Number("n"));
    }
    // The bounds are still at their defaults here, and the ten values seen show them to be 0 and
    // an excluded 10. If the values are equally likely, 400 draws miss one of them with a chance
    // of about 5 in 10^18.
    EXPECT_EQ(seen, (std::set<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    random->minValue = 2.9f;
    random->maxValue = 3.9f;
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(Run(random));
        // The bounds are cut to 2 and 3, and as 3 is excluded only 2 can come out. Rounding them
        // would give 3 and 4 instead.
        EXPECT_EQ(Number("n"), 2.0f);
    }
    random->minValue = -1e30f; // beyond the integers: held at their ends, not undefined
    random->maxValue = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Run(random));
    // This is the lowest 32-bit integer, the end at which -1e30 is held. With NaN as the other
    // bound, the result must still not rise above 0.
    EXPECT_GE(Number("n"), -2147483648.0f);
    EXPECT_LE(Number("n"), 0.0f);

    random->step = ActionVariableRandom::Step::Decimal;
    random->minValue = 1.5f;
    random->maxValue = 1.75f;
    // In decimal mode the bounds keep their fractions. Cut to integers, both would be 1, which
    // lies outside the range checked here.
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(Run(random));
        EXPECT_GE(Number("n"), 1.5f);
        EXPECT_LE(Number("n"), 1.75f);
    }
}

TEST_F(NumberActionsTest, DebugLogsTheReferenceAndValueAndResetRestoresDesignValues)
{
    DefineGlobals({Variable("gold", DataType::Number, 7.0f),
                   Variable("motto", DataType::String, std::string("{0} %s {"))});
    auto* debug = Make<ActionVariableDebug>();
    debug->variable = GlobalNamed("gold");
    EXPECT_TRUE(Run(debug));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Info, "gold: 7"));
    debug->variable = GlobalNamed("motto"); // designer text is shown, never read as a format
    EXPECT_TRUE(Run(debug));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Info, "motto: {0} %s {"));

    std::vector<std::string> changes;
    auto connection = VariablesManager::Events().SetOnChangeGlobal(
        [&](const std::string& id) { changes.push_back(id); }, "gold");
    VariablesManager::SetGlobal("gold", 99.0f);
    // Drops whatever SetGlobal itself reported, so that anything found later comes from the reset.
    changes.clear();
    EXPECT_TRUE(Run(Make<ActionVariablesReset>()));
    EXPECT_EQ(Number("gold"), 7.0f);
    // The reset puts 7 back without telling the listener, although the value did change from 99.
    EXPECT_TRUE(changes.empty());
    // The listener refers to the local vector changes and must not outlive it.
    connection.Disconnect();
}

} // namespace
} // namespace Loomwork::Variables::Testing
