/*
 * Times the expression evaluator on a short expression with parentheses and a negative factor, and
 * on a sum of 101 terms.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "loomwork/core/ExpressionEvaluator.h"

namespace
{

void BM_EvaluateTypicalExpression(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Loomwork::Core::ExpressionEvaluator::Evaluate("(3 + 4.5) * -2 / 7"));
    }
}
BENCHMARK(BM_EvaluateTypicalExpression);

void BM_EvaluateLongSum(benchmark::State& state)
{
    // Built ahead of the timed loop; the sum comes to 1 + 100 * 12.25 = 1226.
    std::string text = "1";
    for (int i = 0; i < 100; ++i)
    {
        text += " + 12.25";
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Loomwork::Core::ExpressionEvaluator::Evaluate(text));
    }
}
BENCHMARK(BM_EvaluateLongSum);

} // namespace
