#pragma once
#include "engine/Sound/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Loudness over one note or sweep. The release ends exactly at the note's end, so that a line
// of notes loops without a click.
struct Envelope {
    float Attack = 0.005f;  // seconds up to full level
    float Decay = 0.0f;     // seconds down to the sustain level
    float Sustain = 1.0f;   // level held until the release
    float Release = 0.02f;  // seconds down to silence
};

struct SynthNote {
    float Frequency = 0;  // Hz; 0 is a rest
    float Beats = 1;
};

// One voice of a recipe: a single sweep (a tone, a chirp, a noise burst) or, when `Notes` is
// not empty, a line of notes at `Tempo` beats per minute.
struct SynthPart {
    Waveform Wave = Waveform::Sine;
    float Gain = 0.5f;
    float Start = 0;  // seconds into the clip
    Envelope Shape;
    float Frequency = 440;
    float EndFrequency = 0;  // sweep target, exponential; 0 holds `Frequency`
    float Duration = 0.1f;
    float Smoothing = 0;  // noise colour: 0 white, towards 1 darker
    float TremoloRate = 0;  // Hz of a loudness wobble
    float TremoloDepth = 0;  // 0..1
    float Tempo = 120;
    std::vector<SynthNote> Notes;

    float End() const;
};

struct SynthRecipe {
    std::vector<SynthPart> Parts;
    float Length = 0;  // seconds; 0 ends with the last part
};

// Makes clips from recipes, so that the game ships its sounds as data rather than as recordings.
// Output is deterministic: the same recipe gives the same samples, on whatever thread.
class AudioSynthesizer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// The clip, synthesised now.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthRecipe& recipe);
    /// The clip at once, its samples synthesised when first needed (see AudioClip and
    /// AudioClipPreparer): the same samples as Synthesize gives.
    static std::shared_ptr<const AudioClip> SynthesizeLater(std::string name, SynthRecipe recipe);
    /// How many samples the recipe's clip has.
    static std::size_t SampleCount(const SynthRecipe& recipe);
    // "A4" is 440 Hz; sharps and flats as "C#5", "Bb3". A rest ("-") or an unreadable name is 0.
    static float NoteFrequency(std::string_view note);

private:
    static std::vector<std::int16_t> Render(const SynthRecipe& recipe);
    static void RenderPart(const SynthPart& part, std::uint32_t seed, std::vector<float>& mix);
};

} // namespace Engine
