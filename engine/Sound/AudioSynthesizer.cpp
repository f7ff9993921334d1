/*
 * Turns recipes into 16-bit samples. `Render` sizes a float mix with `SampleCount`, lets
 * `RenderPart` add one part after another, then clamps and converts the sum. `RenderPart` gets the
 * sweep or notes of a part as `Segments` and multiplies each wave value by gain, tremolo and
 * envelope. `Synthesize` does this at once, while `SynthesizeLater` packs the recipe into a
 * callback that the clip holds. No state is kept between calls, which keeps the output repeatable.
 */
#include "engine/Sound/AudioSynthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// `t` counts seconds from the start of the segment. The release multiplies whatever level attack,
// decay or sustain gave, so a note cut short in its attack still fades to zero. With the default
// shape and a duration of 0.1, t = 0.09 gives 1 * 0.01 / 0.02 = 0.5.
float EnvelopeLevel(const Envelope& shape, float t, float duration) {
    if (t < 0 || t >= duration) return 0;
    float level;
    if (shape.Attack > 0 && t < shape.Attack) {
        level = t / shape.Attack;
    } else if (shape.Decay > 0 && t < shape.Attack + shape.Decay) {
        level = 1 - (1 - shape.Sustain) * (t - shape.Attack) / shape.Decay;
    } else {
        level = shape.Sustain;
    }
    // A note shorter than its release fades over its whole length; uncapped, it would begin below
    // its full level.
    float release = std::min(shape.Release, duration);
    if (release > 0 && t > duration - release) level *= (duration - t) / release;
    return level;
}

// Expects a phase from 0 up to but not including 1. The triangle runs from -1 at phase 0 to 1 at
// 0.5 and back. Noise has no phase: `RenderPart` draws it from `NoiseSource` instead.
float Oscillate(Waveform wave, float phase) {
    switch (wave) {
    case Waveform::Sine: return std::sin(TWO_PI * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    case Waveform::Saw: return 2 * phase - 1;
    case Waveform::Noise: return 0;
    }
    return 0;
}

// Small, seedable and the same everywhere, unlike the standard distributions.
struct NoiseSource {
    std::uint32_t State;
    float Smoothing;
    float Filtered = 0;

    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // The state is a nonzero 32-bit number, so dividing by 2^31 gives 0 to 2, and the
        // subtraction centres it on zero.
        float white = static_cast<float>(State) / 2147483648.0f - 1.0f;
        // A smoothing of 0 passes the white noise unchanged. It must stay below 1, or the filter
        // would never move and the root below would be zero; `RenderPart` clamps it to 0.999.
        Filtered += (1 - Smoothing) * (white - Filtered);
        // A one-pole low-pass keeps (1-s)/(1+s) of white noise's power; give it back.
        return Filtered / std::sqrt((1 - Smoothing) / (1 + Smoothing));
    }
};

// One sweep or note: `frequency` moves exponentially to `endFrequency` over `duration`.
struct Segment {
    float Begin;
    float Duration;
    float Frequency;
    float EndFrequency;
};

std::vector<Segment> Segments(const SynthPart& part) {
    std::vector<Segment> segments;
    if (part.Notes.empty()) {
        float end = part.EndFrequency > 0 ? part.EndFrequency : part.Frequency;
        segments.push_back({part.Start, part.Duration, part.Frequency, end});
        return segments;
    }
    // `SynthPart::End` uses the same fallback tempo and also counts negative beats as zero. Keep
    // the two in step, or the clip's length will not fit its notes.
    float secondsPerBeat = 60.0f / (part.Tempo > 0 ? part.Tempo : 120.0f);
    float at = part.Start;
    for (const SynthNote& note : part.Notes) {
        float length = std::max(0.0f, note.Beats) * secondsPerBeat;
        // A rest makes no segment but still moves `at` on. At tempo 120, a note, a rest and a note
        // of one beat each give segments beginning at 0 and 1.0 seconds.
        if (note.Frequency > 0) segments.push_back({at, length, note.Frequency, note.Frequency});
        at += length;
    }
    return segments;
}

} // namespace

float SynthPart::End() const {
    if (Notes.empty()) return Start + std::max(0.0f, Duration);
    float beats = 0;
    for (const SynthNote& note : Notes) beats += std::max(0.0f, note.Beats);
    return Start + beats * 60.0f / (Tempo > 0 ? Tempo : 120.0f);
}

