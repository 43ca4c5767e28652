#pragma once
// A light of the scene: lamps, headlights, the flashing lights of a siren kit.
#include "platform/core/Component.h"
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
};

}  // namespace engine
