#pragma once
// Whether a camera shows a thing whole: the eight corners of the box around everything it
// draws (the renderers' own world bounds), projected into a rectangle of the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Rect.h"

// The box around what the object's tree draws now, in the world.
inline engine::Bounds DrawnBox(const engine::SceneObject& thing) {
    engine::Bounds box;
    bool first = true;
    for (const auto& r : thing.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) continue;
        if (first)
            box = r->bounds();
        else
            box.Encapsulate(r->bounds());
        first = false;
    }
    return box;
}

// Every corner of the box shows in front of the camera inside `pixels` (screen pixels from
// the lower left), and the box is not lost in it: it spans at least `fill` of the
// rectangle's width or of its height.
inline void ExpectFramed(const engine::Camera& camera, const engine::Bounds& box,
                         const engine::Rect& pixels, float fill = 0.5f) {
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const engine::Vector3 corner =
            box.center + box.extents * engine::Vector3{k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f,
                                                       k & 4 ? 1.0f : -1.0f};
        const engine::Vector3 s = camera.WorldToScreenPoint(corner);
        EXPECT_GT(s.z, camera.nearClipPlane) << "corner " << k << " behind the camera";
        left = std::min(left, s.x), right = std::max(right, s.x);
        low = std::min(low, s.y), high = std::max(high, s.y);
    }
    EXPECT_GE(left, pixels.x - 1);
    EXPECT_LE(right, pixels.xMax() + 1);
    EXPECT_GE(low, pixels.y - 1);
    EXPECT_LE(high, pixels.yMax() + 1);
    EXPECT_TRUE(right - left >= fill * pixels.width || high - low >= fill * pixels.height)
        << "the box spans " << right - left << " x " << high - low << " of " << pixels.width
        << " x " << pixels.height;
}
