#pragma once
// A light of the scene: lamps, headlights, the flashing lights of a siren kit. While
// active and enabled it is in its engine's list of lights.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fresh.h"
#include "platform/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Point;
    float range = 10;  // world units a point or spot light reaches; 0 lights nothing
    Color color = Color::white();
    float intensity = 1;
    float spotAngle = 30;  // degrees, spot lights
    // The layers of the objects it lights (a point or spot light; the sun lights all).
    uint32_t cullingMask = 0xFFFFFFFFu;

    // Every enabled light on an active object, in the order they came into the scene.
    static std::vector<Ref<Light>> allLights();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    Fresh<uint64_t> serial_;
};

}  // namespace engine
