#pragma once

#include <cstdint>
#include <vector>

namespace Audiogen
{

// A mono sound being built: float samples at a fixed rate, mixed into by the generators below and
// written out as 16-bit samples. Everything is computed from the sample index and a seeded
// generator, so the same call always gives the same bytes.
class Synth
{
public:
    static constexpr int SAMPLE_RATE = 22050; // frames per second

    explicit Synth(float seconds);

    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }
    int Length() const { return static_cast<int>(samples.size()); }
    static int At(float seconds) { return static_cast<int>(seconds * SAMPLE_RATE); }

    // A sine from start for duration seconds, its frequency gliding from `from` to `to` (Hz),
    // shaped by an attack and an exponential decay (seconds).
    void Tone(float start, float duration, float from, float to, float gain, float attack, float decay);
    // A triangle wave note with a short attack and release (for the music).
    void Note(float start, float duration, float frequency, float gain);
    // White noise through a one-pole low-pass whose cutoff glides from `from` to `to` (Hz).
    void Noise(float start, float duration, float from, float to, float gain, float attack, float decay,
               std::uint32_t seed);
    // A buzz at the pitch (gliding) with its harmonics weighted towards two resonances: a vowel.
    void Vowel(float start, float duration, float from, float to, float formant1, float formant2, float gain);

    // Scales the whole sound so its loudest sample is at `peak` (of full scale).
    void Normalize(float peak);
    std::vector<std::int16_t> ToPcm16() const;

private:
    float Envelope(int index, int length, float attack, float decay) const;

    std::vector<float> samples;
};

} // namespace Audiogen
