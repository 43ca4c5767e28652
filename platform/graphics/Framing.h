#pragma once
// Framing a thing from its bounds: where a camera stands so that a box shows whole inside a
// part of the screen. Every camera that looks at a car frames it this way, so a car of any
// size (a bus, a downloaded one) is seen whole.
#include <array>

#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace engine {

// The box, in the local space of `space` (the world when null), around every enabled
// renderer on an active object of the tree under `root`; empty (zero size at root's
// position) when nothing there draws.
Bounds RenderedBounds(const Transform& root, const Transform* space = nullptr);

// The eight corners of a box.
std::array<Vector3, 8> Corners(const Bounds& box);

// How a perspective camera sees: its vertical field of view (degrees) and width over height.
struct Lens {
    float fieldOfView = 60;
    float aspect = 16.0f / 9.0f;
};

// Where a perspective camera turned to `rotation` stands so that the eight corners of
// `box` project inside `frame` (viewport fractions: 0..1 from the lower left) as near as
// they can, none of them nearer than `nearest` in front of it. The box fills the frame in
// width or in height, and lies in its middle in the other.
Vector3 FramingPosition(const Bounds& box, const Quaternion& rotation, const Lens& lens,
                        const Rect& frame, float nearest);

}  // namespace engine
