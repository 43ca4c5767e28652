// The stunt tracks: every level is a level the game's own checks accept, with its catapult
// and its finish; no two are alike; each level is at least as hard as the one before in
// every way and harder in one; a seed makes the same tracks every time and another seed
// other ones.
#include "content/levels/StuntTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"

using content::LevelDescription;
using content::PieceKind;
using content::StuntTracks;

namespace {

std::vector<LevelDescription> Tracks(uint32_t seed) {
    std::vector<LevelDescription> tracks;
    for (int k = 0; k < StuntTracks::kLevels; ++k)
        tracks.push_back(StuntTracks::Make(seed, k));
    return tracks;
}

bool Starts(const std::string& name, const std::string& word) {
    return name.rfind(word + " ", 0) == 0 &&
           name.find_first_not_of("0123456789", word.size() + 1) == std::string::npos;
}

// How hard a track is, read off its set: its stunts, its widest gap between decks, its
// narrowest beam and its deepest drop (the catapult's throw, the same in every level, aside).
struct Hardness {
    int stunts = 0;
    float widestGap = 0, narrowestBeam = 1e9f, deepestDrop = 0;
};

Hardness Measure(const LevelDescription& track) {
    Hardness h;
    float end = 0, top = 0;
    bool first = true;
    for (const content::Prop& p : track.props) {
        if (p.shape != content::PropShape::Box || p.name == "Landing Wall") continue;
        if (p.name == "Landing") break;
        const float start = p.position.z - p.size.z / 2, deck = p.position.y + p.size.y / 2;
        if (!first) {
            // Decks that join meet to within the floats' rounding.
            if (start - end > 0.01f) h.widestGap = std::max(h.widestGap, start - end);
            if (top - deck > 0.01f) h.deepestDrop = std::max(h.deepestDrop, top - deck);
        }
        if (Starts(p.name, "Beam")) h.narrowestBeam = std::min(h.narrowestBeam, p.size.x);
        end = p.position.z + p.size.z / 2, top = deck, first = false;
    }
    for (const content::Prop& p : track.props)
        h.stunts += Starts(p.name, "Ramp") || Starts(p.name, "Beam") || Starts(p.name, "Drop");
    return h;
}

}  // namespace

TEST(StuntTracksTest, EveryLevelIsAValidLevelWithAnXtremeCatapultItsZoneAndAFinish) {
    for (const LevelDescription& track : Tracks(StuntTracks::kSeed)) {
        SCOPED_TRACE(track.name);
        // The level file's own checks: every field, range and reference.
        EXPECT_EQ(content::LevelFile::Parse(content::LevelFile::Write(track), track.name), track);
        std::map<PieceKind, int> kinds;
        for (const content::Piece& p : track.pieces)
            ++kinds[p.kind];
        EXPECT_EQ(kinds[PieceKind::Catapult], 1);
        EXPECT_EQ(kinds[PieceKind::FinishMarker], 1);
        const auto catapult =
            std::ranges::find(track.pieces, PieceKind::Catapult, &content::Piece::kind);
        EXPECT_EQ(catapult->launcher, content::Launcher::Xtreme);
        EXPECT_TRUE(std::ranges::any_of(track.pieces, [&](const content::Piece& p) {
            return p.action == content::TriggerAction::Catapult && p.target == catapult->name;
        }));
        // The finish lies beyond everything else the car drives on, the catapult before it.
        const auto finish =
            std::ranges::find(track.pieces, PieceKind::FinishMarker, &content::Piece::kind);
        EXPECT_LT(catapult->position.z, finish->position.z - finish->size.z / 2);
    }
}

TEST(StuntTracksTest, NoTwoLevelsAreAlike) {
    const std::vector<LevelDescription> tracks = Tracks(StuntTracks::kSeed);
    for (size_t a = 0; a < tracks.size(); ++a)
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            EXPECT_NE(tracks[a].props, tracks[b].props) << a << " " << b;
            EXPECT_NE(tracks[a].name, tracks[b].name);
        }
}

TEST(StuntTracksTest, EachLevelIsNoEasierThanTheOneBeforeInAnyWayAndHarderInOne) {
    const std::vector<LevelDescription> tracks = Tracks(StuntTracks::kSeed);
    EXPECT_EQ(Measure(tracks.front()).stunts, 1);
    EXPECT_GE(Measure(tracks.back()).stunts, 3);
    for (size_t k = 1; k < tracks.size(); ++k) {
        SCOPED_TRACE(tracks[k].name);
        const Hardness before = Measure(tracks[k - 1]), now = Measure(tracks[k]);
        EXPECT_GE(now.stunts, before.stunts);
        EXPECT_GE(now.widestGap, before.widestGap);
        EXPECT_LE(now.narrowestBeam, before.narrowestBeam);
        EXPECT_GE(now.deepestDrop, before.deepestDrop);
        EXPECT_TRUE(now.stunts > before.stunts || now.widestGap > before.widestGap ||
                    now.narrowestBeam < before.narrowestBeam ||
                    now.deepestDrop > before.deepestDrop);
    }
}

TEST(StuntTracksTest, ASeedMakesTheSameTracksEveryTimeAndAnotherSeedOthers) {
    EXPECT_EQ(Tracks(StuntTracks::kSeed), Tracks(StuntTracks::kSeed));
    int differ = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed)
        differ += Tracks(seed) != Tracks(StuntTracks::kSeed);
    EXPECT_GE(differ, 6);
    EXPECT_THROW(StuntTracks::Make(StuntTracks::kSeed, -1), std::out_of_range);
    EXPECT_THROW(StuntTracks::Make(StuntTracks::kSeed, StuntTracks::kLevels), std::out_of_range);
}
