/*
 * Checks how a RectTransform's rect and edge offsets follow from its anchors, pivot, sizeDelta and
 * anchoredPosition, and that setting one offset leaves the opposite corner in place. Elements are
 * parented to a canvas of known size and compared for equality, as the chosen numbers are exact in
 * floating point.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

TEST(RectTransform, MovingTheLowerLeftCornerKeepsTheUpperRightOne) {
    TestWorld world;
    auto canvas = world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = {1280, 720};
    // A row stretched over the canvas's height, anchored to its left edge.
    auto row = world.Create("Content", canvas->sceneObject())->AddComponent<RectTransform>();
    row->anchorMin = {0, 0};
    row->anchorMax = {0, 1};
    row->pivot = {0, 0.5f};
    // The anchors span the canvas's height, so -20 is relative to it: 720 - 20 = 700. Across, they
    // coincide, and 2400 is the width itself.
    row->sizeDelta = {2400, -20};
    row->anchoredPosition = {0, 5};
    EXPECT_EQ(row->rect(), (Rect{0, -350, 2400, 700}));
    EXPECT_EQ(row->offsetMin(), Vector2(0, 15));     // 15 above the canvas's bottom
    EXPECT_EQ(row->offsetMax(), Vector2(2400, -5));  // 5 below its top

    row->SetOffsetMin({-522.5f, row->offsetMin().y});
    EXPECT_EQ(row->offsetMin(), Vector2(-522.5f, 15));
    EXPECT_EQ(row->offsetMax(), Vector2(2400, -5));
    // 2400 + 522.5: the right edge stayed, so the width took up the whole move.
    EXPECT_EQ(row->rect().width, 2922.5f);

    row->SetOffsetMax({2000, -5});
    EXPECT_EQ(row->offsetMin(), Vector2(-522.5f, 15));
    EXPECT_EQ(row->offsetMax(), Vector2(2000, -5));
}

TEST(RectTransform, WidthOfAnElementUnderAStretchedParent) {
    TestWorld world;
    auto canvas = world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = {800, 600};
    auto panel = world.Create("Panel", canvas->sceneObject())->AddComponent<RectTransform>();
    panel->anchorMin = {0.25f, 0};
    panel->anchorMax = {0.75f, 1};
    panel->sizeDelta = {-40, 0};
    auto day = world.Create("Day", panel->sceneObject())->AddComponent<RectTransform>();
    day->sizeDelta = {200, 120};  // fixed anchors: the size is its own
    // The anchors span half of 800, and sizeDelta takes 40 off that 400.
    EXPECT_EQ(panel->rect().width, 360.0f);
    EXPECT_EQ(panel->rect().height, 600.0f);
    EXPECT_EQ(day->rect(), (Rect{-100, -60, 200, 120}));
}
