/*
 * Keeps a colour both as RGBA and as hue, saturation and value, and updates the two together. A
 * press stores the part under it in dragging_, drags go to that part through Pick, and the release
 * clears it. Pick turns HSV into RGB, Set turns RGB into HSV, and both end in Publish, which
 * stores the colour and raises the event. HSV is stored because RGB alone cannot give back the hue
 * of a grey or the saturation of black.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Channel(float v) {
    return v > 1 ? 1.0f : v > 0 ? v : 0.0f;
}  // NaN fails both tests

// How far along [lo, lo + size] the value lies, held to 0..1.
float Along(float v, float lo, float size) {
    return size > 0 ? std::clamp((v - lo) / size, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Color ColorPicker::FromHsv(float h, float s, float v, float a) {
    h = (h - std::floor(h)) * 6;  // 1 wraps to red
    // A tiny negative hue can round up to exactly 6 above. Sector 5 with f = 1 then still yields
    // red.
    const int sector = std::min(int(h), 5);
    const float f = h - float(sector);
    // Within a sector one channel stays at v, one at p, and the third falls (q) or rises (t) with
    // f. Hue 0.25 at full saturation and value gives h = 1.5, sector 1, f = 0.5 and so (0.5, 1,
    // 0).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

Rect ColorPicker::SquareRect() const {
    const float strips = showAlpha ? 2 : 1;
    // The square takes what the strips leave: a width of 0.83 with one strip, 0.66 with two.
    return {0, 0, 1 - strips * (kStrip + kGap), 1};
}

Rect ColorPicker::HueRect() const {
    const float x = SquareRect().width + kGap;
    return {x, 0, kStrip, 1};
}

Rect ColorPicker::AlphaRect() const {
    if (!showAlpha) return {};
    return {HueRect().xMax() + kGap, 0, kStrip, 1};
}

ColorPicker::Part ColorPicker::PartAt(const Vector2& p) const {
    if (p.y < 0 || p.y > 1) return Part::None;
    // Both edges count, and the width test rules out the empty alpha rectangle. A point in a gap
    // belongs to no part.
    auto in = [&](const Rect& r) { return r.width > 0 && p.x >= r.x && p.x <= r.xMax(); };
    if (in(SquareRect())) return Part::Square;
    if (in(HueRect())) return Part::Hue;
    if (in(AlphaRect())) return Part::Alpha;
    return Part::None;
}

void ColorPicker::OnPointerDown(const Vector2& position) {
    if (!IsInteractable()) return;
    *dragging_ = PartAt(position);
    Pick(*dragging_, position);
}

void ColorPicker::OnPointerDrag(const Vector2& position) {
    // The part is not looked up again, so a drag that began in a gap stays at None and picks
    // nothing.
    if (IsInteractable()) Pick(*dragging_, position);
}

void ColorPicker::OnPointerUp(const Vector2&, bool) {
    *dragging_ = Part::None;
}

void ColorPicker::Pick(Part part, const Vector2& p) {
    float alpha = color_.a;
    switch (part) {
        case Part::None:
            return;
        case Part::Square: {
            const Rect r = SquareRect();
            saturation_ = Along(p.x, r.x, r.width);
            value_ = Along(p.y, r.y, r.height);
            break;
        }
        case Part::Hue:
            hue_ = Along(p.y, 0, 1);
            break;
        case Part::Alpha:
            alpha = Along(p.y, 0, 1);
            break;
    }
    // At zero saturation or value a new hue leaves the RGB unchanged: hue_ is kept for later, but
    // no event is raised.
    Publish(FromHsv(hue_, saturation_, value_, alpha), true);
}

void ColorPicker::Set(const Color& c, bool notify) {
    const Color next{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    // Hue and saturation of the new colour, where it has them.
    const float hi = std::max({next.r, next.g, next.b});
    const float lo = std::min({next.r, next.g, next.b});
    const float span = hi - lo;
    value_ = hi;
    // Black keeps the old saturation, as a grey keeps the old hue below.
    if (hi > 0) saturation_ = span / hi;
    if (span > 0) {
        float h;
        if (hi == next.r)
            h = (next.g - next.b) / span;
        else if (hi == next.g)
            h = 2 + (next.b - next.r) / span;
        else
            h = 4 + (next.r - next.g) / span;
        // Only the red case can go negative: (1, 0, 0.5) gives h = -0.5, which wraps to about
        // 0.917.
        hue_ = h < 0 ? h / 6 + 1 : h / 6;
    }
    Publish(next, notify);
}

void ColorPicker::Publish(const Color& next, bool notify) {
    if (next == color_) return;
    // Stored before the event, so a handler that reads color() sees the new one.
    color_ = next;
    if (notify) onColorChanged.Invoke(color_);
}

}  // namespace engine
