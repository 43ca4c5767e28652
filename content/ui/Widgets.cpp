/*
 * Each helper turns a Place into a child object: Element copies its five values into a new
 * RectTransform, and Panel or Label adds the graphic to that same object. Controls build on Panel,
 * so face and control share one rectangle and the caption hangs below as a child. Nothing is kept
 * here; callers get back a reference to what they may still need to change.
 */
#include "content/ui/Widgets.h"

#include "platform/core/Objects.h"

namespace content::ui {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

Place Place::At(Vector2 anchor, Vector2 offset, Vector2 size) {
    // With both anchors on one point the parent's size adds nothing, so `size` is the box's full
    // size. At({1, 1}, {-40, -40}, {200, 100}) on the 1920 x 1080 canvas spans x 1680 to 1880 and
    // y 940 to 1040.
    return {anchor, anchor, anchor, offset, size};
}

Place Place::Fill(float inset) {
    // The size is added to the anchors' span, so an inset of 10 takes 20 off each dimension, and
    // the central pivot leaves 10 on either side.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

Place Place::Bottom(float height) {
    // The pivot lies on the lower edge, so the band grows upward, into the parent; the zero width
    // adds nothing to the parent's own.
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height}};
}

Place Place::Top(float height) {
    // Here the pivot is on the upper edge, so the height extends downward.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}};
}

namespace {

Ref<SceneObject> Element(Transform& parent, std::string name, const Place& place) {
    Ref<SceneObject> object = engine::CreateObject(std::move(name), parent);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return object;
}

// A control's face and its caption, centred on it.
template <class Control>
Ref<Control> MakeControl(Transform& parent, std::string name, const Place& place,
                         std::string caption, engine::Color face, int fontSize) {
    Ref<engine::Image> image = Panel(parent, std::move(name), place, face);
    Ref<Control> control = image->sceneObject().AddComponent<Control>();
    Label(image->transform(), "Label", Place::Fill(), std::move(caption), fontSize);
    return control;
}

}  // namespace

Ref<SceneObject> Canvas(std::string name) {
    Ref<SceneObject> canvas = engine::CreateObject(std::move(name));
    auto rect = canvas->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kCanvasSize;
    return canvas;
}

Ref<SceneObject> Group(Transform& parent, std::string name, const Place& place) {
    return Element(parent, std::move(name), place);
}

Ref<engine::Image> Panel(Transform& parent, std::string name, const Place& place,
                         engine::Color colour) {
    Ref<engine::Image> image =
        Element(parent, std::move(name), place)->AddComponent<engine::Image>();
    image->color = colour;
    return image;
}

Ref<engine::Text> Label(Transform& parent, std::string name, const Place& place, std::string text,
                        int fontSize, engine::Color colour, engine::TextAnchor alignment) {
    Ref<engine::Text> label = Element(parent, std::move(name), place)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    return label;
}

Ref<engine::Button> MakeButton(Transform& parent, std::string name, const Place& place,
                               std::string caption, engine::Color face, int fontSize) {
    return MakeControl<engine::Button>(parent, std::move(name), place, std::move(caption), face,
                                       fontSize);
}

BuyButton MakeBuyButton(Transform& parent, std::string name, const Place& place,
                        std::string caption) {
    Ref<engine::Image> face = Panel(parent, std::move(name), place, colour::Positive);
    BuyButton buy;
    buy.button = face->sceneObject().AddComponent<engine::Button>();
    // Leaves 10 units at each side, which holds only for a Place whose anchors coincide; in a
    // stretched one size.x is not the width.
    const float width = place.size.x - 20;
    // On a face 130 high, the caption takes 62 to 124 from the bottom and the price 8 to 64.
    Label(face->transform(), "Label", Place::At({0.5f, 1}, {0, -6}, {width, 62}),
          std::move(caption), 44);
    buy.price = Label(face->transform(), "Price", Place::At({0.5f, 0}, {0, 8}, {width, 56}), "", 42,
                      colour::Gold);
    return buy;
}

Ref<engine::HoldButton> MakeHoldButton(Transform& parent, std::string name, const Place& place,
                                       std::string caption, engine::Color face, int fontSize) {
    return MakeControl<engine::HoldButton>(parent, std::move(name), place, std::move(caption), face,
                                           fontSize);
}

}  // namespace content::ui
