#pragma once
// A walk about the track: the F key (or Toggle, which the level's Walk button calls) puts a
// walker beside the stopped player's car, a capsule that PlayerControl drives, its head
// the camera the level is seen through, while the car stands with its keys let go. The
// same key brings the view back to the car, and the walker goes. A moving car is not left.
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/input/KeyCode.h"
#include "platform/vehicle/VehicleController.h"

class WalkAbout : public engine::Behaviour {
public:
    engine::KeyCode key = engine::KeyCode::F;
    float leaveBelow = 1;  // m/s: the car must be slower than this to be left
    float aside = 3;       // metres to the car's right the walker appears

    void Update() override;
    // Leaves the car for a walk, or ends the walk.
    void Toggle();
    // The walker, while there is a walk; null otherwise.
    engine::Ref<engine::SceneObject> walker() const { return run_->walker; }

private:
    struct RunState {
        engine::Ref<engine::SceneObject> walker;
        engine::Ref<engine::SceneObject> view;  // the car's camera, off during the walk
        engine::Ref<engine::VehicleController> car;
    };
    engine::Fresh<RunState> run_;

    void Leave();
    void Return();
};
