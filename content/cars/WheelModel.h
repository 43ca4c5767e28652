#pragma once
// Wheel meshes: a tyre round a rim of one of the rim styles, one unit in radius and one unit
// wide about the x axis, the rim's face towards +x. A wheel object gets its size from its
// local scale (tyre width, radius, radius), so every rim fits every car: a custom rim takes
// the stock wheel's local scale. Sub-mesh 0 is rubber (the tyre and the dark openings of the
// rim), sub-mesh 1 the rim, which the rim colour paints.
#include <memory>
#include <string>

#include "content/cars/CarDesign.h"
#include "platform/graphics/Mesh.h"

namespace content {

std::shared_ptr<engine::Mesh> MakeWheelMesh(RimStyle style, const std::string& name);

}  // namespace content
