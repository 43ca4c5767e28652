#pragma once
// The bus run's distance score: the road runs along the world x axis from 0 and the score
// is the car's x in units of 5. In the record run (StaticVar::mode 0) the score label
// shows the best score of the run; in a numbered level it shows the progress towards the
// finish (the object tagged "Finish") as "score/finish" and stops at the finish. The
// current score, not the best, is shared in `s` for the record button.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"

class ScoreUI : public engine::Behaviour {
public:
    static int s;        // the current score
    int i = 0;           // the best score of this run
    std::string allWay;  // the score at the finish, as the label shows it
    int allWayNum = 0;   // the score at the finish
    int finishPos = 0;   // the score at the finish, as found at the start

    // The score at world x: x rounded to the nearest whole number (halves to the even
    // one), divided by 5 towards zero.
    static int ScoreAt(float x);

    // What scripts read: "ScoreUI.s", "ScoreUI.i", "ScoreUI.allWayNum".
    static void DescribeProbes(engine::ProbeList<ScoreUI>& probes) {
        probes.Field("s", [](const ScoreUI&) { return s; });
        probes.Field("i", &ScoreUI::i);
        probes.Field("allWayNum", &ScoreUI::allWayNum);
    }

    void Start() override;
    void Update() override;
};
