#pragma once
// The set-up of a gun level: builds the car chosen in the gun garage with the gun the
// player fitted to it and the pod colours of its rocket kind, publishes the player's car to
// the fight, creates the arena chosen and starts the level's controller, with the sound on
// again after a lost fight muted it.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/graphics/Material.h"
#include "platform/math/Vector.h"

class MatRocket;

class StartGameGun : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> GameControler;  // the level's running components, started last
    std::vector<engine::Ref<engine::SceneObject>> auto_;    // the armed car of each car index
    std::vector<engine::Ref<engine::SceneObject>> guns;     // the gun templates, by gun index
    std::vector<engine::Ref<engine::SceneObject>> rockets;  // the rocket templates, by rocket index
    std::vector<engine::Ref<engine::SceneObject>> levels;   // the arena templates, by arena
    std::vector<std::shared_ptr<engine::Material>> matsRocket;  // at least 8: the pod colours
    // The gun mounted on a car whose fitted gun has no template here.
    int iGinn = 0;
    std::vector<engine::Vector3> posGunAuto;  // the gun's place on each car, in the car's space
    engine::Vector3 pos{0, 0, 0};             // where the car appears

    engine::Ref<engine::SceneObject> autoIns;  // the car built for this level
    int iCar = 0;                              // its car index
    engine::Ref<MatRocket> matRocket;          // its rocket pods
    engine::Ref<engine::SceneObject> gunIns;   // the gun mounted on it
    int iGun = 0;                              // that gun's index

    // What scripts read: "StartGameGun.iCar", the car in the level; "StartGameGun.iGun",
    // the gun mounted on it; "StartGameGun.rockets", its rocket kind (0 none).
    static void DescribeProbes(engine::ProbeList<StartGameGun>& probes);

    // The pod materials of rocket kind `kind` (2..6), three per pod, from the colours.
    static std::vector<std::shared_ptr<engine::Material>> PodMaterials(
        int kind, const std::vector<std::shared_ptr<engine::Material>>& colours);

    void Start() override;
    void nextScene(int i);  // leaves the level for the scene of build index i

private:
    int rocketKind = 0;  // the fitted rocket kind of the car built
};
