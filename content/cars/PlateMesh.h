#pragma once
// The licence plate meshes: a white plate 0.52 x 0.112 m and 2 mm thick with ten sub-meshes,
// one per material slot, all filled from the plate characters (`Znaki`):
//
//   slot 6 | 5 4 7 | 1 3 ||  9 8 0      the characters, left to right as a reader sees them:
//   letter  digits  letters  region     each a quad showing one glyph texture whole
//   slot 2                              the plate's face (the frame, the region box, "RUS")
//                                       with its back and edges
//
// The plate's origin is the middle of its back, which sits on the car; its face looks along
// +z on the front plate (the car's forward) and along -z on the back plate.
#include <memory>

#include "platform/graphics/Mesh.h"

namespace content {

enum class PlateSide { Front, Back };

inline constexpr float kPlateThickness = 0.002f;  // metres
// How far the characters stand in front of the plate's face.
inline constexpr float kPlateCharacterLift = 0.0005f;

// A new plate mesh for that side of a car.
std::shared_ptr<engine::Mesh> MakePlateMesh(PlateSide side);
// The plate mesh of that side: made on first use, shared by every plate of the process.
const std::shared_ptr<engine::Mesh>& SharedPlateMesh(PlateSide side);

}  // namespace content
