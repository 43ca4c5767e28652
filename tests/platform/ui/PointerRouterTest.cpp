#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace ui_test;

namespace {

// Fingers on a 1280 x 720 screen reach the UI through the input's touches, as the
// window's do.
struct Fingers {
    TestWorld world;
    PointerRouter& router = world.engine().AddService<PointerRouter>();
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Ref<RectTransform> canvas = Canvas(world);

    Fingers() { Input::SetSource(input); }
    void Down(int finger, Vector2 at) {
        input->BeginTouch(finger, at);
        world.Frame();
    }
    void Drag(int finger, Vector2 at) {
        input->MoveTouch(finger, at);
        world.Frame();
    }
    void Up(int finger) {
        input->EndTouch(finger);
        world.Frame();
    }
    void Tap(Vector2 at) {
        Down(0, at);
        Up(0);
    }
};

}  // namespace

TEST(PointerRouter, AButtonClicksWhenPressedAndReleasedOverIt) {
    Fingers f;
    auto buy = Control<Button>(f.world, "Buy", f.canvas, {100, 100}, {200, 100});
    int clicks = 0;
    buy->onClick.AddListener([&] { ++clicks; });

    f.Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    f.Down(0, {150, 150});
    EXPECT_EQ(f.router.pressed(0), buy.get());
    f.Drag(0, {600, 600});  // slid off before letting go
    f.Up(0);
    EXPECT_EQ(clicks, 1);

    f.Down(0, {600, 600});  // pressed beside it and slid on: the press was nobody's
    f.Drag(0, {150, 150});
    f.Up(0);
    EXPECT_EQ(clicks, 1);

    f.Down(0, {150, 150});
    f.input->CancelTouch(0);  // the system took the finger away
    f.world.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.router.pressed(0), nullptr);

    buy->interactable = false;
    f.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerRouter, APressLandsOnTheTopmostControlAndItKeepsThePointer) {
    Fingers f;
    auto under = Control<Button>(f.world, "Under", f.canvas, {100, 100}, {400, 100});
    auto over = Control<Slider>(f.world, "Over", f.canvas, {200, 100}, {200, 100});
    int underClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });

    f.Down(0, {250, 150});  // a quarter along the slider
    EXPECT_FLOAT_EQ(over->value(), 0.25f);
    f.Drag(0, {450, 130});  // over the button now, and past the slider's end
    EXPECT_FLOAT_EQ(over->value(), 1.0f);
    f.Drag(0, {100, 130});
    EXPECT_FLOAT_EQ(over->value(), 0.0f);
    f.Up(0);
    EXPECT_EQ(underClicks, 0);

    f.Tap({150, 150});  // where only the button is
    EXPECT_EQ(underClicks, 1);
}

TEST(PointerRouter, TwoFingersHoldTwoPedalsAndAControlTurnedOffUnderAFingerLetsGo) {
    Fingers f;
    auto gas = Control<HoldButton>(f.world, "Gas", f.canvas, {1100, 50}, {120, 200});
    auto left = Control<HoldButton>(f.world, "Left", f.canvas, {50, 50}, {120, 200});
    auto buy = Control<Button>(f.world, "Buy", f.canvas, {500, 300}, {200, 100});
    int clicks = 0;
    buy->onClick.AddListener([&] { ++clicks; });

    f.Down(0, {1150, 100});
    f.Down(1, {100, 100});
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(left->held());
    f.Up(1);
    EXPECT_TRUE(gas->held());
    EXPECT_FALSE(left->held());
    f.Up(0);
    EXPECT_FALSE(gas->held());

    f.Down(0, {600, 350});
    buy->sceneObject().SetActive(false);  // the panel closes under the finger
    f.world.Frame();
    buy->sceneObject().SetActive(true);
    f.Up(0);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerRouter, TypedTextGoesToTheInputFieldPressedLastUntilTheEditEnds) {
    Fingers f;
    auto region = Control<InputField>(f.world, "Region", f.canvas, {100, 100}, {300, 80});
    auto other = Control<InputField>(f.world, "Other", f.canvas, {100, 300}, {300, 80});
    region->SetCharacterLimit(3);
    std::vector<std::string> ended;
    region->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

    f.input->TypeText("7");  // nothing has the focus yet
    f.world.Frame();
    EXPECT_EQ(region->text(), "");

    f.Tap({150, 150});
    EXPECT_EQ(f.router.focused(), region.get());
    f.input->TypeText("Ж977");  // cut to three characters
    f.world.Frame();
    EXPECT_EQ(region->text(), "Ж97");
    f.input->TypeText("\b\b");  // backspaces take whole characters
    f.world.Frame();
    EXPECT_EQ(region->text(), "Ж");
    f.input->TypeText("1\n2");  // Enter ends the edit; what follows goes nowhere
    f.world.Frame();
    EXPECT_EQ(region->text(), "Ж1");
    EXPECT_EQ(f.router.focused(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"Ж1"});

    f.Tap({150, 150});
    f.Tap({150, 330});  // pressing another field ends this edit and starts that one
    EXPECT_EQ(ended, (std::vector<std::string>{"Ж1", "Ж1"}));
    f.input->TypeText("ok");
    f.world.Frame();
    EXPECT_EQ(other->text(), "ok");
    EXPECT_EQ(region->text(), "Ж1");
}
