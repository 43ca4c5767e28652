#include "content/props/FrameCarOnShow.h"

#include "content/ui/Place.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Framing.h"
#include "showroom/DataAsset.h"
#include "showroom/Showroom.h"

namespace content {

namespace {

// The car's parts by index (CarLibrary.h): the body and, in it, the interior; the wheel
// mounts and, among them, the right rear one.
constexpr int kBody = 0, kInterior = 0, kWheelMounts = 2, kRearRight = 3;

}  // namespace

engine::Rect FrameCarOnShow::Viewport(float aspect) const {
    const float canvasAspect = ui::kCanvasSize.x / ui::kCanvasSize.y;
    // The canvas's share of the screen across and up.
    const float across = aspect > canvasAspect ? canvasAspect / aspect : 1.0f;
    const float up = aspect > canvasAspect ? 1.0f : aspect / canvasAspect;
    return {0.5f - across / 2 + across * frame.x / ui::kCanvasSize.x,
            0.5f - up / 2 + up * frame.y / ui::kCanvasSize.y,
            across * frame.width / ui::kCanvasSize.x, up * frame.height / ui::kCanvasSize.y};
}

void FrameCarOnShow::LateUpdate() {
    const auto camera = GetComponent<engine::Camera>();
    if (!camera || !camera->enabled() || !DataAsset::instance) return;
    const auto& cars = DataAsset::instance->cars;
    const size_t index = static_cast<size_t>(Showroom::CarOnShow());
    if (index >= cars.size() || !cars[index] || !cars[index]->activeInHierarchy()) return;
    engine::Transform& car = cars[index]->transform();
    const engine::Transform* framed = &car;
    switch (part) {
        case Part::Car:
            break;
        case Part::RearWheel:
            if (car.childCount() > kWheelMounts &&
                car.GetChild(kWheelMounts).childCount() > kRearRight)
                framed = &car.GetChild(kWheelMounts).GetChild(kRearRight);
            break;
        case Part::Cabin:
            if (car.childCount() > kBody && car.GetChild(kBody).childCount() > kInterior)
                framed = &car.GetChild(kBody).GetChild(kInterior);
            break;
    }
    const engine::Bounds box = engine::RenderedBounds(*framed);
    const engine::Quaternion rotation = engine::LookRotation(direction);
    const engine::Vector3 at = engine::FramingPosition(
        box, rotation, {camera->fieldOfView, camera->aspect()}, Viewport(camera->aspect()), 0.5f);
    transform().SetPositionAndRotation(shift ? at + shift->position() : at, rotation);
}

}  // namespace content
