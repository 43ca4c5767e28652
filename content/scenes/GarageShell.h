#pragma once
// The garage's part of the application shell: the finger pan of its camera, the start-up of
// the attribution client, the links to more games and to the game's store page, and the
// notice shown while the device is offline. Each is added with one call by the garage.
#include "content/props/FrameCarOnShow.h"
#include "platform/core/Transform.h"

namespace content::GarageShell {

// A "Camera Pan" object that one finger drags within a sphere around the origin; the framing
// adds its position to the place it frames the car from, so the pan and the framing work
// together: the camera moves off the framed place by at most the sphere's radius and still
// looks along the framing's direction, whichever car is on show.
void AddCameraPan(FrameCarOnShow& framing);
// The "Start-up" object: the attribution start-up, run at the first frame. Its key comes
// from $CRUMPLE_ATTRIBUTION_KEY (none is built in).
void AddStartUp();
// "MoreGames" and "RateUs" under the left end of the top bar of the garage's controls.
void BuildLinks(engine::Transform& garageUi);
// "Offline", a notice under the top bar that shows while the internet is not reachable; it
// takes no presses, so the garage plays on without a connection.
void BuildOfflineNotice(engine::Transform& canvas);

}  // namespace content::GarageShell
