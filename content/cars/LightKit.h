#pragma once
// The roof kit of flashing lights: a bar on the roof with two lamp units, each a red and a
// blue lamp with a red and a blue light, the siren and four signal horns. Its parts carry the
// names of the siren logic's fields, so a car wires them one to one.
//
//   LightKitParts kit = BuildLightKit(&roof->transform());
//   siren->Red = kit.Red;  siren->lightRed2 = kit.lightRed2;  siren->siren1 = kit.siren1; ...
//
//   FlashLights (root)   the kit object: the audio sources of the siren and the horns
//     Base               the bar
//     Siren1             lamp unit on the left: red lamp outside, blue lamp inside, and its
//       RedLight         trigger box; lights reaching far (lightRed2, lightBlue2)
//       BlueLight
//     Siren2             lamp unit on the right, the same turned about: its lights stay
//       RedLight         near the car (lightRed, lightBlue)
//       BlueLight
//
// The lamps' materials are the kit's own, unlit (black "_EmissionColor") until the logic
// lights them; the lights reach nowhere (range 0) until lit. No source plays by itself.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/physics/BoxCollider.h"

namespace content {

inline constexpr const char* kEmissionColor = "_EmissionColor";
// The bar's size in metres (across the roof, high, along the car); scale the kit's root to
// fit a narrower roof.
inline constexpr float kLightKitWidth = 0.96f, kLightKitHeight = 0.12f, kLightKitDepth = 0.24f;

struct LightKitParts {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> siren1, siren2;   // the lamp units
    std::shared_ptr<engine::Material> Red, Blue;       // the lamps of both units
    engine::Ref<engine::Light> lightRed, lightBlue;    // siren2's
    engine::Ref<engine::Light> lightRed2, lightBlue2;  // siren1's
    engine::Ref<engine::AudioSource> audioSiren;       // the siren, looping
    engine::Ref<engine::AudioSource> audioSignal1, audioSignal2, audioSignal3, audioSignal4;
    engine::Ref<engine::BoxCollider> siren1Trigger, siren2Trigger;  // on the units
    float timeSiren = 0.25f;  // seconds between two flash phases that suit the kit
};

// Builds the kit with its bar's bottom middle at the origin of parent (null: at the root of
// the scene being built); under a template it is part of the template.
LightKitParts BuildLightKit(engine::Transform* parent);

}  // namespace content
