#pragma once
// The roof kit of a car in a level: four signal horns, a siren sound and red and blue lamps
// that flash in turn, from the keyboard (E R T Y horns, H siren, Q flashing; on release) or
// from on-screen buttons. A kit the profile has not fitted switches itself off when the car
// is made. Missing lamp units are tolerated; the siren sound needs the first one.
//
// A flash phase lights one colour: the material's "_EmissionColor" and its lights, the near
// ones (range 5) with the second lamp unit and the far ones (range 215) with the first. The
// first phase after switching on is blue; phases alternate every timeSiren seconds until the
// flashing is switched off.
//
// Scene wiring: the on-screen buttons call sirenOnOffMobile with 0-3 (horns 1-4), 4 (siren)
// or 5 (flashing).
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"

class SirenSystem : public engine::Behaviour {
public:
    int iCar = 0;  // the profile's index of the car this kit belongs to
    std::shared_ptr<engine::Material> Red;
    std::shared_ptr<engine::Material> Blue;
    engine::Ref<engine::Light> lightRed, lightBlue;    // with siren2
    engine::Ref<engine::Light> lightRed2, lightBlue2;  // with siren1
    engine::Ref<engine::SceneObject> siren1;           // first lamp unit, or none
    engine::Ref<engine::SceneObject> siren2;           // second lamp unit, or none
    float timeSiren = 0;                               // seconds between two phases
    engine::Ref<engine::AudioSource> audioSiren;
    engine::Ref<engine::AudioSource> audioSignal1, audioSignal2, audioSignal3, audioSignal4;

    SirenSystem() { Invokable("workSiren", &SirenSystem::workSiren); }

    // Switches the kit off unless fitted; everything unlit.
    void OnCreate() override;
    // The keys, on release, the first that matches.
    void Update() override;

    // The on-screen buttons: 0-3 horns 1-4, 4 the siren sound, 5 the flashing.
    void sirenOnOffMobile(int i);
    // One flash phase; runs itself again after timeSiren while the flashing is on.
    void workSiren();

    // Whether the lamps are flashing, and whether the siren sounds: what the kit's buttons show.
    bool flashing() const { return *sirenFlash; }
    bool sounding() const { return *onSiren; }

private:
    void Horn(const engine::Ref<engine::AudioSource>& horn);
    void SirenSound();
    void Flashing();
    void Unlit();

    engine::Fresh<bool> sirenFlash;  // flashing on
    engine::Fresh<bool> onSiren;     // siren sound on
    engine::Fresh<bool> red;         // the next phase is red
};
