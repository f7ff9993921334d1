#pragma once
#include "engine/Sound/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The shape of a voice's wave.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Loudness over one note or sweep. The release ends exactly at the note's end, so that a line
// of notes loops without a click.
struct Envelope {
    /// Seconds up to full level.
    float Attack = 0.005f;
    /// Seconds down to the sustain level.
    float Decay = 0.0f;
    /// Level held until the release, 0 to 1.
    float Sustain = 1.0f;
    /// Seconds down to silence, ending with the note.
    float Release = 0.02f;
};

/// One note of a line.
struct SynthNote {
    /// Hz; 0 is a rest.
    float Frequency = 0;
    /// How long it lasts, in beats of the part's tempo.
    float Beats = 1;
};

// One voice of a recipe: a single sweep (a tone, a chirp, a noise burst) or, when `Notes` is
// not empty, a line of notes at `Tempo` beats per minute.
struct SynthPart {
    /// The wave's shape.
    Waveform Wave = Waveform::Sine;
    /// Linear loudness.
    float Gain = 0.5f;
    /// Seconds into the clip.
    float Start = 0;
    /// The loudness of each note or of the sweep.
    Envelope Shape;
    /// Hz of the sweep's start.
    float Frequency = 440;
    /// Sweep target, exponential; 0 holds `Frequency`.
    float EndFrequency = 0;
    /// Seconds of the sweep (a line of notes lasts as its notes do).
    float Duration = 0.1f;
    /// Noise colour: 0 white, towards 1 darker.
    float Smoothing = 0;
    /// Hz of a loudness wobble.
    float TremoloRate = 0;
    /// How deep the wobble goes, 0 to 1.
    float TremoloDepth = 0;
    /// Beats per minute of the notes.
    float Tempo = 120;
    /// The line of notes; empty for a single sweep.
    std::vector<SynthNote> Notes;

    /// Seconds into the clip where the part ends.
    float End() const;
};

/// The whole of a synthesised clip.
struct SynthRecipe {
    /// The voices, mixed together.
    std::vector<SynthPart> Parts;
    /// Seconds; 0 ends with the last part.
    float Length = 0;
};

// Makes clips from recipes, so that the game ships its sounds as data rather than as recordings.
// Output is deterministic: the same recipe gives the same samples, on whatever thread.
class AudioSynthesizer {
public:
    /// The clips' sample rate, in Hz.
    static constexpr int SAMPLE_RATE = 44100;

    /// The clip, synthesised now.
    /// @warning Renders every sample on the calling thread: at start-up, or use SynthesizeLater.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthRecipe& recipe);
    /// The clip at once, its samples synthesised when first needed (see AudioClip and
    /// AudioClipPreparer): the same samples as Synthesize gives.
    static std::shared_ptr<const AudioClip> SynthesizeLater(std::string name, SynthRecipe recipe);
    /// How many samples the recipe's clip has.
    static std::size_t SampleCount(const SynthRecipe& recipe);
    /// "A4" is 440 Hz; sharps and flats as "C#5", "Bb3". A rest ("-") or an unreadable name is 0.
    static float NoteFrequency(std::string_view note);

private:
    static std::vector<std::int16_t> Render(const SynthRecipe& recipe);
    static void RenderPart(const SynthPart& part, std::uint32_t seed, std::vector<float>& mix);
};

} // namespace Engine
