#pragma once
// A colour picker control: onColorChanged is raised with the new RGBA colour (each
// channel 0..1) whenever the picked colour changes; SetColorWithoutNotify raises nothing.
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ColorPicker : public Selectable {
public:
    Event<Color> onColorChanged;

    const Color& color() const { return color_; }
    // Channels are clamped to 0..1; not a number reads as 0.
    void SetColor(const Color& c) { Set(c, true); }
    void SetColorWithoutNotify(const Color& c) { Set(c, false); }

private:
    void Set(const Color& c, bool notify);

    Color color_ = Color::white();
};

}  // namespace engine
