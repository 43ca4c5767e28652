/*
 * Builds light kits in a test world and checks the parts handed back: where they hang, how lights,
 * materials and sounds start out, and what the triggers enclose. The helpers work from the scene
 * itself, by parent chain and mesh geometry, so a light is matched to its lamp by position and not
 * by name. One test goes through a single kit under a roof; the other builds two kits and checks
 * what they share and what each has to itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/cars/LightKit.h"
#include "content/sounds/CarSounds.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/testing/TestWorld.h"

using namespace content;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Climbs from the component's own object to the root, so a component sitting directly on
// `ancestor` counts as under it too.
bool IsUnder(const engine::Component& c, const Ref<SceneObject>& ancestor) {
    for (auto* t = &c.transform(); t; t = t->parent())
        if (&t->sceneObject() == ancestor.get()) return true;
    return false;
}

// The world-space middle of the lamp drawn with `material` on a lamp unit.
Vector3 LampWith(const Ref<SceneObject>& unit, const std::shared_ptr<engine::Material>& material) {
    auto renderer = unit->GetComponent<engine::MeshRenderer>();
    const auto& mesh = *unit->GetComponent<engine::MeshFilter>()->sharedMesh;
    const auto& materials = renderer->sharedMaterials;
    // A material's place in the renderer's list is also the number of the sub-mesh it draws: with
    // {Red, Blue}, Blue gives slot 1. The material must be in the list, or the slot lands one past
    // the last.
    const int slot =
        int(std::find(materials.begin(), materials.end(), material) - materials.begin());
    Vector3 sum{0, 0, 0};
    const auto tri = mesh.GetTriangles(slot);
    for (int v : tri)
        sum += mesh.vertices()[v];
    // The mean runs over triangle corners, not distinct vertices. A quad of two triangles has 6
    // corners, the two on the diagonal counted twice, and the mean is still its centre. The
    // sub-mesh needs at least one triangle, as the corner count is the divisor.
    return unit->transform().TransformPoint(sum / float(tri.size()));
}

}  // namespace

TEST(LightKit, HoldsEveryPartTheSirenLogicDrivesUnlitAndSilent) {
    engine::TestWorld world;
    auto roof = world.Create("Roof");
    const LightKitParts kit = BuildLightKit(&roof->transform());
    // With a frame run first, a source that started playing by itself would be caught below.
    world.Frame();

    ASSERT_TRUE(kit.root && kit.siren1 && kit.siren2);
    EXPECT_EQ(kit.root->transform().parent(), &roof->transform());
    EXPECT_NE(kit.siren1, kit.siren2);
    for (const auto& unit : {kit.siren1, kit.siren2})
        EXPECT_EQ(unit->transform().parent(), &kit.root->transform());

    // Each unit's lights are part of it, so a unit knocked off takes its lights along: the
    // far-reaching pair on siren1, the near pair on siren2.
    struct Lamp {
        Ref<engine::Light> light;
        Ref<SceneObject> unit;
        std::shared_ptr<engine::Material> material;
        Color colour;
    };
    // Mind the numbering: the lights ending in 2 belong to siren1, the plain ones to siren2.
    const Lamp lamps[] = {{kit.lightRed2, kit.siren1, kit.Red, Color::red()},
                          {kit.lightBlue2, kit.siren1, kit.Blue, Color::blue()},
                          {kit.lightRed, kit.siren2, kit.Red, Color::red()},
                          {kit.lightBlue, kit.siren2, kit.Blue, Color::blue()}};
    for (const Lamp& lamp : lamps) {
        ASSERT_TRUE(lamp.light);
        EXPECT_TRUE(IsUnder(*lamp.light, lamp.unit)) << lamp.light->sceneObject().name;
        EXPECT_EQ(lamp.light->type, engine::LightType::Point);
        EXPECT_EQ(lamp.light->range, 0);  // dark until lit
        EXPECT_EQ(lamp.light->color, lamp.colour);
        // The light shines from its own lamp: nearer it than the unit's other lamp.
        const auto& other = lamp.material == kit.Red ? kit.Blue : kit.Red;
        const Vector3 at = lamp.light->transform().position();
        EXPECT_LT(glm::distance(at, LampWith(lamp.unit, lamp.material)),
                  glm::distance(at, LampWith(lamp.unit, other)));
    }

    // The two lamp materials, unlit, drawn by both units.
    ASSERT_TRUE(kit.Red && kit.Blue);
    EXPECT_NE(kit.Red, kit.Blue);
    for (const auto& m : {kit.Red, kit.Blue}) {
        EXPECT_TRUE(m->HasProperty(kEmissionColor));
        EXPECT_EQ(m->GetColor(kEmissionColor), Color::black());
    }
    for (const auto& unit : {kit.siren1, kit.siren2}) {
        const auto& materials = unit->GetComponent<engine::MeshRenderer>()->sharedMaterials;
        // Compared as sets, so the two units may list the materials in different orders; LampWith
        // looks the slot up for the same reason.
        EXPECT_EQ(std::set(materials.begin(), materials.end()),
                  (std::set<std::shared_ptr<engine::Material>>{kit.Red, kit.Blue}));
    }

    // The siren loops; the four horns are four different sounds; nothing plays by itself.
    const CarSounds& sounds = CarSounds::Shared();
    ASSERT_TRUE(kit.audioSiren);
    EXPECT_EQ(kit.audioSiren->clip, sounds.siren);
    EXPECT_TRUE(kit.audioSiren->loop);
    const Ref<engine::AudioSource> horns[] = {kit.audioSignal1, kit.audioSignal2, kit.audioSignal3,
                                              kit.audioSignal4};
    std::set<std::shared_ptr<engine::AudioClip>> hornClips;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(horns[k]);
        EXPECT_EQ(horns[k]->clip, sounds.horns[k]);
        EXPECT_FALSE(horns[k]->loop);
        hornClips.insert(horns[k]->clip);
    }
    // The set drops repeats, so two horns with one clip would leave 3. The clip check in the loop
    // alone would miss a repeat within `sounds.horns`.
    EXPECT_EQ(hornClips.size(), 4u);
    // Asks the root for its sources instead of naming the five fields, so an extra source in the
    // kit is held to the same rule.
    for (const auto& source : kit.root->GetComponentsInChildren<engine::AudioSource>()) {
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_FALSE(source->isPlaying());
    }

    // A trigger on each unit around its lamps, for the hit that knocks it off.
    const std::pair<Ref<engine::BoxCollider>, Ref<SceneObject>> triggers[] = {
        {kit.siren1Trigger, kit.siren1}, {kit.siren2Trigger, kit.siren2}};
    for (const auto& [trigger, unit] : triggers) {
        ASSERT_TRUE(trigger);
        EXPECT_EQ(&trigger->sceneObject(), unit.get());
        EXPECT_TRUE(trigger->isTrigger);
        const engine::Bounds box(trigger->center, trigger->size);
        const auto& lampBounds = unit->GetComponent<engine::MeshFilter>()->sharedMesh->bounds();
        // Box and mesh bounds are both in the unit's local space, since the trigger sits on the
        // unit itself. Both are axis-aligned, so two opposite corners inside mean the whole lamp
        // mesh is inside.
        EXPECT_TRUE(box.Contains(lampBounds.min()));
        EXPECT_TRUE(box.Contains(lampBounds.max()));
    }
}

TEST(LightKit, EachKitLightsItsOwnLampsAndSharesItsMeshesAndSounds) {
    engine::TestWorld world;
    const LightKitParts a = BuildLightKit(nullptr);
    const LightKitParts b = BuildLightKit(nullptr);
    EXPECT_NE(a.Red, b.Red);
    EXPECT_NE(a.Blue, b.Blue);
    // Coloured only after both kits exist, so a material shared between them would turn b's red as
    // well.
    a.Red->SetColor(kEmissionColor, Color::red());
    EXPECT_EQ(b.Red->GetColor(kEmissionColor), Color::black());

    EXPECT_EQ(a.siren1->GetComponent<engine::MeshFilter>()->sharedMesh,
              b.siren1->GetComponent<engine::MeshFilter>()->sharedMesh);
    EXPECT_EQ(a.audioSiren->clip, b.audioSiren->clip);
}
