/*
 * A rectangle whose far edges and centre are computed from corner and size on each call, so they
 * follow any change to the fields.
 */
#pragma once
// A 2D rectangle: lower-left corner and size.
#include "platform/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Half-open: a point on an edge shared by two rectangles is in one of them, and a zero-sized
    // rectangle contains nothing.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
