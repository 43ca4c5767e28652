#pragma once
// The Xtreme mode's own menu: flips through its display cars (round from the last to the
// first), paints the one on show with the colour picker (free, and not kept) and starts a
// level in the level host by its number, whatever the profile has opened.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/ui/ColorPicker.h"

class SelectCarX : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> cars;        // the display cars
    std::vector<std::shared_ptr<engine::Material>> colorAuto;  // each one's body material
    engine::Ref<engine::ColorPicker> colorPicker;
    int levelHost = 1;  // build index of the level host

    // What scripts read: "SelectCarX.i" (the car on show).
    static void DescribeProbes(engine::ProbeList<SelectCarX>& probes) {
        probes.Field("i", &SelectCarX::i);
    }

    void Start() override;
    // The next car when `next`, else the previous one.
    void nextCar(bool next);
    // Starts Xtreme level i.
    void StartLvl(int i);
    void OnColorChanged(engine::Color c);

private:
    int i = 0;       // the car on show
    int lenCar = 0;  // number of cars
};
