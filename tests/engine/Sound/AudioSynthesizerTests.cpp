/*
 * Checks that recipes of waves, notes and noise become 16-bit clips with the right length, level
 * and samples. Recipes are built in the test bodies or by Tune and go through Synthesize, which
 * serves as the reference, or SynthesizeLater, whose clip knows its name and length at once but
 * gets its samples later. Such a clip becomes ready through an AudioClipPreparer or through a call
 * to Samples, and both ways are compared with the synchronous result.
 */
#include "engine/Sound/AudioSynthesizer.h"
#include "engine/Sound/AudioClipPreparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

int Peak(const AudioClip& clip) {
    int peak = 0;
    // Widened to int before abs, so a sample of -32768 counts as 32768; an empty clip has a peak
    // of 0.
    for (std::int16_t sample : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST(AudioSynthesizerTest, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* Note;
        float Frequency;
    };
    // Each semitone multiplies by the twelfth root of 2: Bb3, one above A3, is 220 * 1.05946 =
    // 233.082. A dash and names that don't parse, such as one without an octave or with two
    // digits, give 0.
    for (Case c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"C#5", 554.365f}, Case{"Bb3", 233.082f},
                   Case{"-", 0}, Case{"H4", 0}, Case{"A", 0}, Case{"A44", 0}, Case{"", 0}}) {
        EXPECT_NEAR(AudioSynthesizer::NoteFrequency(c.Note), c.Frequency, 0.01f) << c.Note;
    }
}

TEST(AudioSynthesizerTest, ClipLastsUntilItsLastPartUnlessALengthIsGiven) {
    SynthPart chirp;
    chirp.Frequency = 800;
    chirp.EndFrequency = 200;
    chirp.Duration = 0.25f;
    SynthPart tune;
    tune.Wave = Waveform::Square;
    tune.Start = 0.1f;
    tune.Tempo = 120;
    tune.Notes = {{440, 1}, {0, 0.5f}, {660, 0.5f}};  // 1 s at two beats a second
    SynthPart burst;
    burst.Wave = Waveform::Noise;
    burst.Smoothing = 0.9f;
    burst.Duration = 0.3f;

    // The chirp ends at 0.25 s, the burst at 0.3 s and the tune at 0.1 + 1 = 1.1 s, which sets the
    // length.
    auto clip = AudioSynthesizer::Synthesize("Mix", SynthRecipe{{chirp, tune, burst}});
    EXPECT_EQ(clip->Name(), "Mix");
    EXPECT_EQ(clip->SampleRate(), AudioSynthesizer::SAMPLE_RATE);
    EXPECT_NEAR(clip->Length(), 1.1f, 1e-3f);
    EXPECT_GT(Peak(*clip), 3000);

    // The recipe's own length wins over its parts: 2 s, though the chirp ends at 0.25 s.
    auto fixed = AudioSynthesizer::Synthesize("Fixed", SynthRecipe{{chirp}, 2.0f});
    EXPECT_NEAR(fixed->Length(), 2.0f, 1e-3f);
}

TEST(AudioSynthesizerTest, SameRecipeSameSamplesAndLoopsStartAndEndInSilence) {
    SynthPart line;
    line.Wave = Waveform::Triangle;
    line.Gain = 1.5f;  // louder than full scale: clipped, never wrapped
    line.Notes = {{AudioSynthesizer::NoteFrequency("E4"), 1}, {AudioSynthesizer::NoteFrequency("G4"), 1}};
    SynthPart hiss;
    hiss.Wave = Waveform::Noise;
    hiss.Duration = 1;
    hiss.TremoloRate = 2;
    hiss.TremoloDepth = 1;
    SynthRecipe recipe{{line, hiss}};

    auto first = AudioSynthesizer::Synthesize("Loop", recipe);
    auto second = AudioSynthesizer::Synthesize("Loop", recipe);
    EXPECT_EQ(first->Samples(), second->Samples());
    // A sample of -32768 would make the peak 32768, so the negative side has to be clipped at
    // -32767.
    EXPECT_LE(Peak(*first), 32767);
    EXPECT_EQ(Peak(*first), 32767);
    // Near silence at both ends keeps a loop from clicking where its end meets its start.
    EXPECT_LT(std::abs(first->Samples().front()), 2000);
    EXPECT_LT(std::abs(first->Samples().back()), 2000);
}

// 240 beats a minute are 4 a second, so 1 + 0.5 + 2 beats last 0.875 s, longer than the hiss. The
// pitch changes the samples but not the length.
SynthRecipe Tune(float pitch) {
    SynthPart line;
    line.Wave = Waveform::Square;
    line.Tempo = 240;
    line.Notes = {{pitch, 1}, {0, 0.5f}, {pitch * 1.5f, 2}};
    SynthPart hiss;
    hiss.Wave = Waveform::Noise;
    hiss.Start = 0.2f;
    hiss.Duration = 0.3f;
    hiss.Smoothing = 0.5f;
    return SynthRecipe{{line, hiss}};
}

TEST(AudioSynthesizerTest, ClipsMadeInTheBackgroundHoldTheSamplesOfSynchronousSynthesis) {
    std::vector<std::shared_ptr<const AudioClip>> later;
    for (int i = 0; i < 8; ++i) later.push_back(AudioSynthesizer::SynthesizeLater("Tune", Tune(220.0f + 20.0f * i)));
    // Known before a sample exists: a player sizes its buffers and a source its length by them.
    auto eager = AudioSynthesizer::Synthesize("Tune", Tune(220.0f));
    // Has to be asked before the preparer exists, as its worker may render the clip from then on.
    EXPECT_FALSE(later[0]->IsReady());
    EXPECT_EQ(later[0]->SampleCount(), eager->SampleCount());
    EXPECT_EQ(later[0]->Length(), eager->Length());
    EXPECT_EQ(later[0]->Name(), "Tune");

    AudioClipPreparer preparer(later);
    // Asked for while the worker runs: rendered here or waited for, the same either way.
    EXPECT_EQ(later[7]->Samples(), AudioSynthesizer::Synthesize("Tune", Tune(360.0f))->Samples());
    // Only after this are all eight clips sure to be ready; the last one, at 220 + 7 * 20 = 360
    // Hz, already is.
    preparer.Wait();
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(later[i]->IsReady()) << i;
        EXPECT_EQ(later[i]->Samples(), AudioSynthesizer::Synthesize("Tune", Tune(220.0f + 20.0f * i))->Samples()) << i;
    }
}

TEST(AudioSynthesizerTest, AClipNoWorkerPreparedRendersWhenFirstNeeded) {
    auto clip = AudioSynthesizer::SynthesizeLater("Tune", Tune(330.0f));
    EXPECT_FALSE(clip->IsReady());
    // No preparer was given this clip, so the call to Samples has to render it and leave it ready.
    EXPECT_EQ(clip->Samples(), AudioSynthesizer::Synthesize("Tune", Tune(330.0f))->Samples());
    EXPECT_TRUE(clip->IsReady());
}

TEST(AudioSynthesizerTest, EmptyRecipeGivesAnEmptyClip) {
    for (auto clip : {AudioSynthesizer::Synthesize("Nothing", SynthRecipe{}),
                      AudioSynthesizer::SynthesizeLater("Nothing", SynthRecipe{})}) {
        EXPECT_EQ(clip->SampleCount(), 0u);
        EXPECT_EQ(clip->Length(), 0.0f);
        EXPECT_TRUE(clip->Samples().empty());
    }
}

} // namespace
