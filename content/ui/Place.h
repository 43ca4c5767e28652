#pragma once
// Where a UI element sits in its parent's rectangle: the fields of its rectangle transform,
// with the few shapes the game's screens are made of.
#include "platform/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace content::ui {

// The reference canvas every scene is laid out on, in canvas units.
inline constexpr engine::Vector2 kCanvasSize{1920, 1080};
// The bars across the top and the bottom of a screen.
inline constexpr float kTopBarHeight = 120, kBottomBarHeight = 170;
// How far the controls on a bar and in a screen's columns stay from its side edges.
inline constexpr float kEdge = 40;

struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0, 0};  // the pivot, from the anchors
    engine::Vector2 size{100, 100};  // beyond what the anchors span

    // A box of `size` whose point `anchor` (fractions of its own size, (0, 0) lower left)
    // sits on the same point of the parent, moved by `offset`: At({1, 1}, {-40, -40}, ...)
    // is a box in the upper-right corner, 40 units in from both edges.
    static Place At(engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
    // The whole parent, less `inset` on every side.
    static Place Fill(float inset = 0);
    // A band across the parent's whole width along its bottom (or top) edge.
    static Place Bottom(float height);
    static Place Top(float height);
    // A box on the bottom bar, centred across its height: at its left end (side 0), in its
    // middle (0.5) or at its right end (1), kEdge in from the screen's edge.
    static Place OnBottomBar(float side, engine::Vector2 size);
    // A box on the top bar, centred across its height, `offset` along it from the point
    // `side` of the screen's width (0 the left edge, 0.5 the middle, 1 the right edge).
    static Place OnTopBar(float side, float offset, engine::Vector2 size);

    // The same box less `by` on every side (a box of At's kind).
    Place Inset(engine::Vector2 by) const;
    // Puts a rectangle transform here.
    void ApplyTo(engine::RectTransform& rect) const;
};

}  // namespace content::ui
