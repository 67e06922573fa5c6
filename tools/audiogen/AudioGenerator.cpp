/*
 * Renders a fixed table of sound recipes to WAV files and writes the JSON assets that go with
 * them. WriteAll gives each recipe a fresh Synth, lets it mix its sounds in, levels the result and
 * saves it, then writes the clip's asset; the mixer files come last. Each file written is added to
 * `written`, and a file that cannot be written ends the run with `error` set, leaving the earlier
 * files on disk and in the list.
 */
#include "tools/audiogen/AudioGenerator.h"

#include <array>
#include <fstream>
#include <functional>

#include "tools/audiogen/Synth.h"
#include "tools/audiogen/WavWriter.h"

namespace Audiogen
{
namespace
{

struct ClipRecipe
{
    // Base name of both the .wav file and its .asset.json.
    const char* name;
    // Length of the whole clip; the generators cut off whatever would run past it.
    float seconds;
    // Asset fields besides the type (JSON members, or empty).
    const char* assetFields;
    // Gains used here matter only relative to each other, because WriteAll rescales the finished
    // mix.
    std::function<void(Synth&)> build;
};

// A burst of falling noise over a low tone. `thump` is that tone's starting pitch in Hz, and it
// sinks to 60 percent: 95 ends near 57.
void Footstep(Synth& s, std::uint32_t seed, float thump)
{
    s.Noise(0.0F, 0.12F, 1800.0F, 500.0F, 0.9F, 0.003F, 0.03F, seed);
    s.Tone(0.0F, 0.1F, thump, thump * 0.6F, 0.6F, 0.002F, 0.025F);
}

void SwordHit(Synth& s, float pitch)
{
    // Not whole multiples of the base, which makes the sound ring like metal and not like a
    // musical note.
    const std::array<float, 4> partials{1.0F, 1.56F, 2.21F, 3.07F};
    for (std::size_t i = 0; i < partials.size(); ++i)
    {
        // Higher partials are quieter and die sooner: the fourth has gain 0.125 and a decay of
        // 0.03 s, against 0.5 and 0.12 s for the first.
        const float frequency = 900.0F * pitch * partials[i];
        s.Tone(0.0F, 0.45F, frequency, frequency * 0.995F, 0.5F / static_cast<float>(i + 1), 0.001F,
               0.12F / static_cast<float>(i + 1));
    }
    s.Noise(0.0F, 0.05F, 6000.0F, 2000.0F, 0.8F, 0.0F, 0.01F, 77U);
}

// An eight-second loop in A minor at 120 beats a minute: a bass line on the beats and an
// arpeggio on the half beats, ending where it starts.
void MusicTheme(Synth& s)
{
    const std::array<float, 4> bass{110.0F, 87.31F, 130.81F, 98.0F}; // A2 F2 C3 G2
    const std::array<std::array<float, 4>, 4> chords{{{440.0F, 523.25F, 659.25F, 523.25F},
                                                      {349.23F, 440.0F, 523.25F, 440.0F},
                                                      {392.0F, 523.25F, 659.25F, 523.25F},
                                                      {392.0F, 493.88F, 587.33F, 493.88F}}};
    for (int bar = 0; bar < 4; ++bar)
    {
        // A bar is four beats of half a second, so four bars fill the recipe's 8 seconds exactly.
        const float barStart = static_cast<float>(bar) * 2.0F;
        // Notes are shorter than their slots. The last bass note ends at 7.95 s and the last
        // arpeggio note at 7.97 s, so the loop's seam falls in silence.
        for (int beat = 0; beat < 4; ++beat)
            s.Note(barStart + static_cast<float>(beat) * 0.5F, 0.45F, bass[static_cast<std::size_t>(bar)],
                   0.35F);
        for (int step = 0; step < 8; ++step)
        {
            // Each bar runs through its four-note chord twice.
            const float frequency = chords[static_cast<std::size_t>(bar)][static_cast<std::size_t>(step % 4)];
            s.Note(barStart + static_cast<float>(step) * 0.25F, 0.22F, frequency, 0.18F);
        }
    }
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<ClipRecipe>& Recipes()
{
    static const std::vector<ClipRecipe> recipes = {
        {"Footstep1", 0.14F, "", [](Synth& s) { Footstep(s, 11U, 95.0F); }},
        {"Footstep2", 0.14F, "", [](Synth& s) { Footstep(s, 23U, 82.0F); }},
        {"SwordSwing", 0.32F, "",
         [](Synth& s) { s.Noise(0.0F, 0.32F, 400.0F, 4500.0F, 1.0F, 0.12F, 0.0F, 5U); }},
        {"SwordHit", 0.45F, "", [](Synth& s) { SwordHit(s, 1.0F); }},
        {"SwordHitHeavy", 0.45F, "", [](Synth& s) { SwordHit(s, 0.7F); }},
        {"CoinPickup", 0.3F, "",
         [](Synth& s)
         {
             s.Tone(0.0F, 0.08F, 987.77F, 987.77F, 0.6F, 0.002F, 0.0F);
             // Starts 0.01 s before the first tone ends, so there is no gap between them, and
             // finishes exactly at the clip's 0.3 s.
             s.Tone(0.07F, 0.23F, 1318.51F, 1318.51F, 0.6F, 0.002F, 0.08F);
         }},
        {"EggHatch", 0.9F, "",
         [](Synth& s)
         {
             // Three separate cracks, the last one longest, then two tones that each rise an
             // octave together until the clip ends.
             s.Noise(0.0F, 0.05F, 3000.0F, 1500.0F, 0.9F, 0.0F, 0.012F, 31U);
             s.Noise(0.18F, 0.05F, 3200.0F, 1500.0F, 0.9F, 0.0F, 0.012F, 37U);
             s.Noise(0.32F, 0.08F, 3500.0F, 1200.0F, 1.0F, 0.0F, 0.02F, 41U);
             s.Tone(0.42F, 0.48F, 523.25F, 1046.5F, 0.5F, 0.02F, 0.0F);
             s.Tone(0.42F, 0.48F, 659.25F, 1318.51F, 0.3F, 0.02F, 0.0F);
         }},
        {"Portal", 1.6F, "",
         [](Synth& s)
         {
             s.Tone(0.0F, 1.6F, 180.0F, 720.0F, 0.5F, 0.4F, 0.0F);
             // Starts and ends at 1.5 times the tone above, so the two keep the same interval
             // through the whole glide.
             s.Tone(0.0F, 1.6F, 270.0F, 1080.0F, 0.3F, 0.5F, 0.0F);
             s.Noise(0.0F, 1.6F, 300.0F, 2500.0F, 0.4F, 0.6F, 0.0F, 53U);
         }},
        {"UIClick", 0.05F, "", [](Synth& s) { s.Tone(0.0F, 0.05F, 1600.0F, 1200.0F, 0.8F, 0.001F, 0.012F); }},
        {"UIConfirm", 0.16F, "",
         [](Synth& s)
         {
             s.Tone(0.0F, 0.06F, 880.0F, 880.0F, 0.6F, 0.001F, 0.03F);
             s.Tone(0.06F, 0.1F, 1174.66F, 1174.66F, 0.6F, 0.001F, 0.04F);
         }},
        {"VoiceBlip", 0.16F, "",
         [](Synth& s) { s.Vowel(0.0F, 0.16F, 190.0F, 240.0F, 700.0F, 1200.0F, 0.2F); }},
        // Streamed while it plays, as long music is.
        {"MusicTheme", 8.0F, R"(, "streamAboveSeconds": 4)", MusicTheme},
    };
    return recipes;
}

// Replaces the file and records its relative path only on success. The folder must already exist,
// as opening a stream does not create it.
bool WriteText(const std::filesystem::path& folder, const std::string& relative, const std::string& text,
               std::vector<std::string>& written, std::string& error)
{
    // Binary mode keeps "\n" as one byte on every platform.
    std::ofstream out(folder / relative, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
    {
        error = "cannot write " + (folder / relative).string();
        return false;
    }
    written.push_back(relative);
    return true;
}

// A null parent leaves the member out, which marks the root group.
std::string Group(const char* parent)
{
    std::string text = R"({"type": "Engine.AudioMixerGroup", "volume": 1)";
    if (parent != nullptr)
        text += std::string(R"(, "parent": {"asset": "Audio/Mixer/)") + parent + "\"}";
    return text + "}\n";
}

bool WriteMixer(const std::filesystem::path& folder, std::vector<std::string>& written, std::string& error)
{
    std::filesystem::create_directories(folder / "Audio" / "Mixer");
    const std::array<const char*, 4> groups{"Master", "Music", "Sound", "Voice"};
    for (const char* group : groups)
    {
        // Master is the root and comes first; the other three name it as their parent.
        const bool master = std::string(group) == "Master";
        if (!WriteText(folder, std::string("Audio/Mixer/") + group + ".asset.json",
                       Group(master ? nullptr : "Master"), written, error))
            return false;
    }
    std::string mixer = "{\"type\": \"Engine.AudioMixer\",\n \"groups\": [";
    std::string parameters;
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        // The same reference is used twice, in the group list and in a parameter named after the
        // group, such as "MusicVolume".
        const std::string path = std::string("{\"asset\": \"Audio/Mixer/") + groups[i] + "\"}";
        mixer += (i == 0 ? "" : ", ") + path;
        parameters += std::string(i == 0 ? "" : ",\n  ") + "{\"name\": \"" + groups[i] +
                      "Volume\", \"group\": " + path + "}";
    }
    mixer += "],\n \"parameters\": [" + parameters + "]}\n";
    if (!WriteText(folder, "Audio/Mixer/Mixer.asset.json", mixer, written, error))
        return false;
    // Paused: the music held low under a menu; Normal: every bus back at full gain.
    const std::string normal = "{\"type\": \"Engine.AudioMixerSnapshot\", \"volumes\": [\n"
                               "  {\"group\": {\"asset\": \"Audio/Mixer/Music\"}, \"volume\": 1},\n"
                               "  {\"group\": {\"asset\": \"Audio/Mixer/Sound\"}, \"volume\": 1}]}\n";
    // Names the same two groups as `normal`, so each volume changed here has a value to return to
    // there.
    const std::string paused = "{\"type\": \"Engine.AudioMixerSnapshot\", \"volumes\": [\n"
                               "  {\"group\": {\"asset\": \"Audio/Mixer/Music\"}, \"volume\": 0.3},\n"
                               "  {\"group\": {\"asset\": \"Audio/Mixer/Sound\"}, \"volume\": 0}]}\n";
    return WriteText(folder, "Audio/Mixer/Normal.asset.json", normal, written, error) &&
           WriteText(folder, "Audio/Mixer/Paused.asset.json", paused, written, error);
}

} // namespace

bool AudioGenerator::WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                              std::string& error)
{
    // With an error code the call does not throw, so the failure can be returned as text. Folders
    // that already exist are no error.
    std::error_code failed;
    std::filesystem::create_directories(contentFolder / "Audio" / "Clips", failed);
    if (failed)
    {
        error = "cannot make " + (contentFolder / "Audio" / "Clips").string() + ": " + failed.message();
        return false;
    }
    for (const ClipRecipe& recipe : Recipes())
    {
        Synth synth(recipe.seconds);
        recipe.build(synth);
        // Has to come after build and before ToPcm16: summed tones may exceed full scale, and this
        // brings every clip to the same peak, 0.8.
        synth.Normalize(0.8F);
        const std::string base = std::string("Audio/Clips/") + recipe.name;
        if (!WriteWav(contentFolder / (base + ".wav"), synth.ToPcm16(), Synth::SAMPLE_RATE, error))
            return false;
        // WriteWav does not record its file, while WriteText does.
        written.push_back(base + ".wav");
        // The extra fields follow the type member directly, so a non-empty string must begin with
        // a comma.
        if (!WriteText(contentFolder, base + ".asset.json",
                       std::string(R"({"type": "Engine.AudioClip")") + recipe.assetFields + "}\n", written,
                       error))
            return false;
    }
    return WriteMixer(contentFolder, written, error);
}

} // namespace Audiogen
