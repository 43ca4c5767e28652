#pragma once
// The parts of a car round its body, made to fit its profile: bumpers and lamps (built into
// the body's own mesh, so that they dent with it), door mirrors, the interior, and the
// extras a few cars carry. Every mesh is in the car's space unless said otherwise.
#include <memory>

#include "content/cars/BodyProfile.h"
#include "platform/graphics/Mesh.h"

namespace content {

class MeshBuilder;

struct Details {
    // Sub-meshes, counted from the first one the details were given.
    static constexpr int kBumpers = 0;
    static constexpr int kHeadlamps = 1;
    static constexpr int kTailLamps = 2;
    static constexpr int kGrille = 3;
    static constexpr int kSubMeshes = 4;
    // Where the licence plates go: the middle of each plate, on the bumper's face.
    engine::Vector3 plateFront{0, 0, 0};
    engine::Vector3 plateBack{0, 0, 0};
};
// Adds the bumpers, lamps and grille to `mesh`, in its sub-meshes firstSubMesh + kBumpers ...
Details AddDetails(MeshBuilder& mesh, int firstSubMesh, const BodyProfile& profile);

// Door mirrors: sub-mesh 0 the body colour, 1 the mirror glass.
std::shared_ptr<engine::Mesh> MakeMirrors(const BodyProfile& profile, const std::string& name);

struct Interior {
    static constexpr int kUpholstery = 0;  // seats: the interior colour
    static constexpr int kTrim = 1;        // dashboard and steering wheel
    // In the space of the interior's anchor, which sits behind the front seats under the
    // roof, so that a camera there looking forwards and down sees the seats.
    std::shared_ptr<engine::Mesh> mesh;
    engine::Vector3 anchor{0, 0, 0};  // in the car's space
};
Interior MakeInterior(const BodyProfile& profile, const std::string& name);

// The car's extra (roof sign or rear wing; one sub-mesh), null for none and for the spare
// wheel, which is a wheel object of its own (SpareWheelPlace).
std::shared_ptr<engine::Mesh> MakeExtra(const BodyProfile& profile, const std::string& name);
// Where a spare wheel hangs on the tail: its centre.
engine::Vector3 SpareWheelPlace(const BodyProfile& profile);

// Where a roof kit of flashing lights stands: the middle of the bottom of its bar on the top
// of the roof, half-way along the roof, and the scale that keeps the bar on the roof's flat.
struct RoofKitPlace {
    engine::Vector3 position{0, 0, 0};  // in the car's space
    float scale = 1;
};
RoofKitPlace MakeRoofKitPlace(const BodyProfile& profile, float kitWidth);

}  // namespace content
