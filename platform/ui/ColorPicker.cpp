#include "platform/ui/ColorPicker.h"

namespace engine {

namespace {
float Channel(float v) {
    return v > 1 ? 1.0f : v > 0 ? v : 0.0f;
}  // NaN fails both tests
}  // namespace

void ColorPicker::Set(const Color& c, bool notify) {
    const Color next{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    if (next == color_) return;
    color_ = next;
    if (notify) onColorChanged.Invoke(color_);
}

}  // namespace engine
