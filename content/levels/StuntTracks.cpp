#include "content/levels/StuntTracks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "levels/LoopZone.h"
#include "platform/math/Vector.h"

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
constexpr float kRunUpStart = 54;  // the car starts 8 m on
constexpr float kRail = 0.6f;      // a barrier's width
constexpr int kLongest = 12;       // from this level on, every level has five stunts
constexpr float kFallBelow = 14;   // how far under the lowest deck the fall zone lies
// A loop level opens with a loop: from kFirstLoop on, every kLoopEvery levels.
constexpr int kFirstLoop = 6;
constexpr int kLoopEvery = 3;
constexpr float kLoopWidth = 8;
constexpr float kLoopRunUp = 44;  // the run-up to a loop, long enough for its speed
constexpr float kLoopRunUpWidth = 14;
constexpr float kLoopExitLength = 60;  // the deck the loop comes down on, which settles the car
constexpr float kLoopExitWidth = 22;
constexpr float kChute = 2.8f;  // between the rails at the end of that deck
constexpr float kChuteLength = 24;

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
                                .position = {x, top - kThickness / 2, startZ + length / 2},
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
                 .position = {x + side * (width / 2 - kRail / 2), top, startZ + length / 2},
                 .size = {kRail, 0.8f, length}});
    }

    // A barrier from a to b on the deck's top, the way a car goes: its ends lie along it.
    void Rail(const std::string& name, const engine::Vector2& a, const engine::Vector2& b) {
        const engine::Vector2 d = b - a;
        level_.props.push_back({.name = name,
                                .shape = PropShape::Barrier,
                                .position = {(a.x + b.x) / 2, top, (a.y + b.y) / 2},
                                .size = {kRail, 0.8f, glm::length(d)},
                                .heading = std::atan2(d.x, d.y) * engine::kRad2Deg});
    }

    float x = 0;  // the middle of the decks across
    float z = 0;
    float top = 0;
    float lowest = 0;

private:
    LevelDescription& level_;
};

// The loop that opens a loop level, `height` high, where every car meets it alike: straight
// and centred off its own run-up from the start. Rails on the run-up close in on the loop's
// road from the deck's sides, their ends along the way the car goes; the loop comes down to
// the right, onto a wide deck whose rails close in to a chute that sends the car on straight,
// and the rest of the track runs on from there.
void Loop(Track& track, LevelDescription& level, float height) {
    const float base = kRunUpStart + kLoopRunUp;
    // The loop stands turned so that a car going straight along +z climbs it as a screw does.
    const float heading = -LoopZone::Heading(kLoopWidth, height);
    const engine::Quaternion turn = engine::AngleAxis(heading * engine::kRad2Deg, engine::Vec3::up);
    const auto at = [&](float across, float along) {
        const Vector3 p = turn * Vector3{across, 0, along};
        return engine::Vector2{p.x, base + p.z};
    };
    // The run-up reaches under the loop's flat start, so no seam faces the car.
    const float under = 0.1f * height;
    track.Deck("Run-up", kLoopRunUp + under, kLoopRunUpWidth, kRunUpStart);
    const float edge = kLoopWidth / 2 + kRail / 2, side = kLoopRunUpWidth / 2 - kRail / 2;
    track.Rail("Run-up Left", {-side, kRunUpStart}, at(-edge, 0));
    track.Rail("Run-up Right", {side, kRunUpStart}, at(edge, 0));
    level.props.push_back({.name = "Loop 1",
                           .shape = PropShape::Loop,
                           .position = {0, track.top, base},
                           .size = {kLoopWidth, height, height},
                           .heading = heading * engine::kRad2Deg});
    // Where its road comes down, the middle of its far end, and the first of that end.
    const engine::Vector2 exit = at(LoopZone::kShift * kLoopWidth, LoopZone::Length() * height);
    const float first =
        std::min(at((LoopZone::kShift - 0.5f) * kLoopWidth, LoopZone::Length() * height).y,
                 at((LoopZone::kShift + 0.5f) * kLoopWidth, LoopZone::Length() * height).y);
    track.x = exit.x;
    // Its rails close in to a straight chute at its end, little wider than a car, so a car
    // that came down off the middle or slanted leaves it straight and centred.
    const float start = first - under;
    track.Deck("Deck 1", kLoopExitLength + exit.y - start, kLoopExitWidth, start);
    const float wide = kLoopExitWidth / 2 - kRail / 2, narrow = kChute / 2 + kRail / 2;
    const float chute = track.z - kChuteLength;
    for (const float side : {-1.f, 1.f}) {
        const std::string name = side < 0 ? "Deck 1 Left" : "Deck 1 Right";
        track.Rail(name, {track.x + side * wide, start}, {track.x + side * narrow, chute});
        track.Rail(name + " Chute", {track.x + side * narrow, chute},
                   {track.x + side * narrow, track.z});
    }
}

}  // namespace

