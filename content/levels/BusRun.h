#pragma once
// The bus run in the level host: its numbered levels and its record run, built as the set-up
// of the bus run (StartBusGame) over a drive of the chosen car with the run score.
//
// A numbered level is a road along +x from the origin with obstacles and bumps on it and the
// finish at its end; falling off the road or touching an obstacle loses. The record run is
// the endless road (MoveRoadDynamic): a straight piece, then random pieces (a bend, bumps, a
// narrowing, obstacles) and straight ones in turn, each random piece shorter and narrower as
// the run goes on.
//
// Where scripts find things, besides a level's drive (Canvas/Drive):
//   Bus Run                          the set-up (StartBusGame: mode, lvl, lw)
//   Canvas/Drive/Score, Record       the run score ("12/80" in a level); the stored record (in
//                                    the record run)
//   Canvas/Drive/Instruction 1, 2    the record run's and a level's instruction (3 s)
//   Canvas/Win/Next, Restart, Garage; Canvas/Lose/Restart, Garage, Record (the record run's
//                                    "Save record")
//   Bus Level <n>(Clone)/Finish      a level's finish (FinishBus); Record Run(Clone)/Road the
//                                    endless road's trigger (MoveRoadDynamic)
#include "content/levels/LevelDescription.h"

namespace content {

class BusRun {
public:
    static constexpr int kLevels = 10;
    // Money for finishing each level the first time.
    static constexpr int kReward[kLevels] = {300, 400, 500, 600, 800, 1000, 1200, 1500, 1800, 2200};
    // A random piece at x scale 1 is this long, the straight piece 300, both along x.
    static constexpr float kPieceLength = 100;
    static constexpr float kForwardLength = 300;

    // Numbered level `level` (0 .. kLevels - 1) at full size: its road, obstacles, bumps and,
    // as a finish trigger named "Finish", its end.
    static LevelDescription Level(int level);
    // The record run's random pieces, as the endless road takes them: kPieceLength long along
    // x and centred on the origin, their heights a hundredth of what they come to (the road
    // scales them by 100 in height), their road starting and ending on the x axis.
    static std::vector<LevelDescription> RoadPieces();
    // The straight piece: kForwardLength long, centred on the origin.
    static LevelDescription StraightPiece();

    // Builds the bus run's set-up into the level host being built, for StaticVar's mode.
    static void Build();
};

}  // namespace content
