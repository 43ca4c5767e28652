/*
 * Flattens the live UI tree into a list of placed rectangles, then answers presses from that list.
 * Collect finds each canvas, places it against the screen and hands it to CollectUnder, which
 * places every child from its parent's finished element, so a parent must be placed before its
 * children. ControlAt reads the list from the end and so depends on that order. The elements hold
 * raw pointers and describe the layout only as it stood at the call.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

// The parent by value: `out` grows under it.
void CollectUnder(const CanvasLayout::Element parent, std::vector<CanvasLayout::Element>& out) {
    for (Transform* child : parent.rect->transform().children()) {
        SceneObject& o = child->sceneObject();
        // Skipping an object here skips its whole subtree too, since the recursion never reaches
        // it.
        if (!o.activeInHierarchy() || o.destroyed()) continue;
        RectTransform* r = o.GetComponent<RectTransform>().get();
        if (!r) continue;  // not UI: what lies below it is a canvas of its own
        out.push_back({r, CanvasLayout::Place(*r, parent), parent.scale});
        CollectUnder(out.back(), out);
    }
}

// Whether a press that lands on the element stops there.
bool TakesPresses(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (dynamic_cast<const Selectable*>(c.get()) && c->isActiveAndEnabled()) return true;
        if (auto* g = dynamic_cast<const Graphic*>(c.get());
            g && g->raycastTarget && g->isActiveAndEnabled())
            return true;
    }
    return false;
}

}  // namespace

CanvasLayout::Element CanvasLayout::Place(RectTransform& canvas, Vector2 screen) {
    const Vector2 size = glm::max(canvas.sizeDelta, Vector2{1, 1});
    // The smaller ratio lets both sides fit. A 1280 x 720 canvas on a 1920 x 1200 screen gives
    // min(1.5, 1.67) = 1.5, so it covers 1920 x 1080 and starts at (0, 60). The floor of 1 on the
    // size above keeps these divisions away from zero.
    const float scale = std::min(screen.x / size.x, screen.y / size.y);
    const Vector2 placed = size * scale;
    const Vector2 corner = (screen - placed) * 0.5f;
    return {&canvas, Rect{corner.x, corner.y, placed.x, placed.y}, scale};
}

Rect CanvasLayout::Place(const RectTransform& child, const Element& parent) {
    const Vector2 origin = parent.screen.position(), size = parent.screen.size();
    // Anchors are fractions of the parent's pixels, while offsets are canvas units and need the
    // scale. With a parent at x 0, 1920 wide, scale 1.5, both anchors at 0.5 and offsets of -50
    // and 50, the child runs from 885 to 1035.
    const Vector2 lo = origin + size * child.anchorMin + child.offsetMin() * parent.scale;
    const Vector2 hi = origin + size * child.anchorMax + child.offsetMax() * parent.scale;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::vector<CanvasLayout::Element> CanvasLayout::Collect(Vector2 screen) {
    std::vector<Element> out;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return out;
    for (auto& o : engine->objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        RectTransform* r = o->GetComponent<RectTransform>().get();
        // A rectangle with a parent rectangle is reached through CollectUnder instead; adding it
        // here as well would list it twice.
        if (!r || r->parentRect()) continue;
        out.push_back(Place(*r, screen));
        CollectUnder(out.back(), out);
    }
    return out;
}

Selectable* CanvasLayout::ControlAt(const std::vector<Element>& elements, Vector2 point,
                                    const Element** hit) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Left and lower edges count, right and upper ones do not, so neighbours that share an
        // edge never both hold a point on it.
        const Rect& r = it->screen;
        // Rectangles of negative size (a corner dragged past the other) hold nothing.
        if (!(point.x >= r.x && point.x < r.xMax() && point.y >= r.y && point.y < r.yMax()))
            continue;
        SceneObject& o = it->rect->sceneObject();
        if (!TakesPresses(o)) continue;
        // Points into the caller's vector, and is set even when the search below finds no control.
        if (hit) *hit = &*it;
        for (Transform* t = &o.transform(); t; t = t->parent())
            if (auto s = t->sceneObject().GetComponent<Selectable>()) return s.get();
        // The element took the press without having a control, so what lies behind it is not
        // tried.
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
