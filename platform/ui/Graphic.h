#pragma once
// What a UI element draws with: a colour that tints it. Base of labels and images.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
