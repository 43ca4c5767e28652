#pragma once
// The driving UI of a level: the level's game controller, hidden until the car set-up
// shows it once the car is built. Under Canvas/Drive: the hint, Speed (the speedometer),
// Garage (back to the garage), the hold controls Left, Right, Brake and Gas, and Siren (the roof
// kit's Lights, Siren and Horn 1 .. Horn 4), each as the level's controls ask. The hint
// says what the level is about; Garage does `toGarage`.
#include "content/levels/LevelDescription.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "levels/StartGame.h"
#include "platform/core/SceneObject.h"

namespace content {

engine::Ref<engine::SceneObject> BuildDriveUi(const DriveControls& controls, ui::Action toGarage,
                                              const Phrase& hint = text::DriveHint);
// The drift labels of a drift level on its drive UI, handed to the set-up that publishes
// them: Drift (the running drift, shown while the car drifts: Points, Multiplier) and, on
// the right, DriftTotal and DriftMoney (the level's finished drifts and what they earned).
void BuildDriftLabels(engine::Transform& drive, StartGame& setUp);

}  // namespace content
