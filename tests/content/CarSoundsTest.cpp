/*
 * Checks the generated siren and horn clips by measuring their samples, since nothing here plays
 * them. The helpers turn samples into numbers: a pitch counted over a short window, and a likeness
 * between two waveforms. The tests use them on the siren's loop and on each pair of horns, and
 * hold every clip to the same format and level limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/sounds/CarSounds.h"

using namespace content;

namespace {

// Pitch from upward zero crossings in a window of samples.
double PitchAt(const std::vector<float>& s, int first, int count, int frequency) {
    int crossings = 0;
    for (int k = first + 1; k < first + count; ++k)
        crossings += s[k - 1] < 0 && s[k] >= 0;
    // Over a window of a fiftieth of a second one crossing is worth about 50 Hz, so 16 crossings
    // read as 800 and the result moves in steps of that size.
    return crossings * double(frequency) / count;
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < n; ++k) {
        ab += double(a[k]) * b[k];
        aa += double(a[k]) * a[k];
        bb += double(b[k]) * b[k];
    }
    // Dividing by both energies cancels loudness, so the result runs from -1 to 1. A silent clip
    // gives 0 / 0, a NaN, which fails the comparison made with it.
    return ab / std::sqrt(aa * bb);
}

}  // namespace

TEST(CarSounds, EveryClipIsMonoAtTheSoundRateAudibleAndNeverClips) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips = {MakeSirenClip()};
    for (int k = 1; k <= kHornCount; ++k)
        clips.push_back(MakeHornClip(k));
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), kSoundFrequency);
        float peak = 0;
        for (float s : clip->data()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f);
    }
}

TEST(CarSounds, TheSirenWailsUpAndDownAndLoopsWithoutAClick) {
    const auto siren = MakeSirenClip();
    const std::vector<float>& s = siren->data();
    const int n = int(s.size());
    ASSERT_GT(siren->length(), 1.0f);

    // Low at the loop point, high in between.
    const int window = kSoundFrequency / 50;
    double low = 1e9, high = 0;
    for (int first = 0; first + window <= n; first += window) {
        const double pitch = PitchAt(s, first, window, kSoundFrequency);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_LT(low, 800);
    EXPECT_GT(high, 1300);
    EXPECT_LT(PitchAt(s, 0, window, kSoundFrequency), 800);
    EXPECT_LT(PitchAt(s, n - window, window, kSoundFrequency), 800);

    // Played round, the step from the last sample to the first is like any other step: no
    // jump in level (first difference) and no kink in phase (second difference).
    float steepest = 0, sharpest = 0;
    // Starting at 2 gives each second difference both its predecessors. The steps across the loop
    // point stay out of the maxima they are later compared with.
    for (int k = 2; k < n; ++k) {
        steepest = std::max(steepest, std::abs(s[k] - s[k - 1]));
        sharpest = std::max(sharpest, std::abs(s[k] - 2 * s[k - 1] + s[k - 2]));
    }
    EXPECT_LE(std::abs(s[0] - s[n - 1]), steepest);
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), sharpest);
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), sharpest);
}

TEST(CarSounds, FourShortHornsThatStartAndEndInSilenceAndSoundApart) {
    std::vector<std::vector<float>> horns;
    for (int k = 1; k <= kHornCount; ++k) {
        SCOPED_TRACE(k);
        const auto clip = MakeHornClip(k);
        EXPECT_GE(clip->length(), 0.2f);
        EXPECT_LE(clip->length(), 1.0f);
        const auto& s = clip->data();
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
        horns.push_back(s);
    }
    for (int a = 0; a < kHornCount; ++a)
        for (int b = 0; b < a; ++b)
            EXPECT_LT(std::abs(Correlation(horns[a], horns[b])), 0.5) << a + 1 << " and " << b + 1;
    // Horns are numbered from 1, so 0 and one past the count are the nearest numbers outside the
    // range.
    EXPECT_THROW(MakeHornClip(0), std::out_of_range);
    EXPECT_THROW(MakeHornClip(kHornCount + 1), std::out_of_range);
}
