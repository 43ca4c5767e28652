#pragma once
// The rectangle of a UI element, next to its object's Transform: anchors in the parent's
// rectangle (fractions 0..1), the size beyond what the anchors span (sizeDelta), the
// position of the pivot relative to the anchors (anchoredPosition), and the pivot
// (fractions of its own size). The corners follow from these: offsetMin is the lower-
// left corner relative to the lower-left anchor, offsetMax the upper-right corner
// relative to the upper-right anchor. An element whose parent has no RectTransform (the
// canvas) spans just its sizeDelta.
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // Its own rectangle, relative to its pivot: x and y are the lower-left corner.
    Rect rect() const;

    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
    // Moves one corner and keeps the other where it is.
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The parent's RectTransform, null for the canvas.
    RectTransform* parentRect() const;
};

}  // namespace engine
