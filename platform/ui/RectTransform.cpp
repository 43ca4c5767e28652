/*
 * Works out an element's size from its anchors and parents, and moves single corners by adjusting
 * size and position together. Nothing is cached, so rect climbs to the canvas on every call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<RectTransform>().get() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const RectTransform* p = parentRect()) {
        const Rect outer = p->rect();
        // A parent 1280 wide with anchors 0 and 1 and a sizeDelta of -20 gives 1260.
        size += Vector2{outer.width, outer.height} * (anchorMax - anchorMin);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 shift = value - offsetMin();
    sizeDelta -= shift;
    // With pivot 0.5, size 100 and position 0, moving the corner from -50 to -30 gives size 80 and
    // position 10, so the far corner stays at 50.
    anchoredPosition += shift * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
}

}  // namespace engine