bool StuntTracks::HasLoop(int k) {
    return k >= kFirstLoop && (k - kFirstLoop) % kLoopEvery == 0;
}

LevelDescription StuntTracks::Make(uint32_t seed, int k) {
    if (k < 0 || k >= kLevels) throw std::out_of_range("no stunt track " + std::to_string(k));
    const float hard = float(k) / float(kLevels - 1);  // 0 at the first level, 1 at the last

    LevelDescription level;
    level.name = "Stunt " + std::to_string(k + 1);
    level.ground = false;
    level.spawn = {.position = {0, 0.2f, kRunUpStart + 8}, .heading = 0};
    level.camera = {.offset = {0, 3.5f, -9}, .fieldOfView = 55, .farClip = 600};
    level.controls.kit = false;

    Track track(level);
    const bool loop = HasLoop(k);
    if (loop)
        Loop(track, level, 10 + 0.5f * float(k - kFirstLoop) / kLoopEvery);
    else
        track.RailedDeck("Run-up", 30, 10, kRunUpStart);
    const std::vector<Stunt> stunts = Order(seed, size_t(1 + std::min(k, kLongest) / 3));
    for (size_t s = 0; s < stunts.size(); ++s) {
        const std::string n = std::to_string(s + 1 + loop);
        switch (stunts[s]) {
            case Stunt::Jump: {
                // A kicker at the end of the deck, a gap, and a landing zone a metre lower.
                const float rise = 0.5f + 0.3f * hard, run = 5;
                level.props.push_back({.name = "Ramp " + n,
                                       .shape = PropShape::Ramp,
                                       .finish = Finish::Stripes,
                                       .position = {track.x, track.top, track.z - run / 2},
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
    level.pieces.push_back(MakePiece(PieceKind::Catapult, "Catapult",
                                     {track.x, track.top - 0.3f, arm}, {kArmWidth, 0.3f, kArm}));
    level.pieces.back().launcher = Launcher::Xtreme;
    level.pieces.push_back(MakePiece(PieceKind::Trigger, "Catapult Zone",
                                     {track.x, track.top + 1, arm}, {kArmWidth, 2, kArm}));
    level.pieces.back().action = TriggerAction::Catapult;
    level.pieces.back().target = "Catapult";
    track.Deck("Landing", kLandingLength, kLandingWidth, arm + kThrow);
    level.props.push_back({.name = "Landing Wall",
                           .shape = PropShape::Box,
                           .finish = Finish::Concrete,
                           .position = {track.x, track.top + 1, track.z},
                           .size = {kLandingWidth, 2, 1}});
    level.pieces.push_back(MakePiece(PieceKind::FinishMarker, "Finish",
                                     {track.x, track.top + 2, track.z - kLandingLength / 2},
                                     {kLandingWidth, 4, kLandingLength}));
    const float middle = (kRunUpStart + track.z) / 2, length = track.z - kRunUpStart + 200;
    level.pieces.push_back(MakePiece(PieceKind::Trigger, "Fall",
                                     {track.x / 2, track.lowest - kFallBelow, middle},
                                     {600, 4, length}));
    level.pieces.back().action = TriggerAction::Fall;
    return level;
}

}  // namespace content