void AudioSynthesizer::RenderPart(const SynthPart& part, std::uint32_t seed, std::vector<float>& mix) {
    NoiseSource noise{seed, std::clamp(part.Smoothing, 0.0f, 0.999f)};
    // Phase and noise run on from one segment to the next, so a new note continues the wave where
    // the last one left it.
    float phase = 0;
    for (const Segment& segment : Segments(part)) {
        if (segment.Duration <= 0 || segment.Frequency <= 0) continue;
        auto first = static_cast<std::size_t>(std::max(0.0f, segment.Begin) * SAMPLE_RATE);
        auto count = static_cast<std::size_t>(segment.Duration * SAMPLE_RATE);
        float ratio = segment.EndFrequency / segment.Frequency;
        // Samples past the end of the mix are dropped, which happens when the recipe's `Length` is
        // shorter than its parts.
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            float t = static_cast<float>(i) / SAMPLE_RATE;
            // Equal times give equal ratios: halfway through a sweep from 440 to 880 Hz the
            // frequency is about 622 Hz, not 660.
            float frequency = ratio == 1 ? segment.Frequency : segment.Frequency * std::pow(ratio, t / segment.Duration);
            // The phase is summed step by step rather than computed from `t`, so a changing
            // frequency bends the wave without jumps.
            phase += frequency / SAMPLE_RATE;
            phase -= std::floor(phase);
            float value = part.Wave == Waveform::Noise ? noise.Next() : Oscillate(part.Wave, phase);
            // Swings between 1 and 1 - `TremoloDepth`, starting at 1 in each segment. A depth of 0
            // leaves the level alone.
            float tremolo = 1 - part.TremoloDepth * 0.5f * (1 - std::cos(TWO_PI * part.TremoloRate * t));
            mix[first + i] += value * part.Gain * tremolo * EnvelopeLevel(part.Shape, t, segment.Duration);
        }
    }
}

std::size_t AudioSynthesizer::SampleCount(const SynthRecipe& recipe) {
    float length = recipe.Length;
    // A positive `Length` wins even when the parts run longer or shorter.
    if (length <= 0) {
        for (const SynthPart& part : recipe.Parts) length = std::max(length, part.End());
    }
    return static_cast<std::size_t>(length * SAMPLE_RATE);
}

std::shared_ptr<const AudioClip> AudioSynthesizer::Synthesize(std::string name, const SynthRecipe& recipe) {
    return std::make_shared<const AudioClip>(std::move(name), SAMPLE_RATE, Render(recipe));
}

std::shared_ptr<const AudioClip> AudioSynthesizer::SynthesizeLater(std::string name, SynthRecipe recipe) {
    // Counted before the recipe is moved into the callback, which leaves it emptied. `Render`
    // counts from the same recipe and so arrives at the same number.
    std::size_t count = SampleCount(recipe);
    return std::make_shared<const AudioClip>(std::move(name), SAMPLE_RATE, count,
                                             [recipe = std::move(recipe)] { return Render(recipe); });
}

std::vector<std::int16_t> AudioSynthesizer::Render(const SynthRecipe& recipe) {
    std::vector<float> mix(SampleCount(recipe), 0.0f);
    std::uint32_t seed = 0x9E3779B9u;
    for (const SynthPart& part : recipe.Parts) {
        RenderPart(part, seed, mix);
        // Each part gets a new seed from a fixed start, so layered noise parts do not simply
        // double each other. Reordering the parts changes their noise.
        seed = seed * 1664525u + 1013904223u;
        if (seed == 0) seed = 1;  // the noise source never leaves zero
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [](float value) {
        // Parts may add up to more than 1; without the clamp the value would not fit 16 bits. Full
        // scale is 32767 either way.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return samples;
}

float AudioSynthesizer::NoteFrequency(std::string_view note) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = SEMITONES[letter - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one digit must be left. The size test comes first, so "A#" is turned down before
    // anything past its end is read.
    if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return 0;
    int octave = note[at] - '0';
    // Semitones above A4, where A is 9 above C. "C#5" gives 12 + 1 - 9 = 4, about 554 Hz; "Bb3"
    // gives -12 + 10 - 9 = -11, about 233 Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

} // namespace Engine
