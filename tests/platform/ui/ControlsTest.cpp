/*
 * Checks the UI controls directly, calling their setters and pointer handlers without routing real
 * input through a canvas. Each test builds its own world, adds a control, and records what its
 * events carry in a vector or counter. Comparing that record with the expected sequence checks
 * both that an event came when the state changed and that none came when it did not. The setters
 * ending in WithoutNotify move a value between steps without adding to the record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace engine;

namespace {

// A slider on a live object, with every value its event carried.
struct SliderWorld {
    // The world has to be declared first, because the slider's initializer creates its object in
    // it.
    TestWorld world;
    Ref<Slider> slider = world.Create("Slider")->AddComponent<Slider>();
    std::vector<float> raised;
    SliderWorld() {
        // The listener holds this, so the struct must stay where it was built while the slider can
        // still raise events.
        slider->onValueChanged.AddListener([this](float v) { raised.push_back(v); });
    }
};

}  // namespace

TEST(Slider, ClampsIntoItsRangeAndRaisesOnlyOnAChange) {
    SliderWorld w;  // range 0..1, value 0
    // The rows run in order on one slider, so each starts from the value the last one left: 100
    // clamps to 1 and raises, then 7 clamps to the same 1 and stays silent.
    struct Case {
        float set;
        float value;
        bool raises;
    } cases[] = {
        {0.5f, 0.5f, true}, {0.5f, 0.5f, false},  // the same value again
        {100, 1, true},     {7, 1, false},        // clamped onto the value it has
        {-3, 0, true},      {std::nanf(""), 0, false},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so the check below sees only the event of this one call.
        w.raised.clear();
        w.slider->SetValue(c.set);
        EXPECT_EQ(w.slider->value(), c.value) << c.set;
        EXPECT_EQ(w.raised, c.raises ? std::vector<float>{c.value} : std::vector<float>{}) << c.set;
    }
}

TEST(Slider, SetValueWithoutNotifyMovesTheValueSilently) {
    SliderWorld w;
    w.slider->SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(w.slider->value(), 0.3f);
    w.slider->SetValueWithoutNotify(5);
    EXPECT_EQ(w.slider->value(), 1.0f);
    EXPECT_TRUE(w.raised.empty());
    // The silent call above clamped 5 to 1, so setting 1 is no change, even though no listener
    // ever heard of that 1.
    w.slider->SetValue(1);  // already there: still nothing
    EXPECT_TRUE(w.raised.empty());
}

TEST(Slider, ANewRangeOrWholeNumbersMoveTheValueAndTellTheListeners) {
    SliderWorld w;
    w.slider->SetMaxValue(100);
    w.slider->SetValue(80.6f);
    w.raised.clear();
    // The value was 80.6, so lowering the maximum to 50 moves it and raises 50.
    w.slider->SetMaxValue(50);  // re-clamped
    EXPECT_EQ(w.slider->value(), 50.0f);
    w.slider->SetMinValue(10);  // still inside: no change, no event
    w.slider->SetMaxValue(42.5f);
    // The value stands at 42.5 after the new maximum, and rounding to the even neighbour gives 42.
    // By the same rule 17.5 below becomes 18.
    w.slider->SetWholeNumbers(true);  // halves go to the even neighbour
    EXPECT_EQ(w.slider->value(), 42.0f);
    w.slider->SetValue(17.5f);
    EXPECT_EQ(w.slider->value(), 18.0f);
    EXPECT_EQ(w.raised, (std::vector<float>{50, 42.5f, 42, 18}));
    // The value's distance from the minimum over the length of the range: (18 - 10) / (42.5 - 10).
    EXPECT_FLOAT_EQ(w.slider->normalizedValue(), 8.0f / 32.5f);

    // The ends are now 60 and 42.5. The value 18 lies below both, and 42 would fall outside, so
    // the whole number has to be 43.
    w.slider->SetMinValue(60);            // a reversed range still holds the value between its ends
    EXPECT_EQ(w.slider->value(), 43.0f);  // the lowest whole number in 42.5..60
    w.slider->SetValue(100);
    EXPECT_EQ(w.slider->value(), 60.0f);
}

TEST(Slider, RemovingTheRunTimeListenersKeepsTheSceneBoundOnes) {
    SliderWorld w;
    std::vector<float> scene;
    w.slider->onValueChanged.AddSceneListener([&](float v) { scene.push_back(v); });
    w.slider->SetValue(0.25f);
    w.slider->onValueChanged.RemoveAllListeners();
    w.slider->SetValue(0.75f);
    EXPECT_EQ(w.raised, (std::vector<float>{0.25f}));
    EXPECT_EQ(scene, (std::vector<float>{0.25f, 0.75f}));
}

TEST(Button, ClicksOnlyWhenInteractableEnabledAndActive) {
    TestWorld world;
    auto obj = world.Create("Play");
    auto button = obj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_TRUE(button->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    obj->SetActive(false);
    EXPECT_FALSE(button->Click());
    obj->SetActive(true);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST(Controls, ACopyKeepsSceneListenersButNotRunTimeOnes) {
    TestWorld world;
    auto original = world.Create("Buy");
    auto button = original->AddComponent<Button>();
    auto slider = original->AddComponent<Slider>();
    std::vector<std::string> got;
    button->onClick.AddSceneListener([&] { got.push_back("scene click"); });
    button->onClick.AddListener([&] { got.push_back("run-time click"); });
    slider->onValueChanged.AddSceneListener([&](float) { got.push_back("scene value"); });
    slider->onValueChanged.AddListener([&](float) { got.push_back("run-time value"); });
    // Set silently, so that got holds only what the copy raises. The value itself is expected to
    // travel with the copy.
    slider->SetValueWithoutNotify(0.5f);

    auto copy = Instantiate(original);
    EXPECT_FLOAT_EQ(copy->GetComponent<Slider>()->value(), 0.5f);
    copy->GetComponent<Button>()->Click();
    copy->GetComponent<Slider>()->SetValue(1);
    EXPECT_EQ(got, (std::vector<std::string>{"scene click", "scene value"}));
}

TEST(Toggle, RaisesOnlyWhenItsStateChanges) {
    TestWorld world;
    auto toggle = world.Create("Sound")->AddComponent<Toggle>();
    std::vector<bool> raised;
    toggle->onValueChanged.AddListener([&](bool on) { raised.push_back(on); });
    toggle->SetIsOn(true);  // on already
    toggle->SetIsOn(false);
    // Puts the toggle back on without an event, so the next call finds it on already and false
    // stays the only value recorded.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(raised, (std::vector<bool>{false}));
}

TEST(ColorPicker, RaisesTheNewRgbaColourOnlyWhenItChanges) {
    TestWorld world;
    auto picker = world.Create("Picker")->AddComponent<ColorPicker>();
    std::vector<Color> raised;
    picker->onColorChanged.AddListener([&](Color c) { raised.push_back(c); });
    picker->SetColor({1, 1, 1, 1});  // the colour it starts with
    picker->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    picker->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    // Each channel is held to 0..1 and NaN counts as 0, so this arrives as {1, 0, 0, 0.5}.
    picker->SetColor({2, -1, std::nanf(""), 0.5f});
    picker->SetColorWithoutNotify({0, 0, 1, 1});
    EXPECT_EQ(picker->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(raised, (std::vector<Color>{{0.2f, 0.4f, 0.6f, 0.8f}, {1, 0, 0, 0.5f}}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    TestWorld world;
    auto image = world.Create("Bar")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // The first entry names std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type.
    for (auto [set, read] :
         {std::pair{0.35f, 0.35f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {std::nanf(""), 0.0f}}) {
        image->SetFillAmount(set);
        EXPECT_EQ(image->fillAmount(), read) << set;
    }
}

TEST(InputField, KeepsTheTextWithinItsLimitAndItsContentType) {
    TestWorld world;
    auto field = world.Create("Region")->AddComponent<InputField>();
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string t) { changed.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

    field->SetCharacterLimit(3);
    field->SetText("А12Б");  // Cyrillic letters are one character each, not two
    EXPECT_EQ(field->text(), "А12");
    field->SetText("А12");  // unchanged: no event
    field->contentType = InputField::ContentType::IntegerNumber;
    // The letter is dropped and a minus is kept only at the front, which leaves -77, just within
    // the limit of three.
    field->SetText("-7a7-");
    EXPECT_EQ(field->text(), "-77");
    // A lower limit cuts the text already there, and that counts as a change: -7 is raised.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "-7");
    // The silent setter applies the limit too, cutting 177 to 17. Only onEndEdit reports that
    // text, when the edit ends.
    field->SetTextWithoutNotify("177");
    EXPECT_EQ(field->text(), "17");
    field->EndEdit();
    EXPECT_EQ(changed, (std::vector<std::string>{"А12", "-77", "-7"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
}

TEST(Controls, PointerPressesActAsThePlayerExpects) {
    TestWorld world;
    auto panel = world.Create("Panel");
    auto button = world.Create("Button", panel)->AddComponent<Button>();
    auto toggle = world.Create("Toggle", panel)->AddComponent<Toggle>();
    auto slider = world.Create("Slider", panel)->AddComponent<Slider>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    button->OnPointerDown({0.5f, 0.5f});
    EXPECT_EQ(clicks, 0);  // a click happens on release
    // The second argument tells whether the pointer was released over the control.
    button->OnPointerUp({0.5f, 0.5f}, true);
    button->OnPointerUp({1.5f, 0.5f}, false);  // released elsewhere: no click
    EXPECT_EQ(clicks, 1);

    toggle->OnPointerUp({0.5f, 0.5f}, true);
    EXPECT_FALSE(toggle->isOn());
    toggle->interactable = false;
    toggle->OnPointerUp({0.5f, 0.5f}, true);
    EXPECT_FALSE(toggle->isOn());

    slider->SetMaxValue(10);
    // Positions are fractions of the control, so 0.25 across a range of 0..10 gives 2.5. The drag
    // to 1.7 is held to the end, 10.
    slider->OnPointerDown({0.25f, 0.5f});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    slider->OnPointerDrag({1.7f, 0.5f});  // dragged past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST(HoldButton, HoldsUntilReleasedOrTurnedOff) {
    TestWorld world;
    auto object = world.Create("Throttle");
    auto pedal = object->AddComponent<HoldButton>();
    std::vector<std::string> got;
    pedal->onPress.AddListener([&] { got.push_back("press"); });
    pedal->onRelease.AddListener([&] { got.push_back("release"); });

    EXPECT_TRUE(pedal->Press());
    EXPECT_FALSE(pedal->Press());  // already held
    EXPECT_TRUE(pedal->held());
    // Copied while the original is held: the hold belongs to the finger on the original, so the
    // copy starts released.
    auto copy = Instantiate(object)->GetComponent<HoldButton>();
    EXPECT_FALSE(copy->held());
    // Unlike a Button, which ignores a release elsewhere, the hold has to end here, or the pedal
    // would stay down with no finger on it.
    pedal->OnPointerUp({0, 0}, false);  // released anywhere ends the hold
    EXPECT_FALSE(pedal->held());

    pedal->OnPointerDown({0.5f, 0.5f});
    // Switching the object off raises the second release in the list below, so a listener that
    // acted on the press also hears its end.
    object->SetActive(false);  // the panel closes under the finger
    EXPECT_FALSE(pedal->held());
    EXPECT_EQ(got, (std::vector<std::string>{"press", "release", "press", "release"}));

    object->SetActive(true);
    pedal->interactable = false;
    EXPECT_FALSE(pedal->Press());
    // With nothing held there is nothing to let go, so Release reports false.
    EXPECT_FALSE(pedal->Release());
}
