#pragma once
// Catapults as a level sets them up, in the three kinds: a start button, and per catapult
// a hinged arm (a plate hinged at its front edge whose motor flips its back end up) and a
// trigger object that holds the catapult's zone.
#include <functional>
#include <string>
#include <vector>

#include "levels/CatTrigger.h"
#include "levels/CatapultScript.h"
#include "levels/Catapults.h"
#include "levels/CatapultsX.h"
#include "levels/OnOffButStartCat.h"
#include "levels/StartCat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "profile/StaticVar.h"

namespace catapult_test {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

inline constexpr float kArmLength = 5;

// A plate of 3 x 0.3 x 5 m reaching back from its hinge at `pivot`; the motor turns it
// positively about x, which lifts its back end, up to 45 degrees.
inline Ref<engine::HingeJoint> MakeArm(engine::TestWorld& world, const std::string& name,
                                       const Vector3& pivot) {
    auto arm = world.Create(name);
    arm->transform().SetPosition(pivot);
    auto plate = arm->AddComponent<engine::BoxCollider>();
    plate->size = {3, 0.3f, kArmLength};
    plate->center = {0, 0, -kArmLength / 2};
    arm->AddComponent<engine::Rigidbody>()->mass = 400;
    auto hinge = arm->AddComponent<engine::HingeJoint>();
    hinge->axis = {1, 0, 0};
    hinge->motor = {400, 400000};
    hinge->useLimits = true;
    hinge->limits = {0, 45};
    return hinge;
}

// The player's car: a root tagged "Player" with its body and collider on a child.
inline Ref<engine::Collider> MakeCarCollider(engine::TestWorld& world, const std::string& rootTag,
                                             const std::string& childTag = "Untagged") {
    auto car = world.Create("Car");
    car->tag = rootTag;
    auto body = world.Create("Body", car);
    body->tag = childTag;
    return body->AddComponent<engine::BoxCollider>();
}

struct Rig {
    Ref<CatapultLauncher> launcher;
    Ref<SceneObject> button;  // the one start button of the scene
    std::vector<Ref<engine::HingeJoint>> arms;
    std::vector<Ref<SceneObject>> triggers;  // each holds its catapult's zone
    std::vector<Ref<CatapultZone>> zones;

    void Enter(engine::TestWorld& world, int k, engine::Collider& car) const {
        world.EnterTrigger(*zones.at(k), car);
    }
    void Leave(engine::TestWorld& world, int k, engine::Collider& car) const {
        world.ExitTrigger(*zones.at(k), car);
    }
};

struct Kind {
    const char* name;
    // Builds the kind's launcher, button and zones over the arms.
    std::function<void(engine::TestWorld&, Rig&)> build;
};

inline Rig MakeRig(engine::TestWorld& world, const Kind& kind, int count,
                   const Vector3& firstPivot = {0, 1, 0}) {
    Rig rig;
    rig.button = world.Create("StartButton");
    rig.button->SetActive(false);
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k);
        rig.arms.push_back(MakeArm(world, "Arm " + n, firstPivot + Vector3{8.0f * k, 0, 0}));
        rig.triggers.push_back(world.Create("Trigger " + n));
    }
    kind.build(world, rig);
    return rig;
}

// The two kinds whose zones select a catapult by its place in the launcher's arrays.
template <class Launcher, class Zone>
void BuildIndexed(engine::TestWorld& world, Rig& rig, const char* launcherObject) {
    auto launcher = world.Create(launcherObject)->AddComponent<Launcher>();
    launcher->hj = rig.arms;
    launcher->Trigger = rig.triggers;
    if constexpr (requires { launcher->butStart; })
        launcher->butStart = rig.button;
    else
        StaticVar::butStart = rig.button;  // as the Xtreme level host publishes it
    rig.launcher = launcher;
    for (size_t k = 0; k < rig.triggers.size(); ++k) {
        auto zone = rig.triggers[k]->AddComponent<Zone>();
        zone->butStart = rig.button;
        zone->nCatapults = static_cast<int>(k);
        rig.zones.push_back(zone);
    }
}

inline const Kind kKinds[] = {
    {"Catapults", [](engine::TestWorld& world,
                     Rig& rig) { BuildIndexed<Catapults, StartCat>(world, rig, "Catapults"); }},
    {"CatapultsX",
     [](engine::TestWorld& world, Rig& rig) {
         BuildIndexed<CatapultsX, OnOffButStartCat>(world, rig, "Level");
     }},
    {"CatapultScript",
     [](engine::TestWorld& world, Rig& rig) {
         auto launcher = world.Create("CatapultScript")->AddComponent<CatapultScript>();
         launcher->butStart = rig.button;
         rig.launcher = launcher;
         for (size_t k = 0; k < rig.triggers.size(); ++k) {
             auto zone = rig.triggers[k]->AddComponent<CatTrigger>();
             zone->hj = rig.arms[k];
             zone->Trigger = rig.triggers[k];
             rig.zones.push_back(zone);
         }
     }},
};

}  // namespace catapult_test
