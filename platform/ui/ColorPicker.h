#pragma once
// A colour picker control: a saturation/value square with a hue strip beside it (and an
// alpha strip next to that when showAlpha is on), driven by pointer presses and drags.
// A press picks in the part it lands on, and a drag goes on changing that part however
// far the pointer wanders, held to the part's edges. onColorChanged is raised with the
// new RGBA colour (each channel 0..1) whenever the picked colour changes, and only then;
// SetColorWithoutNotify raises nothing. The hue is kept while the colour is a grey, so
// dragging back out of the grey returns to it.
//
// Within the control's rectangle (fractions of its width, full height): the square on the
// left, then the strips, each kStrip wide with kGap between the parts.
#include "platform/core/Event.h"
#include "platform/core/Fresh.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ColorPicker : public Selectable {
public:
    enum class Part { None, Square, Hue, Alpha };
    static constexpr float kStrip = 0.12f;
    static constexpr float kGap = 0.05f;

    Event<Color> onColorChanged;
    bool showAlpha = false;

    const Color& color() const { return color_; }
    // Channels are clamped to 0..1; not a number reads as 0.
    void SetColor(const Color& c) { Set(c, true); }
    void SetColorWithoutNotify(const Color& c) { Set(c, false); }

    // Hue, saturation and value, each 0..1 (hue 0 and 1 are red).
    float hue() const { return hue_; }
    float saturation() const { return saturation_; }
    float value() const { return value_; }

    // The parts, in fractions of the control's rectangle; PartAt says which holds a point.
    Rect SquareRect() const;
    Rect HueRect() const;
    Rect AlphaRect() const;  // empty without the alpha strip
    Part PartAt(const Vector2& position) const;

    void OnPointerDown(const Vector2& position) override;
    void OnPointerDrag(const Vector2& position) override;
    void OnPointerUp(const Vector2& position, bool inside) override;

    static Color FromHsv(float h, float s, float v, float a = 1);

private:
    void Set(const Color& c, bool notify);
    void Pick(Part part, const Vector2& position);
    void Publish(const Color& next, bool notify);

    Color color_ = Color::white();
    float hue_ = 0, saturation_ = 0, value_ = 1;
    Fresh<Part> dragging_;  // the part the pointer pressed; a copy is not being dragged
};

}  // namespace engine
