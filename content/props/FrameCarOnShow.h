#pragma once
// Keeps a garage camera on the car on show, framed from its bounds: each frame while the
// camera draws, it stands where the car (or the part of it the view is for) fits inside
// `frame`, the part of the screen that the UI leaves free, looking along `direction`. So
// every car, a bus or a downloaded one, is seen whole and clear of the controls.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace content {

class FrameCarOnShow : public engine::Behaviour {
public:
    enum class Part {
        Car,        // the whole car
        RearWheel,  // the right rear wheel, as it is fitted (the wheel close-up)
        Cabin,      // the interior (the interior view, which draws the cabin's layer only)
    };
    engine::Vector3 direction{0, 0, 1};    // the way the camera looks, in the world
    engine::Rect frame{0, 0, 1920, 1080};  // canvas units (1920 x 1080, from the lower left)
    Part part = Part::Car;
    // When set, the camera stands this far off the framed place (its position in the world):
    // the garage's finger pan moves it within its sphere around the origin.
    engine::Ref<engine::Transform> shift;

    // The layer the garage puts the cars' interiors on, so that a view of the cabin can
    // leave the body around it out.
    static constexpr int kCabinLayer = 9;

    // The frame as viewport fractions of a screen of this aspect: the canvas is scaled
    // evenly to fit the screen and centred on it.
    engine::Rect Viewport(float aspect) const;
    void LateUpdate() override;
};

}  // namespace content
