#pragma once
// The endless road of the bus run's record run, along the world x axis from 0. Three pieces
// are alive at a time, oldest first; the component's own object is the trigger at the far
// end of the newest piece. Each pass of the player's car removes the piece behind it and adds
// one ahead: a straight piece (300 long) every second pass, else a random road piece
// (scale x 100 long, turned half round unless a 1-in-50 draw says not). Every straight piece
// shortens the random pieces by 40 (scale 0.4 down, scaleForward 0.1 down) while scale is 2
// or more. A pass within 1 s of the last is not counted.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"

class MoveRoadDynamic : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> ways;  // random road piece templates
    int lenWays = 0;
    engine::Ref<engine::SceneObject> wayForward;        // the straight piece, centred on its origin
    float scale = 0;                                    // the size of random pieces
    float scaleForward = 0;                             // the straight pieces' depth scale
    engine::Ref<engine::SceneObject> way1, way2, way3;  // the pieces alive, oldest first
    int pos = 0;                                        // where the next piece begins
    int i = 0;                                          // passes since the last straight piece
    bool onTrigger = false;                             // a pass counts

    // What scripts read: "MoveRoadDynamic.pos", ".i", ".scale", ".onTrigger".
    static void DescribeProbes(engine::ProbeList<MoveRoadDynamic>& probes) {
        probes.Field("pos", &MoveRoadDynamic::pos);
        probes.Field("i", &MoveRoadDynamic::i);
        probes.Field("scale", &MoveRoadDynamic::scale);
        probes.Field("onTrigger", &MoveRoadDynamic::onTrigger);
    }

    // v to one decimal place, halves to the even digit.
    static double RoundToTenth(double v);

    MoveRoadDynamic() { Invokable("OnTr", &MoveRoadDynamic::OnTr); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Counts passes again.
    void OnTr() { onTrigger = true; }

private:
    engine::Ref<engine::SceneObject> PlaceForward();
    engine::Ref<engine::SceneObject> PlaceRandom();
};
