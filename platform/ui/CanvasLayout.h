#pragma once
// Where the UI lands on the screen. Every RectTransform whose parent has none is a
// canvas: a panel of its own size (the 16:9 reference the scenes are laid out in, such
// as 1280 x 720) scaled evenly to fit the screen and centred on it. Every element under
// it sits in its parent's rectangle by its anchors and corner offsets, in canvas units
// times that scale. Canvases draw in creation order, and within one a parent before its
// children and children in sibling order, so what comes later lies on top.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace engine {

class RectTransform;
class Selectable;

class CanvasLayout {
public:
    struct Element {
        RectTransform* rect;
        Rect screen;  // pixels from the lower-left corner of the screen
        float scale;  // screen pixels per canvas unit
    };

    // Every element on an active object, back to front, for a screen of that size.
    static std::vector<Element> Collect(Vector2 screen);

    // The canvas's rectangle on the screen and its scale.
    static Element Place(RectTransform& canvas, Vector2 screen);
    // A child's rectangle inside its parent's placed one.
    static Rect Place(const RectTransform& child, const Element& parent);

    // The control that takes a press at `point`: the topmost element there that is a
    // control or a raycast target graphic gives it to the nearest control on its object
    // or above it. Null when nothing is hit, or when what is hit belongs to no control.
    static Selectable* ControlAt(const std::vector<Element>& elements, Vector2 point,
                                 const Element** hit = nullptr);
};

}  // namespace engine
