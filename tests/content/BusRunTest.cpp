#include "content/levels/BusRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using content::BusRun;
using content::LevelDescription;
using content::Piece;
using content::Prop;
using content::PropShape;
using content::TriggerAction;

namespace {

// A road strip's stretch along x (the strips run along x).
struct Stretch {
    float x0, x1, z, halfWidth;
};

std::vector<Stretch> Roads(const LevelDescription& level) {
    std::vector<Stretch> roads;
    for (const Prop& p : level.props)
        if (p.shape == PropShape::Road)
            roads.push_back({p.position.x - p.size.z / 2, p.position.x + p.size.z / 2, p.position.z,
                             p.size.x / 2});
    std::sort(roads.begin(), roads.end(),
              [](const Stretch& a, const Stretch& b) { return a.x0 < b.x0; });
    return roads;
}

// The widest car, with room to steer past.
constexpr float kLane = 3.5f;

}  // namespace

// Every numbered level can be won: its road runs from the start past its finish, and each
// obstacle leaves a lane wide enough for the widest car on its other side.
TEST(BusRun, EveryLevelLeavesALaneBesideEachObstacleAndFinishesOnItsRoad) {
    for (int k = 0; k < BusRun::kLevels; ++k) {
        SCOPED_TRACE(k);
        const LevelDescription level = BusRun::Level(k);
        const std::vector<Stretch> roads = Roads(level);
        ASSERT_EQ(roads.size(), 1u);
        const Stretch& road = roads[0];
        EXPECT_LT(road.x0, 0);
        const auto finish = std::find_if(level.pieces.begin(), level.pieces.end(),
                                         [](const Piece& p) { return p.name == "Finish"; });
        ASSERT_NE(finish, level.pieces.end());
        EXPECT_EQ(finish->action, TriggerAction::Finish);
        EXPECT_LT(finish->position.x, road.x1);
        EXPECT_GE(finish->size.z, 2 * road.halfWidth);
        int obstacles = 0;
        for (const Piece& p : level.pieces) {
            if (p.action != TriggerAction::Lose) continue;
            ++obstacles;
            SCOPED_TRACE(p.name);
            EXPECT_GT(p.position.x, 40);  // not on the car as it starts
            EXPECT_LT(p.position.x, finish->position.x);
            const float inner = std::abs(p.position.z) - p.size.z / 2;
            EXPECT_GE(road.halfWidth + inner, kLane);
        }
        EXPECT_GE(obstacles, 2 + k);  // the later levels have more
    }
}

// The endless road's random pieces join the straight ones: each piece's road runs without a
// gap from one end to the other and starts and ends on the x axis, whichever way round it
// is placed.
TEST(BusRun, EveryRoadPieceRunsEndToEndOnTheAxis) {
    const std::vector<LevelDescription> pieces = BusRun::RoadPieces();
    EXPECT_GE(pieces.size(), 4u);
    for (const LevelDescription& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const std::vector<Stretch> roads = Roads(piece);
        ASSERT_FALSE(roads.empty());
        EXPECT_FLOAT_EQ(roads.front().x0, -BusRun::kPieceLength / 2);
        EXPECT_FLOAT_EQ(roads.back().x1, BusRun::kPieceLength / 2);
        EXPECT_EQ(roads.front().z, 0);
        EXPECT_EQ(roads.back().z, 0);
        for (size_t k = 1; k < roads.size(); ++k) {
            EXPECT_LE(roads[k].x0, roads[k - 1].x1) << "a gap before " << k;
            // Where two strips meet, the road is still wide enough to pass.
            const float low =
                std::max(roads[k].z - roads[k].halfWidth, roads[k - 1].z - roads[k - 1].halfWidth);
            const float high =
                std::min(roads[k].z + roads[k].halfWidth, roads[k - 1].z + roads[k - 1].halfWidth);
            EXPECT_GE(high - low, 1.0f) << "a jog too sharp before " << k;
        }
    }
}
