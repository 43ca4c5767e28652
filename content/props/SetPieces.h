#pragma once
// The meshes, textures and materials the scenes are dressed with: the garage's stage, the
// level host's test ground and the props of the levels. Made on first use, like the cars: the
// meshes and textures once per process, shared by every engine; the materials once per engine, so a
// scene load that needs them again reuses them.
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Color.h"

namespace content {

class SetPieces {
public:
    // A unit cube about the origin.
    static const std::shared_ptr<engine::Mesh>& Box();
    // A cylinder of radius 1 and height 1 standing on the origin (its top at y = 1).
    static const std::shared_ptr<engine::Mesh>& Disc();
    // A ramp a unit wide and long: a wedge on the ground (y = 0) that rises along +z from
    // its low edge at z = -0.5 to height 1 at z = 0.5, centred on x = 0.
    static const std::shared_ptr<engine::Mesh>& Wedge();
    // A square of kGroundSize metres on y = 0 about the origin, facing up, whose uvs repeat
    // every kGroundTile metres.
    static constexpr float kGroundSize = 400, kGroundTile = 4;
    static const std::shared_ptr<engine::Mesh>& Ground();

    // The props of the levels, each a unit wide (x), high (y) and long (z), standing on the
    // origin (y = 0) and scaled to a prop's size:
    // a traffic cone on its square foot, its uvs' v rising from 0 at the ground to 1 at the tip;
    static const std::shared_ptr<engine::Mesh>& Cone();
    // a jersey barrier along z: a wide foot, a sloped lower face and a steep upper one;
    static const std::shared_ptr<engine::Mesh>& Barrier();
    // a flat road slab along z whose top's uvs run across it in u (0 to 1) and along it in v,
    // one tile of the road's markings about every kRoadTile metres of a strip `length` long;
    static constexpr float kRoadTile = 6;
    static const std::shared_ptr<engine::Mesh>& RoadStrip(float length);
    // a low kerb along z with bevelled edges, a red and a white block about every kKerbTile
    // metres of a kerb `length` long.
    static constexpr float kKerbTile = 2;
    static const std::shared_ptr<engine::Mesh>& Kerb(float length);

    // A new object showing `mesh` in `material`, under parent (null: at the scene's root).
    static engine::Ref<engine::SceneObject> Show(std::string name, engine::Transform* parent,
                                                 const std::shared_ptr<engine::Mesh>& mesh,
                                                 std::shared_ptr<engine::Material> material);

    // A new plain material of a colour and a gloss (0 matt .. 1 polished), glowing in `glow`
    // when that is not black.
    static std::shared_ptr<engine::Material> Paint(std::string name, engine::Color colour,
                                                   float gloss, engine::Color glow = {0, 0, 0, 1});

    // Materials.
    static const std::shared_ptr<engine::Material>& Asphalt();     // the test ground, tiled
    static const std::shared_ptr<engine::Material>& Concrete();    // ramps and walls
    static const std::shared_ptr<engine::Material>& Stripes();     // warning paint on ramps
    static const std::shared_ptr<engine::Material>& Crate();       // wooden slats in a frame
    static const std::shared_ptr<engine::Material>& ConePaint();   // orange with white bands
    static const std::shared_ptr<engine::Material>& Road();        // tarmac with lane markings
    static const std::shared_ptr<engine::Material>& KerbPaint();   // red and white blocks
    static const std::shared_ptr<engine::Material>& StageFloor();  // the garage's floor
    static const std::shared_ptr<engine::Material>& Podium();  // the round stage the car stands on
    // The stage's polished top, which mirrors the car (with a Reflection on it).
    static const std::shared_ptr<engine::Material>& PolishedStage();
    // Still water that mirrors what stands about it (with a Reflection on it).
    static const std::shared_ptr<engine::Material>& Water();
    static const std::shared_ptr<engine::Material>& StageWall();  // the garage's walls
    static const std::shared_ptr<engine::Material>& Lamp();       // a glowing lamp
};

}  // namespace content
