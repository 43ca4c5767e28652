#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"
#include "platform/ui/ColorPicker.h"

using namespace engine;

namespace {

struct PickerWorld {
    TestWorld world;
    Ref<ColorPicker> picker = world.Create("Picker")->AddComponent<ColorPicker>();
    std::vector<Color> raised;
    PickerWorld() {
        picker->onColorChanged.AddListener([this](Color c) { raised.push_back(c); });
    }
    // A point of a part, in fractions of that part (y from the bottom).
    Vector2 In(const Rect& part, float x, float y) const {
        return {part.x + part.width * x, part.y + part.height * y};
    }
};

void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

}  // namespace

TEST(ColorPicker, PressesAndDragsInTheSquareAndTheHueStripPickTheColour) {
    PickerWorld w;
    auto& p = *w.picker;
    const Rect square = p.SquareRect(), hue = p.HueRect();
    EXPECT_EQ(p.PartAt(w.In(square, 0.5f, 0.5f)), ColorPicker::Part::Square);
    EXPECT_EQ(p.PartAt(w.In(hue, 0.5f, 0.5f)), ColorPicker::Part::Hue);
    EXPECT_EQ(p.PartAt({square.xMax() + ColorPicker::kGap / 2, 0.5f}), ColorPicker::Part::None);

    p.OnPointerDown(w.In(square, 1, 1));  // full saturation and value at hue 0
    ExpectColor(p.color(), Color::red(), "top right of the square");
    p.OnPointerDrag(w.In(square, 0.5f, 0.5f));
    ExpectColor(p.color(), {0.5f, 0.25f, 0.25f, 1}, "the middle");
    p.OnPointerDrag({3, -2});  // far outside: held to the square's lower right
    ExpectColor(p.color(), Color::black(), "dragged out");
    p.OnPointerUp({3, -2}, false);

    p.OnPointerDown(w.In(square, 1, 1));
    p.OnPointerUp(w.In(square, 1, 1), true);
    p.OnPointerDown(w.In(hue, 0.5f, 1.0f / 3));  // a third up the strip: green
    ExpectColor(p.color(), Color::green(), "hue a third up");
    p.OnPointerDrag({-5, 2.0f / 3});  // the drag stays with the strip, wherever it goes
    ExpectColor(p.color(), Color::blue(), "hue two thirds up");
    p.OnPointerUp({-5, 2.0f / 3}, false);

    ASSERT_EQ(w.raised.size(), 6u);
    ExpectColor(w.raised.back(), Color::blue(), "the last event");
}

TEST(ColorPicker, RaisesOnlyWhenTheColourChangesAndKeepsTheHueThroughGreys) {
    PickerWorld w;
    auto& p = *w.picker;
    const Rect square = p.SquareRect(), hue = p.HueRect();
    p.SetColor({0, 0.5f, 1, 1});  // azure: hue 7/12
    EXPECT_NEAR(p.hue(), 7.0f / 12, 1e-5f);
    w.raised.clear();

    p.OnPointerDown(w.In(square, 0, 0.8f));  // no saturation: a grey
    ExpectColor(p.color(), {0.8f, 0.8f, 0.8f, 1}, "grey");
    p.OnPointerDrag(w.In(square, 0, 0.8f));  // the same spot again
    p.OnPointerUp(w.In(square, 0, 0.8f), true);
    p.OnPointerDown(w.In(hue, 0.5f, 0.1f));  // a hue change leaves a grey grey
    p.OnPointerUp(w.In(hue, 0.5f, 0.1f), true);
    EXPECT_EQ(w.raised.size(), 1u);
    p.OnPointerDown(w.In(hue, 0.5f, 7.0f / 12));  // back to azure's hue
    p.OnPointerUp(w.In(hue, 0.5f, 7.0f / 12), true);
    p.OnPointerDown(w.In(square, 1, 1));  // and out of the grey again: the hue is kept
    ExpectColor(p.color(), {0, 0.5f, 1, 1}, "out of the grey");

    p.interactable = false;
    p.OnPointerDown(w.In(square, 0, 0));
    ExpectColor(p.color(), {0, 0.5f, 1, 1}, "not interactable");
}

TEST(ColorPicker, TheAlphaStripIsThereOnlyWhenAPanelAsksForIt) {
    PickerWorld w;
    auto& p = *w.picker;
    EXPECT_EQ(p.AlphaRect().width, 0.0f);
    const Vector2 farRight{0.99f, 0.5f};
    EXPECT_EQ(p.PartAt(farRight), ColorPicker::Part::Hue);

    p.showAlpha = true;
    EXPECT_EQ(p.PartAt(farRight), ColorPicker::Part::Alpha);
    EXPECT_LT(p.HueRect().xMax(), p.AlphaRect().x);
    p.OnPointerDown({0.99f, 0.25f});
    ExpectColor(p.color(), {1, 1, 1, 0.25f}, "alpha a quarter up");
    p.OnPointerUp({0.99f, 0.25f}, true);
    ASSERT_EQ(w.raised.size(), 1u);
}
