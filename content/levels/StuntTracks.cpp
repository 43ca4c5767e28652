#include "content/levels/StuntTracks.h"

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Vector3;

enum class Stunt { Jump, Beam, Drop };

constexpr float kDeckWidth = 14;      // a landing zone's width, metres
constexpr float kDeckLength = 28;     // a landing zone's length
constexpr float kThickness = 1;       // every deck's
constexpr float kApproach = 40;       // the deck before the catapult
constexpr float kArm = 8;             // the catapult's arm, lying along the track
constexpr float kArmWidth = 13;       // as wide as the railed approach
constexpr float kThrow = 20;          // from the arm's middle to the landing zone
constexpr float kLandingLength = 50;  // the landing zone, all of it the finish
constexpr float kLandingWidth = 30;
constexpr float kRail = 0.6f;     // a barrier's width
constexpr int kLongest = 12;      // from this level on, every level has five stunts
constexpr float kFallBelow = 14;  // how far under the lowest deck the fall zone lies

// The stunts of a seed's tracks in order: every three a shuffle of the three kinds, so every
// kind comes back soon. A level plays the first few, which is why a harder level holds every
// stunt of an easier one.
std::vector<Stunt> Order(uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    std::vector<Stunt> order;
    while (order.size() < count) {
        std::array kinds{Stunt::Jump, Stunt::Beam, Stunt::Drop};
        // A plain Fisher-Yates on the generator's own numbers: the same on every library.
        for (size_t i = kinds.size() - 1; i > 0; --i)
            std::swap(kinds[i], kinds[random() % (i + 1)]);
        order.insert(order.end(), kinds.begin(), kinds.end());
    }
    order.resize(count);
    return order;
}

Piece MakePiece(PieceKind kind, std::string name, const Vector3& position, const Vector3& size) {
    Piece piece;
    piece.kind = kind;
    piece.name = std::move(name);
    piece.position = position;
    piece.size = size;
    return piece;
}

// Lays the track out along +z: `z` the end of the deck the car is on, `top` its height.
class Track {
public:
    explicit Track(LevelDescription& level) : level_(level) {}

    void Deck(const std::string& name, float length, float width, float startZ,
              Finish finish = Finish::Asphalt) {
        level_.props.push_back({.name = name,
                                .shape = PropShape::Box,
                                .finish = finish,
                                .position = {0, top - kThickness / 2, startZ + length / 2},
                                .size = {width, kThickness, length}});
        z = startZ + length;
        lowest = std::min(lowest, top);
    }

    // A deck with a barrier along each side, which keeps a car that wanders on it.
    void RailedDeck(const std::string& name, float length, float width, float startZ) {
        Deck(name, length, width, startZ);
        for (const float side : {-1.f, 1.f})
            level_.props.push_back(
                {.name = name + (side < 0 ? " Left" : " Right"),
                 .shape = PropShape::Barrier,
                 .position = {side * (width / 2 - kRail / 2), top, startZ + length / 2},
                 .size = {kRail, 0.8f, length}});
    }

    float z = 0;
    float top = 0;
    float lowest = 0;

private:
    LevelDescription& level_;
};

}  // namespace

LevelDescription StuntTracks::Make(uint32_t seed, int k) {
    if (k < 0 || k >= kLevels) throw std::out_of_range("no stunt track " + std::to_string(k));
    const float hard = float(k) / float(kLevels - 1);  // 0 at the first level, 1 at the last

    LevelDescription level;
    level.name = "Stunt " + std::to_string(k + 1);
    level.ground = false;
    level.spawn = {.position = {0, 0.2f, 62}, .heading = 0};
    level.camera = {.offset = {0, 3.5f, -9}, .fieldOfView = 55, .farClip = 600};
    level.controls.kit = false;

    Track track(level);
    track.RailedDeck("Run-up", 30, 10, 54);
    const std::vector<Stunt> stunts = Order(seed, size_t(1 + std::min(k, kLongest) / 3));
    for (size_t s = 0; s < stunts.size(); ++s) {
        const std::string n = std::to_string(s + 1);
        switch (stunts[s]) {
            case Stunt::Jump: {
                // A kicker at the end of the deck, a gap, and a landing zone a metre lower.
                const float rise = 0.5f + 0.3f * hard, run = 5;
                level.props.push_back({.name = "Ramp " + n,
                                       .shape = PropShape::Ramp,
                                       .finish = Finish::Stripes,
                                       .position = {0, track.top, track.z - run / 2},
                                       .size = {6, rise, run}});
                const float gap = 4 + 5 * hard;
                track.top -= 1;
                track.RailedDeck("Deck " + n, kDeckLength, kDeckWidth, track.z + gap);
                break;
            }
            case Stunt::Beam: {
                // A narrow beam straight on from the deck, then a landing zone.
                const float width = 5 - 1.6f * hard, length = 18 + 14 * hard;
                const float start = track.z;
                track.Deck("Beam " + n, length, width, start, Finish::Concrete);
                track.RailedDeck("Deck " + n, kDeckLength, kDeckWidth, track.z);
                break;
            }
            case Stunt::Drop:
                // Off the edge onto a lower deck.
                track.top -= 1.5f + 1.5f * hard;
                track.RailedDeck("Drop " + n, kDeckLength, kDeckWidth, track.z);
                break;
        }
    }

    // The approach to the catapult, which throws the car over the last gap onto the landing
    // zone: the finish.
    track.RailedDeck("Approach", kApproach, kLandingWidth / 2, track.z);
    const float arm = track.z + kArm / 2 + 0.2f;
    level.pieces.push_back(MakePiece(PieceKind::Catapult, "Catapult", {0, track.top - 0.3f, arm},
                                     {kArmWidth, 0.3f, kArm}));
    level.pieces.back().launcher = Launcher::Xtreme;
    level.pieces.push_back(MakePiece(PieceKind::Trigger, "Catapult Zone", {0, track.top + 1, arm},
                                     {kArmWidth, 2, kArm}));
    level.pieces.back().action = TriggerAction::Catapult;
    level.pieces.back().target = "Catapult";
    track.Deck("Landing", kLandingLength, kLandingWidth, arm + kThrow);
    level.props.push_back({.name = "Landing Wall",
                           .shape = PropShape::Box,
                           .finish = Finish::Concrete,
                           .position = {0, track.top + 1, track.z},
                           .size = {kLandingWidth, 2, 1}});
    level.pieces.push_back(MakePiece(PieceKind::FinishMarker, "Finish",
                                     {0, track.top + 2, track.z - kLandingLength / 2},
                                     {kLandingWidth, 4, kLandingLength}));
    const float middle = (54 + track.z) / 2, length = track.z - 54 + 200;
    level.pieces.push_back(MakePiece(PieceKind::Trigger, "Fall",
                                     {0, track.lowest - kFallBelow, middle}, {600, 4, length}));
    level.pieces.back().action = TriggerAction::Fall;
    return level;
}

}  // namespace content
