#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace ui_test;

TEST(CanvasLayout, TheCanvasIsScaledEvenlyToFitTheScreenAndCentred) {
    TestWorld world;
    auto canvas = Canvas(world);
    // A button 200 x 100 at the canvas's lower right corner, 40 in from each edge.
    auto button = world.Create("Buy", canvas->sceneObject())->AddComponent<RectTransform>();
    button->anchorMin = button->anchorMax = button->pivot = {1, 0};
    button->anchoredPosition = {-40, 40};
    button->sizeDelta = {200, 100};
    struct Case {
        Vector2 screen;
        float scale;
        Rect canvas, button;
    } cases[] = {
        {{1280, 720}, 1, {0, 0, 1280, 720}, {1040, 40, 200, 100}},
        {{1920, 1080}, 1.5f, {0, 0, 1920, 1080}, {1560, 60, 300, 150}},
        // Taller than 16:9: bands above and below.
        {{640, 640}, 0.5f, {0, 140, 640, 360}, {520, 160, 100, 50}},
        // Wider: bands at the sides.
        {{2000, 720}, 1, {360, 0, 1280, 720}, {1400, 40, 200, 100}},
    };
    for (const auto& c : cases) {
        const auto elements = CanvasLayout::Collect(c.screen);
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_EQ(elements[0].rect, canvas.get());
        EXPECT_FLOAT_EQ(elements[0].scale, c.scale) << c.screen.x;
        EXPECT_EQ(elements[0].screen, c.canvas) << c.screen.x;
        EXPECT_EQ(elements[1].screen, c.button) << c.screen.x;
    }
}

TEST(CanvasLayout, StretchedElementsFollowTheirParentAndInactiveOnesAreLeftOut) {
    TestWorld world;
    auto canvas = Canvas(world);
    auto panel = world.Create("Panel", canvas->sceneObject())->AddComponent<RectTransform>();
    panel->anchorMin = {0.25f, 0};
    panel->anchorMax = {0.75f, 1};
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-10, -20});
    auto row = world.Create("Row", panel->sceneObject())->AddComponent<RectTransform>();
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    row->sizeDelta = {0, 50};
    auto hidden = world.Create("Hidden", panel->sceneObject())->AddComponent<RectTransform>();
    hidden->sceneObject().SetActive(false);

    const auto elements = CanvasLayout::Collect({1920, 1080});
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].screen, (Rect{495, 30, 930, 1020}));
    EXPECT_EQ(elements[2].screen, (Rect{495, 975, 930, 75}));  // the top 50 units
    // The same as the element's own rectangle, times the scale.
    EXPECT_FLOAT_EQ(elements[1].screen.width, panel->rect().width * 1.5f);
}

TEST(CanvasLayout, APressGoesToTheControlOfWhatItLandsOnAndPanelsShieldWhatIsBehind) {
    TestWorld world;
    auto canvas = Canvas(world);
    auto buy = Control<Button>(world, "Buy", canvas, {100, 100}, {200, 100});
    // Its label lies over it and lets presses through; a second label is made a target.
    auto label = Control<Text>(world, "Label", canvas, {100, 100}, {200, 100});
    auto badge = Control<Text>(world, "Badge", canvas, {250, 150}, {50, 50});
    badge->raycastTarget = true;
    // A panel over the right half of the button, and an image inside the button's object.
    auto panel = Control<Image>(world, "Panel", canvas, {250, 0}, {400, 120});
    auto icon = Element(world, "Icon", buy->sceneObject().GetComponent<RectTransform>(), {10, 10},
                        {30, 30});
    icon->sceneObject().AddComponent<Image>();

    const auto elements = CanvasLayout::Collect({1280, 720});
    struct Case {
        Vector2 at;
        Selectable* control;
        const char* what;
    } cases[] = {
        {{150, 150}, buy.get(), "through its label"},
        {{115, 115}, buy.get(), "its own icon"},
        {{270, 110}, nullptr, "the panel over it"},
        {{270, 170}, nullptr, "the badge made a target"},
        {{700, 700}, nullptr, "nothing there"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasLayout::ControlAt(elements, c.at), c.control) << c.what;

    panel->raycastTarget = false;  // a picture only
    EXPECT_EQ(CanvasLayout::ControlAt(elements, {270, 110}), buy.get());
    label->raycastTarget = true;  // a label that is not part of the button blocks it
    EXPECT_EQ(CanvasLayout::ControlAt(elements, {150, 150}), nullptr);
}
