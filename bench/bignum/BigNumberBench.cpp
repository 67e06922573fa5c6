#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "bignum/BigNumber.h"

namespace
{

// Operand cycles are powers of two, so the index wraps with a mask. A branch predictor learns a
// short cycle of 1024 pairs; 65536 pairs defeat it and show the cost of unpredictable branches.
constexpr size_t OPERANDS = 65536;
constexpr size_t LABELS = 1024;

// Game-like operands: positive and negative, coefficients across the band, magnitudes up to
// twenty apart so sums and comparisons take both the aligned and the cut-off paths.
std::vector<BigNumber> MakeOperands(unsigned seed, int32_t maxMagnitude)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coefficient(1.0, 999.0);
    std::uniform_int_distribution<int32_t> magnitude(0, maxMagnitude);
    std::bernoulli_distribution negative(0.2);
    std::vector<BigNumber> numbers;
    numbers.reserve(OPERANDS);
    for (size_t i = 0; i < OPERANDS; ++i)
    {
        const double c = coefficient(random);
        numbers.emplace_back(negative(random) ? -c : c, magnitude(random));
    }
    return numbers;
}

const std::vector<BigNumber>& Left()
{
    static const std::vector<BigNumber> numbers = MakeOperands(1, 20);
    return numbers;
}
const std::vector<BigNumber>& Right()
{
    static const std::vector<BigNumber> numbers = MakeOperands(2, 20);
    return numbers;
}

template <typename Operation> void RunBinary(benchmark::State& state, Operation operation)
{
    // Raw pointers stay in registers; DoNotOptimize's memory clobber would reload a vector's.
    const BigNumber* a = Left().data();
    const BigNumber* b = Right().data();
    const size_t mask = static_cast<size_t>(state.range(0)) - 1;
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(operation(a[i], b[i]));
        i = (i + 1) & mask;
    }
}

void BM_Add(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x + y; });
}
BENCHMARK(BM_Add)->Arg(1024)->Arg(OPERANDS);

void BM_Subtract(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x - y; });
}
BENCHMARK(BM_Subtract)->Arg(1024)->Arg(OPERANDS);

void BM_Multiply(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x * y; });
}
BENCHMARK(BM_Multiply)->Arg(1024)->Arg(OPERANDS);

void BM_MultiplyByDouble(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x * y.coefficient; });
}
BENCHMARK(BM_MultiplyByDouble)->Arg(1024)->Arg(OPERANDS);

void BM_Divide(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x / y; });
}
BENCHMARK(BM_Divide)->Arg(1024)->Arg(OPERANDS);

void BM_Compare(benchmark::State& state)
{
    RunBinary(state, [](const BigNumber& x, const BigNumber& y) { return x < y; });
}
BENCHMARK(BM_Compare)->Arg(1024)->Arg(OPERANDS);

// The hit rule in play: health falls by the hero's Power, Power rises by the sword's Power times
// the pets' multiplier, and the health is checked against zero. Each step depends on the last.
void BM_HitRule(benchmark::State& state)
{
    std::mt19937 random(4);
    std::uniform_real_distribution<double> multiplier(1.0, 3.0);
    std::vector<double> multipliers(1024);
    for (double& m : multipliers)
    {
        m = multiplier(random);
    }
    const BigNumber swordPower(2.5, 3);
    BigNumber power(10.0);
    BigNumber health(4.0, 6);
    size_t i = 0;
    for (auto _ : state)
    {
        health -= power;
        power += swordPower * multipliers[i];
        if (health <= BigNumber())
        {
            health = BigNumber(4.0, 6);
        }
        benchmark::DoNotOptimize(power);
        benchmark::DoNotOptimize(health);
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_HitRule);

// Text forms over magnitudes 0 … 40: plain values, K/M/B/T, letters, and the long names.
const std::vector<BigNumber>& Labels()
{
    static const std::vector<BigNumber> numbers = []
    {
        std::vector<BigNumber> all = MakeOperands(3, 40);
        all.resize(LABELS);
        return all;
    }();
    return numbers;
}

void BM_ToShortString(benchmark::State& state)
{
    const std::vector<BigNumber>& numbers = Labels();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(numbers[i].ToShortString());
        i = (i + 1) & (LABELS - 1);
    }
}
BENCHMARK(BM_ToShortString);

void BM_ToShortStringMagnitudeZero(benchmark::State& state)
{
    std::vector<BigNumber> numbers;
    for (const BigNumber& n : Labels())
    {
        numbers.emplace_back(n.coefficient, 0);
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(numbers[i].ToShortString());
        i = (i + 1) & (LABELS - 1);
    }
}
BENCHMARK(BM_ToShortStringMagnitudeZero);

void BM_ToLongString(benchmark::State& state)
{
    const std::vector<BigNumber>& numbers = Labels();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(numbers[i].ToLongString());
        i = (i + 1) & (LABELS - 1);
    }
}
BENCHMARK(BM_ToLongString);

void BM_ToLongStringLargestMagnitude(benchmark::State& state)
{
    const BigNumber number(BigNumber::MAX_COEFFICIENT, BigNumber::MAX_MAGNITUDE);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(number.ToLongString());
    }
}
BENCHMARK(BM_ToLongStringLargestMagnitude);

void BM_ToDouble(benchmark::State& state)
{
    const std::vector<BigNumber>& numbers = Labels();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(numbers[i].ToDouble());
        i = (i + 1) & (LABELS - 1);
    }
}
BENCHMARK(BM_ToDouble);

} // namespace
