#pragma once
// A licence plate object for a car's plate place (child 4 of a car for the front plate,
// child 5 for the back one): the plate mesh, a renderer whose ten materials the plate logic
// sets from the plate characters (a blank plate until then), and a trigger box the size of
// the plate, through which a hit knocks the plate off.
#include "content/cars/PlateMesh.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/BoxCollider.h"

namespace content {

// The trigger reaches this far in front of and behind the plate, so a hit that only just
// touches the car still reaches it.
inline constexpr float kPlateTriggerDepth = 0.03f;

struct PlateParts {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::BoxCollider> trigger;
};

// Builds the plate at the origin of parent (null: at the root of the scene being built); under
// a template it is part of the template.
PlateParts BuildLicencePlate(PlateSide side, engine::Transform* parent);

}  // namespace content
