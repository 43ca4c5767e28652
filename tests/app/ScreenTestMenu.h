#pragma once
// A menu laid out on a 1280 x 720 canvas for scripts that press controls as a finger
// would, with what its controls did written down: a button, a hold control, a toggle, a
// slider (0 to 10) and a name field side by side; a button under a shade and one under
// another button; a button with an icon over all of it; one off the screen, one not laid
// out and one that cannot be pressed. A fresh data folder, and the script runner on the
// engine.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/profile/ProfileTestWorld.h"

class ScreenTestMenu {
public:
    std::vector<std::string> events;
    std::ostringstream out, err;
    ProfileTestWorld game;
    ScriptRunner runner{game.world.engine(), game.world.clock(), out, err};

    ScreenTestMenu() { Build(); }

    int Run(std::string_view script) {
        out.str("");
        err.str("");
        std::istringstream in{std::string(script)};
        return runner.Run(in, "test.script");
    }

private:
    template <class T>
    engine::Ref<T> Add(const std::string& name, engine::Vector2 corner,
                       engine::Vector2 size = {100, 100}) {
        return ui_test::Control<T>(game.world, name, canvas_, corner, size);
    }
    engine::Ref<engine::Button> Button(const std::string& name, engine::Vector2 corner) {
        auto button = Add<engine::Button>(name, corner);
        button->onClick.AddListener([this, name] { events.push_back(name); });
        return button;
    }

    void Build() {
        canvas_ = ui_test::Canvas(game.world);
        Button("Buy", {0, 0});
        auto gas = Add<engine::HoldButton>("Gas", {100, 0});
        gas->onPress.AddListener([this] { events.push_back("Gas down"); });
        gas->onRelease.AddListener([this] { events.push_back("Gas up"); });
        Add<engine::Toggle>("Sound", {200, 0})->onValueChanged.AddListener([this](bool on) {
            events.push_back(on ? "Sound on" : "Sound off");
        });
        auto volume = Add<engine::Slider>("Volume", {300, 0}, {400, 100});
        volume->SetMaxValue(10);
        volume->onValueChanged.AddListener(
            [this](float v) { events.push_back("Volume " + std::to_string(v)); });
        auto name = Add<engine::InputField>("Player Name", {700, 0}, {300, 100});
        name->onEndEdit.AddListener([this](std::string t) { events.push_back("Name " + t); });

        Button("Under", {0, 200});
        Add<engine::Image>("Shade", {0, 200}, {200, 100});  // later: on top
        Button("Beneath", {300, 200});
        Button("Top", {300, 200});
        const auto framed = Button("Framed", {500, 200});
        const auto frame = framed->sceneObject().GetComponent<engine::RectTransform>();
        ui_test::Element(game.world, "Icon", frame, {0, 0}, {100, 100})
            ->sceneObject()
            .AddComponent<engine::Image>();

        Button("Away", {1400, 0});
        game.world.Create("Bare", canvas_->sceneObject())->AddComponent<engine::Button>();
        Add<engine::Button>("Sold Out", {0, 400})->interactable = false;
    }

    engine::Ref<engine::RectTransform> canvas_;
};
