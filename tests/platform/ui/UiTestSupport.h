#pragma once
// A canvas of 1280 x 720 on a 1280 x 720 screen, and elements placed on it by their lower-
// left corner, so a test can say where on the screen a control lies.
#include <string>

#include "platform/testing/TestWorld.h"
#include "platform/ui/RectTransform.h"

namespace ui_test {

using namespace engine;

inline Ref<RectTransform> Canvas(TestWorld& world, Vector2 size = {1280, 720}) {
    auto canvas = world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = size;
    return canvas;
}

// An element whose lower-left corner is `corner` (canvas units from the parent's lower-
// left corner) and whose size is `size`.
inline Ref<RectTransform> Element(TestWorld& world, const std::string& name,
                                  const Ref<RectTransform>& parent, Vector2 corner, Vector2 size) {
    auto r = world.Create(name, parent->sceneObject())->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = corner;
    r->sizeDelta = size;
    return r;
}

template <class T>
Ref<T> Control(TestWorld& world, const std::string& name, const Ref<RectTransform>& parent,
               Vector2 corner, Vector2 size) {
    return Element(world, name, parent, corner, size)->sceneObject().template AddComponent<T>();
}

}  // namespace ui_test
