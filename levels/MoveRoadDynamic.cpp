#include "levels/MoveRoadDynamic.h"

#include <cmath>

#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

using engine::Ref;
using engine::SceneObject;

namespace {

constexpr int kForwardLength = 300;

// The nearest whole number, halves to the even one (the default rounding of the floating
// point environment).
double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

}  // namespace

double MoveRoadDynamic::RoundToTenth(double v) {
    return RoundHalfEven(v * 10) / 10;
}

Ref<SceneObject> MoveRoadDynamic::PlaceForward() {
    auto piece = engine::Instantiate(wayForward, {float(pos) + kForwardLength * 0.5f, 0, 0},
                                     engine::kIdentityRotation);
    pos += kForwardLength;
    return piece;
}

Ref<SceneObject> MoveRoadDynamic::PlaceRandom() {
    const int r = engine::Random::Range(0, lenWays);
    const double length = double(scale) * 100;
    const bool turned = engine::Random::Range(1, 101) > 2;
    const engine::Quaternion rotation =
        turned ? engine::AngleAxis(180, engine::Vec3::up) : engine::kIdentityRotation;
    auto piece = engine::Instantiate(ways.at(r), {float(pos + length * 0.5), 0, 0}, rotation);
    piece->transform().SetLocalScale({scale, 100, scale});
    pos += static_cast<int>(RoundHalfEven(length));
    return piece;
}

void MoveRoadDynamic::Start() {
    onTrigger = true;
    i = 0;
    lenWays = static_cast<int>(ways.size());
    pos = 0;
    way1 = PlaceForward();
    way2 = PlaceRandom();
    transform().SetPosition({float(pos), 0, 0});
    way3 = PlaceRandom();
}

void MoveRoadDynamic::OnTriggerEnter(engine::Collider& other) {
    if (!onTrigger || !other.transform().root().sceneObject().CompareTag("Player")) return;
    onTrigger = false;
    i += 1;

    engine::Destroy(way1);
    way1 = way2;
    way2 = way3;
    transform().SetPosition({float(pos), 0, 0});

    if (i >= 2) {
        i = 0;
        way3 = PlaceForward();
        const engine::Vector3 s = way3->transform().localScale();
        way3->transform().SetLocalScale({s.x, s.z, scaleForward});
        if (scale >= 2) {
            scale = static_cast<float>(RoundToTenth(double(scale) - 0.4));
            scaleForward = static_cast<float>(RoundToTenth(double(scaleForward) - 0.1));
        }
    } else {
        way3 = PlaceRandom();
    }
    Invoke("OnTr", 1);
}
