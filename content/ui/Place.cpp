#include "content/ui/Place.h"

#include "platform/ui/RectTransform.h"

namespace content::ui {

using engine::Vector2;

Place Place::At(Vector2 anchor, Vector2 offset, Vector2 size) {
    return {anchor, anchor, anchor, offset, size};
}

Place Place::Fill(float inset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

Place Place::Bottom(float height) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height}};
}

Place Place::Top(float height) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}};
}

Place Place::OnBottomBar(float side, Vector2 size) {
    const float in = side < 0.5f ? kEdge : side > 0.5f ? -kEdge : 0;
    return At({side, 0}, {in, (kBottomBarHeight - size.y) / 2}, size);
}

Place Place::OnTopBar(float side, float offset, Vector2 size) {
    return At({side, 1}, {offset, -(kTopBarHeight - size.y) / 2}, size);
}

Place Place::Inset(Vector2 by) const {
    Place inner = *this;
    inner.position += (Vector2{1, 1} - 2.0f * pivot) * by;
    inner.size -= 2.0f * by;
    return inner;
}

void Place::ApplyTo(engine::RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace content::ui
