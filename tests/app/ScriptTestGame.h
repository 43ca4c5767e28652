#pragma once
// A small game for the script runner: a menu scene (build index 0) with one control of
// each kind, whose events are written down as they come, and a sign in two materials
// (placed a little off its parent's middle), and a level scene (1) that the menu's Play
// button loads: a countdown that opens its gate when the time is up, a car copied from a
// template (so named "Car(Clone)", tagged "Player") that drives off at 10 m/s, and robots,
// one of them switched off. Scripts run against it with their output kept; a script's
// restart starts the test world's engine again.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptRunner.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePath.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/profile/ProfileTestWorld.h"

// Counts down in game time; opens the gate when the time is up.
class Countdown : public engine::Behaviour {
public:
    float TimeLeft = 2;
    engine::Ref<engine::SceneObject> gate;
    void Update() override {
        TimeLeft = std::max(0.0f, TimeLeft - engine::Time::deltaTime);
        if (TimeLeft == 0 && !gate->activeSelf()) gate->SetActive(true);
    }
    static void DescribeProbes(engine::ProbeList<Countdown>& probes) {
        probes.Field("TimeLeft", &Countdown::TimeLeft);
        probes.Field("state", [](const Countdown& c) { return c.TimeLeft > 0 ? "ticking" : "up"; });
    }
};

// Sets its body going along z at 10 m/s (36 km/h) when it starts.
class Launcher : public engine::Behaviour {
public:
    void Start() override { GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10}); }
};

class ScriptTestGame {
public:
    std::vector<std::string> events;  // first: the game's last events come as it goes
    std::ostringstream out, err;
    ProfileTestWorld game;  // a fresh data folder, and the engine on a manual clock
    ScriptRunner runner{game.world.engine(), game.world.clock(), out, err};

    ScriptTestGame() {
        StartGame();
        runner.restart = [this]() -> engine::Engine& {
            game.world.Restart();
            StartGame();
            return game.world.engine();
        };
    }

    // Plays `script`, with "test.script" as its name.
    int Run(std::string_view script) {
        out.str("");
        err.str("");
        std::istringstream in{std::string(script)};
        return runner.Run(in, "test.script");
    }

private:
    void StartGame() {
        engine::SceneManager::Register(0, "Menu", [this](engine::Scene&) { BuildMenu(); });
        engine::SceneManager::Register(1, "Level", [](engine::Scene&) { BuildLevel(); });
        game.world.engine().LoadSceneNow(0);
    }

    engine::Ref<engine::SceneObject> Add(const char* name,
                                         const engine::Ref<engine::SceneObject>& parent) {
        return engine::CreateObject(name, parent->transform());
    }
    void Note(std::string event) { events.push_back(std::move(event)); }

    static void BuildLevel() {
        auto level = engine::CreateObject("Level");
        engine::CreateObject("Finish", level->transform())->AddComponent<engine::Text>()->text =
            "Finish!";
        auto gate = engine::CreateObject("Gate", level->transform());
        gate->SetActive(false);
        level->AddComponent<Countdown>()->gate = gate;

        auto car = engine::CreateTemplate("Car");
        car->tag = "Player";
        car->transform().SetPosition({10, 0, 0});
        auto body = car->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        car->AddComponent<Launcher>();
        engine::CreateTemplate("Body", &car->transform())->transform().SetLocalPosition({0, 1, 0});
        engine::Instantiate(car);

        for (int i = 0; i < 4; ++i)
            engine::CreateObject("Robot")->tag = "Robot";
        engine::ScenePath::Find("Robot")->SetActive(false);  // the first of them
    }

    void BuildMenu() {
        auto canvas = engine::CreateObject("Canvas");
        auto money = Add("Money", canvas)->AddComponent<engine::Text>();
        money->text = "1000";

        auto buy = Add("Buy", canvas)->AddComponent<engine::Button>();
        buy->onClick.AddSceneListener([this, money] {
            Note("Buy");
            money->text = "900";
        });
        // A second child of the same name, later in sibling order.
        Add("Buy", canvas)->AddComponent<engine::Button>()->onClick.AddSceneListener([this] {
            Note("second Buy");
        });
        auto soldOut = Add("Sold Out", canvas)->AddComponent<engine::Button>();
        soldOut->interactable = false;
        soldOut->onClick.AddSceneListener([this] { Note("Sold Out"); });
        auto off = Add("Switched Off", canvas)->AddComponent<engine::Button>();
        off->SetEnabled(false);
        off->onClick.AddSceneListener([this] { Note("Switched Off"); });

        auto panel = Add("Panel", canvas);
        Add("Close", panel)->AddComponent<engine::Button>()->onClick.AddSceneListener([this] {
            Note("Close");
        });
        panel->SetActive(false);

        auto volume = Add("Volume", canvas)->AddComponent<engine::Slider>();
        volume->SetMaxValue(10);
        volume->onValueChanged.AddSceneListener(
            [this](float v) { Note("Volume " + std::to_string(v)); });
        auto sound = Add("Sound", canvas)->AddComponent<engine::Toggle>();
        sound->onValueChanged.AddSceneListener(
            [this](bool on) { Note(on ? "Sound on" : "Sound off"); });
        auto name = Add("Player Name", canvas)->AddComponent<engine::InputField>();
        name->SetCharacterLimit(8);
        name->onValueChanged.AddSceneListener([this](std::string t) { Note("Name " + t); });
        name->onEndEdit.AddSceneListener([this](std::string t) { Note("Name done " + t); });
        auto picker = Add("Paint", canvas)->AddComponent<engine::ColorPicker>();
        picker->onColorChanged.AddSceneListener([this](engine::Color c) {
            std::ostringstream s;
            s << "Paint " << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a;
            Note(s.str());
        });
        auto gas = Add("Gas", canvas)->AddComponent<engine::HoldButton>();
        gas->onPress.AddSceneListener([this] { Note("Gas down"); });
        gas->onRelease.AddSceneListener([this] { Note("Gas up"); });

        Add("Play", canvas)->AddComponent<engine::Button>()->onClick.AddSceneListener([] {
            engine::SceneManager::LoadScene(1);
        });
        Add("Broken", canvas)->AddComponent<engine::Button>()->onClick.AddSceneListener([] {
            throw std::out_of_range("no car 12");
        });

        auto paint = std::make_shared<engine::Material>("Sign paint");
        paint->SetColor({1, 0.5f, 0, 1});
        paint->SetFloat("_Glossiness", 0.7f);
        auto sign = Add("Sign", canvas);
        sign->transform().SetLocalPosition({0.5f, -0.04f, 2});
        sign->AddComponent<engine::MeshRenderer>()->sharedMaterials = {paint, nullptr};
    }
};
