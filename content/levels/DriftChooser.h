#pragma once
// The drift levels, a modal of the garage (Canvas/Drift) opened from the choice of drive by
// its button "Drift": one button per level ("Drift 1" .. "Drift 3": the pad, the figure of
// eight, the winding road), each starting the level host on that level file with the chosen
// car, and Back to the choice of drive. Every drift level is open.
#include <array>

#include "content/ui/Place.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SelectCar;

namespace content {

class DriftChooser {
public:
    // The game's drift level files, in the chooser's order.
    static constexpr std::array<const char*, 3> kFiles = {"drift-pad.json", "drift-eight.json",
                                                          "drift-road.json"};

    // Builds the chooser on the garage's canvas and its button at `place` in the choice of
    // drive `levels`; a level starts through the garage.
    static void Build(engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
                      const ui::Place& place, const engine::Ref<SelectCar>& garage);
};

}  // namespace content
