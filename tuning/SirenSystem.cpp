/*
 * Runs a roof kit's horns, siren sound and flashing lamps. Keys and on-screen buttons end in the
 * same private methods, so both share the state of the siren and the flashing. Flashing starts a
 * chain in which workSiren shows one colour, flips `red` and schedules itself again; the chain
 * lasts while sirenFlash is set.
 */
#include "tuning/SirenSystem.h"

#include "platform/input/Input.h"
#include "profile/SaveManager.h"

using engine::Input;
using engine::KeyCode;

namespace {

constexpr engine::Color kUnlit{0, 0, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr float kNear = 5;   // lights of the second lamp unit
constexpr float kFar = 215;  // lights of the first lamp unit

void Emission(const std::shared_ptr<engine::Material>& material, const engine::Color& c) {
    // The two materials are required, unlike the lights, which may be absent.
    if (!material) throw engine::MissingReference("missing lamp material");
    material->SetColor("_EmissionColor", c);
}

// A light that is not there lights nothing.
void Range(const engine::Ref<engine::Light>& light, float range) {
    if (engine::Light* l = light.get()) l->range = range;
}

}  // namespace

void SirenSystem::OnCreate() {
    // The kit is darkened below even when it is switched off here.
    if (!SaveManager::instance->FlashLights.at(static_cast<size_t>(iCar)))
        sceneObject().SetActive(false);
    Unlit();
}

void SirenSystem::Update() {
    // One action at most per frame: when several keys are released together, the earliest in this
    // chain wins. Without a first lamp unit H does not match, and Q is still tried.
    if (Input::GetKeyUp(KeyCode::E))
        Horn(audioSignal1);
    else if (Input::GetKeyUp(KeyCode::R))
        Horn(audioSignal2);
    else if (Input::GetKeyUp(KeyCode::T))
        Horn(audioSignal3);
    else if (Input::GetKeyUp(KeyCode::Y))
        Horn(audioSignal4);
    else if (Input::GetKeyUp(KeyCode::H) && siren1)
        SirenSound();
    else if (Input::GetKeyUp(KeyCode::Q))
        Flashing();
}

void SirenSystem::sirenOnOffMobile(int i) {
    switch (i) {
        case 0:
            Horn(audioSignal1);
            break;
        case 1:
            Horn(audioSignal2);
            break;
        case 2:
            Horn(audioSignal3);
            break;
        case 3:
            Horn(audioSignal4);
            break;
        case 4:
            if (siren1) SirenSound();
            break;
        case 5:
            Flashing();
            break;
        default:
            break;
    }
}

void SirenSystem::Horn(const engine::Ref<engine::AudioSource>& horn) {
    horn->Play();
}

void SirenSystem::SirenSound() {
    // The flag decides, not the audio source, so it has to flip with each call.
    if (*onSiren)
        audioSiren->Stop();
    else
        audioSiren->Play();
    *onSiren = !*onSiren;
}

void SirenSystem::Flashing() {
    if (*sirenFlash) {
        Unlit();
        *sirenFlash = false;
        // The phase already due would end the chain anyway; dropping it keeps a quick
        // off-and-on to one chain, one phase every timeSiren.
        CancelInvoke("workSiren");
    } else {
        *sirenFlash = true;
    }
    // Shows the first phase at once after switching on; after switching off it returns
    // immediately.
    workSiren();
}

void SirenSystem::workSiren() {
    if (!*sirenFlash) return;
    // Each branch darkens the other colour as well as lighting its own, so the two are not left
    // lit together.
    if (*red) {
        Emission(Blue, kUnlit);
        Emission(Red, kRed);
        if (siren1) {
            Range(lightBlue2, 0);
            Range(lightRed2, kFar);
        }
        if (siren2) {
            Range(lightRed, kNear);
            Range(lightBlue, 0);
        }
    } else {
        Emission(Red, kUnlit);
        Emission(Blue, kBlue);
        if (siren2) {
            Range(lightRed, 0);
            Range(lightBlue, kNear);
        }
        if (siren1) {
            Range(lightRed2, 0);
            Range(lightBlue2, kFar);
        }
    }
    // Without lamp units no further phase is scheduled, and the materials keep the colour just set
    // until the flashing is switched off.
    if (!siren1 && !siren2) return;  // nothing to flash: the phase stays
    *red = !*red;
    Invoke("workSiren", timeSiren);
}

void SirenSystem::Unlit() {
    Emission(Red, kUnlit);
    Emission(Blue, kUnlit);
    // A range of 0 darkens a light while leaving the component enabled, so a phase only has to set
    // the range again.
    for (const engine::Ref<engine::Light>* light : {&lightRed, &lightBlue, &lightRed2, &lightBlue2})
        Range(*light, 0);
}
