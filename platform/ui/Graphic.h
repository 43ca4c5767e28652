#pragma once
// What a UI element draws with: a colour that tints it. Base of labels and images.
// A graphic that is a raycast target takes the pointer presses that land on it: the
// control it belongs to (on its object or above it) gets them, and nothing behind it
// does, so a panel shields the buttons under it.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
