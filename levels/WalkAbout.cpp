#include "levels/WalkAbout.h"

#include <cmath>
#include <numbers>

#include "levels/PlayerControl.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kHeight = 1.8f;  // the walker, standing
constexpr float kRadius = 0.35f;
constexpr float kEyes = 0.7f;  // above its middle

}  // namespace

void WalkAbout::Update() {
    if (engine::Input::GetKeyDown(key)) Toggle();
}

void WalkAbout::Toggle() {
    if (run_->walker)
        Return();
    else
        Leave();
}

void WalkAbout::Leave() {
    const engine::Ref<engine::SceneObject> tagged = engine::SceneObject::FindWithTag("Player");
    if (!tagged) return;
    engine::Transform& car = tagged->transform().root();
    const auto body = car.sceneObject().GetComponent<engine::Rigidbody>();
    if (body && glm::length(body->velocity()) >= leaveBelow) return;

    // Beside the car on its right, standing on what the car stands on, facing where it heads.
    const engine::Vector3 right = car.rotation() * engine::Vec3::right;
    const engine::Vector3 nose = car.rotation() * engine::Vec3::forward;
    const engine::Ref<engine::SceneObject> walker = engine::CreateObject("Walker");
    walker->layer = engine::Physics::kIgnoreRaycastLayer;  // its ground test looks past it
    walker->transform().SetPosition(car.position() + right * aside +
                                    engine::Vector3{0, kHeight / 2 + 0.1f, 0});
    const auto capsule = walker->AddComponent<engine::CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = kHeight;
    walker->AddComponent<engine::Rigidbody>()->mass = 70;
    const engine::Ref<engine::SceneObject> head = engine::CreateObject("Head", walker->transform());
    head->transform().SetLocalPosition({0, kEyes, 0});
    head->transform().SetLocalEulerAngles(
        {0, std::atan2(nose.x, nose.z) * 180 / std::numbers::pi_v<float>, 0});
    head->AddComponent<engine::Camera>()->farClipPlane = 600;
    walker->AddComponent<PlayerControl>()->head = engine::Ref<engine::Transform>(head->transform());

    // The car stands: its keys no longer drive it while the arrows walk.
    RunState& run = run_.get();
    run.walker = walker;
    run.car = car.sceneObject().GetComponent<engine::VehicleController>();
    if (run.car) run.car->useInput = false;
    if (const engine::Ref<engine::Camera> view = engine::Camera::main()) {
        run.view = engine::Ref<engine::SceneObject>(view->sceneObject());
        run.view->SetActive(false);
    }
}

void WalkAbout::Return() {
    RunState& run = run_.get();
    engine::Destroy(run.walker);
    if (run.view) run.view->SetActive(true);
    if (run.car) run.car->useInput = true;
    run = {};
}
