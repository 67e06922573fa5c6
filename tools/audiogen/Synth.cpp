/*
 * Generates sounds sample by sample and adds them into one float buffer, so overlapping calls mix.
 * Each generator turns seconds into sample indices, cuts its length to the buffer and shapes the
 * wave with a gain curve. The buffer may pass full scale while mixing; Normalize is meant to
 * follow the last generator and precede ToPcm16, which clamps.
 */
#include "tools/audiogen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Audiogen
{
namespace
{

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// xorshift32: a fixed sequence for a seed, on every machine.
float NextNoise(std::uint32_t& state)
{
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    // Dividing by 2^31 gives 0 to 2, and the shift centres it on zero.
    return static_cast<float>(state) / 2147483648.0F - 1.0F;
}

} // namespace

// The buffer starts silent and never grows; a part sample is dropped, so 0.05 s gives 1102
// samples.
Synth::Synth(float seconds) : samples(static_cast<std::size_t>(At(seconds)), 0.0F) {}

// Multiplies attack, decay and end fade. `index` counts from the sound's own start, the decay runs
// from there too, and a zero attack or decay switches that part off.
float Synth::Envelope(int index, int length, float attack, float decay) const
{
    const float time = static_cast<float>(index) / SAMPLE_RATE;
    const float rise = attack > 0.0F ? std::min(1.0F, time / attack) : 1.0F;
    const float fall = decay > 0.0F ? std::exp(-time / decay) : 1.0F;
    // The last 5 ms fade to nothing so a sound never ends on a click.
    const int tail = std::min(length, At(0.005F));
    const float end = index >= length - tail && tail > 0 ? static_cast<float>(length - index) / tail : 1.0F;
    return rise * fall * end;
}

void Synth::Tone(float start, float duration, float from, float to, float gain, float attack, float decay)
{
    const int first = At(start);
    // A start beyond the buffer makes this negative, and the loop is skipped.
    const int length = std::min(At(duration), Length() - first);
    double phase = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / std::max(1, length);
        const double frequency = from + (to - from) * t;
        // Summed step by step because the frequency glides: sin(2 pi f t) with a changing f would
        // overshoot, sweeping 400 to 800 Hz up to 1200.
        phase += TWO_PI * frequency / SAMPLE_RATE;
        samples[static_cast<std::size_t>(first + i)] +=
            gain * Envelope(i, length, attack, decay) * static_cast<float>(std::sin(phase));
    }
}

void Synth::Note(float start, float duration, float frequency, float gain)
{
    const int first = At(start);
    const int length = std::min(At(duration), Length() - first);
    // At most half the note, so a very short one still has a body.
    const int release = std::min(length / 2, At(0.03F));
    for (int i = 0; i < length; ++i)
    {
        const double cycle = std::fmod(static_cast<double>(i) * frequency / SAMPLE_RATE, 1.0);
        // Cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The wave starts at its peak, so the rise
        // from zero prevents a click.
        const float triangle = static_cast<float>(4.0 * std::abs(cycle - 0.5) - 1.0);
        const float rise = std::min(1.0F, static_cast<float>(i) / At(0.01F));
        const float fall =
            i >= length - release ? static_cast<float>(length - i) / std::max(1, release) : 1.0F;
        const float body = 0.6F + 0.4F * std::exp(-static_cast<float>(i) / At(0.2F));
        samples[static_cast<std::size_t>(first + i)] += gain * triangle * rise * fall * body;
    }
}

void Synth::Noise(float start, float duration, float from, float to, float gain, float attack, float decay,
                  std::uint32_t seed)
{
    const int first = At(start);
    const int length = std::min(At(duration), Length() - first);
    // Xorshift never leaves zero, so a zero seed is replaced.
    std::uint32_t state = seed == 0 ? 1U : seed;
    float filtered = 0.0F;
    for (int i = 0; i < length; ++i)
    {
        const float t = static_cast<float>(i) / std::max(1, length);
        const float cutoff = from + (to - from) * t;
        // Share of the way to the new noise value taken per sample: about 0.4 at 1800 Hz, and more
        // as the cutoff rises.
        const float alpha = 1.0F - std::exp(static_cast<float>(-TWO_PI) * cutoff / SAMPLE_RATE);
        filtered += alpha * (NextNoise(state) - filtered);
        samples[static_cast<std::size_t>(first + i)] += gain * Envelope(i, length, attack, decay) * filtered;
    }
}

void Synth::Vowel(float start, float duration, float from, float to, float formant1, float formant2,
                  float gain)
{
    const int first = At(start);
    const int length = std::min(At(duration), Length() - first);
    double phase = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / std::max(1, length);
        const double pitch = from + (to - from) * t;
        phase += TWO_PI * pitch / SAMPLE_RATE;
        double value = 0.0;
        // At a pitch of 240 Hz the top harmonic is 5760 Hz, below the 11025 Hz this sample rate
        // can hold.
        for (int harmonic = 1; harmonic <= 24; ++harmonic)
        {
            const double frequency = pitch * harmonic;
            const double near1 = (frequency - formant1) / 120.0;
            const double near2 = (frequency - formant2) / 200.0;
            const double weight = std::exp(-near1 * near1) + 0.6 * std::exp(-near2 * near2) + 0.05 / harmonic;
            // Whole multiples of one shared phase keep the harmonics aligned while the pitch
            // glides.
            value += weight * std::sin(phase * harmonic);
        }
        samples[static_cast<std::size_t>(first + i)] +=
            gain * Envelope(i, length, 0.015F, 0.0F) * static_cast<float>(value);
    }
}

void Synth::Normalize(float peak)
{
    float loudest = 0.0F;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to scale by and stays as it is.
    if (loudest <= 0.0F)
        return;
    const float scale = peak / loudest;
    for (float& sample : samples)
        sample *= scale;
}

std::vector<std::int16_t> Synth::ToPcm16() const
{
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float clamped = std::clamp(samples[i], -1.0F, 1.0F);
        pcm[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0F));
    }
    return pcm;
}

} // namespace Audiogen
