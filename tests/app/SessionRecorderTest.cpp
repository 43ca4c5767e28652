// A recorded session is a script that plays to the same end: the frames between events,
// presses by control path, keys and axes, written as a script or a player made them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/SessionRecorder.h"
#include "content/BuildIndex.h"
#include "platform/core/Objects.h"
#include "platform/core/ScenePath.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "profile/PlayerDataJson.h"
#include "tests/app/ScreenTestMenu.h"
#include "tests/content/SceneTestGame.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A menu whose session is recorded into a folder of its own.
struct RecordedMenu {
    StorageTestFolder folder;
    std::optional<SessionRecorder> recorder;  // outlives the menu's engine
    ScreenTestMenu menu;

    RecordedMenu() {
        recorder.emplace(folder / "session.script", "a test session");
        recorder->Attach(menu.game.world.engine());
        menu.runner.recorder = &*recorder;
    }
};

template <class T>
engine::Ref<T> At(const char* path) {
    return engine::ScenePath::Find(path)->GetComponent<T>();
}

}  // namespace

TEST(SessionRecorder, WritesWhatAScriptDidAsTheScriptThatDoesItAgain) {
    struct Case {
        const char* name;
        const char* script;
        const char* recorded;
    };
    const Case cases[] = {
        {"a key held for three frames", "key W down\nframes 3\nkey W up\nframes 2\n",
         "key W down\nframes 3\nkey W up\nframes 2\n"},
        {"a key pressed and let go between two frames",
         "frames 2\nkey Space down\nkey Space up\nframes 1\n",
         "frames 2\nkey Space down\nkey Space up\nframes 1\n"},
        {"an axis is written when it changes",
         "axis Horizontal 0.5\nframes 2\naxis Horizontal 0.5\nframes 1\n"
         "axis Horizontal -1\naxis Mouse X 0.25\nframes 1\n",
         "axis Horizontal 0.5\nframes 3\naxis Horizontal -1\naxis Mouse X 0.25\nframes 1\n"},
        {"a tap releases in the frame it released in", "frames 3\ntap Canvas/Buy\nframes 1\n",
         "frames 3\ntap Canvas/Buy\nframes 1\n"},
        {"a tap on a toggle", "tap Canvas/Sound\n", "tap Canvas/Sound\n"},
        {"a tap on a hold control holds it for a frame", "tap Canvas/Gas\n",
         "hold Canvas/Gas down\nframes 1\nhold Canvas/Gas up\nframes 1\n"},
        {"what acts without the input stands as written",
         "click Canvas/Buy\nframes 2\nhold Canvas/Gas down\nframes 1\nhold Canvas/Gas up\n"
         "slider Canvas/Volume 4\ntype \"Canvas/Player Name\" Ann\n",
         "click Canvas/Buy\nframes 2\nhold Canvas/Gas down\nframes 1\nhold Canvas/Gas up\n"
         "slider Canvas/Volume 4\ntype \"Canvas/Player Name\" Ann\n"},
        {"a seed is written where the script seeded", "frames 1\nseed 7\nframes 2\n",
         "frames 1\nseed 7\nframes 2\n"},
        {"expectations and printing are not the player's doing",
         "expect Canvas/Buy active\ntree Canvas/Buy\nframes 1\n", "frames 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        std::vector<std::string> events;
        {
            RecordedMenu recorded;
            ASSERT_EQ(recorded.menu.Run(c.script), ScriptRunner::kPassed)
                << recorded.menu.err.str();
            body = recorded.recorder->Body();
            events = recorded.menu.events;
        }
        EXPECT_EQ(body, c.recorded);

        // Played back, it does to a menu what the script did.
        ScreenTestMenu replay;
        ASSERT_EQ(replay.Run(body), ScriptRunner::kPassed) << replay.err.str();
        EXPECT_EQ(replay.events, events);
    }
}

// A kart's own panel with a horn, tagged as the player's, beside the menu: the kart as
// built ("Kart"), or a copy of it made in the run ("<name>(Clone)"), with or without the
// original still on the road.
struct Kart {
    enum Made { AsBuilt, Copied, CopiedBesideTheOriginal };
    static void Build(engine::TestWorld& world, std::vector<std::string>& events, Made made,
                      const std::string& name = "Kart") {
        auto panel = ui_test::Canvas(world);
        panel->sceneObject().name = name;
        panel->sceneObject().tag = "Player";
        ui_test::Control<engine::Button>(world, "Horn", panel, {1100, 600}, {100, 100});
        engine::Ref<engine::SceneObject> kart(panel->sceneObject());
        if (made != AsBuilt) {
            const engine::Ref<engine::SceneObject> original = kart;
            kart = engine::Instantiate(original);
            if (made == Copied) engine::Destroy(original);
        }
        kart->transform()
            .Find("Horn")
            ->sceneObject()
            .GetComponent<engine::Button>()
            ->onClick.AddListener([&events] { events.push_back("Horn"); });
        world.Frame();
    }
};

TEST(SessionRecorder, APressUnderACopyMadeInTheRunIsWrittenFromItsTag) {
    struct Case {
        const char* name;
        Kart::Made made;
        const char* script;
        const char* recorded;
    };
    const Case cases[] = {
        {"under a copy", Kart::Copied, "tap Kart(Clone)/Horn\n", "frames 1\ntap #Player/Horn\n"},
        {"under a copy the tag does not find", Kart::CopiedBesideTheOriginal,
         "tap Kart(Clone)/Horn\n", "frames 1\ntap Kart(Clone)/Horn\n"},
        {"under the object as built", Kart::AsBuilt, "tap Kart/Horn\n",
         "frames 1\ntap Kart/Horn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        {
            RecordedMenu recorded;
            Kart::Build(recorded.menu.game.world, recorded.menu.events, c.made);
            ASSERT_EQ(recorded.menu.Run(c.script), ScriptRunner::kPassed)
                << recorded.menu.err.str();
            EXPECT_EQ(recorded.menu.events, std::vector<std::string>{"Horn"});
            body = recorded.recorder->Body();
        }
        EXPECT_EQ(body, c.recorded);
    }
    // A replay whose run copied another kart presses that kart's horn.
    ScreenTestMenu replay;
    Kart::Build(replay.game.world, replay.events, Kart::Copied, "Van");
    ASSERT_EQ(replay.Run("tap #Player/Horn\n"), ScriptRunner::kPassed) << replay.err.str();
    EXPECT_EQ(replay.events, std::vector<std::string>{"Horn"});
}

TEST(SessionRecorder, ASeededRunNamesItsSeedInTheReplayCommand) {
    StorageTestFolder folder;
    for (const bool seeded : {false, true}) {
        SessionRecorder recorder(folder / "seeded.script", "a seeded run");
        if (seeded) recorder.Seeded(4294967295u);
        const std::string text = recorder.Text();
        EXPECT_EQ(text.find("--data-dir <that folder> --seed 4294967295 --script seeded.script") !=
                      std::string::npos,
                  seeded)
            << text;
        EXPECT_EQ(text.find("started from seed 4294967295 (--seed)") != std::string::npos, seeded)
            << text;
        recorder.Save();
    }
}

TEST(SessionRecorder, WritesWhatAPlayersFingerAndTypingDidAsTheValuesTheyLeft) {
    std::string body;
    {
        RecordedMenu recorded;
        engine::TestWorld& world = recorded.menu.game.world;
        auto fingers = std::make_shared<engine::ScriptedInput>();  // the window's, as it were
        world.engine().Service<engine::InputService>().SetSource(fingers);
        world.Frame();
        fingers->BeginTouch(0, {310, 50});  // the volume slider, dragged to three quarters
        world.Frame();
        fingers->MoveTouch(0, {600, 50});
        world.Frame();
        fingers->EndTouch(0);
        world.Frame();
        fingers->BeginTouch(1, {850, 50});  // the name field: pressed, then typed into
        world.Frame();
        fingers->EndTouch(1);
        world.Frame();
        fingers->TypeText("Ann Lee\n");
        world.Frames(3);

        body = recorded.recorder->Body();
    }
    EXPECT_EQ(body,
              "frames 3\nslider Canvas/Volume 7.5\nframes 3\n"
              "type \"Canvas/Player Name\" Ann Lee\nframes 3\n");
    ScreenTestMenu replay;
    ASSERT_EQ(replay.Run(body), ScriptRunner::kPassed) << replay.err.str();
    EXPECT_EQ(At<engine::Slider>("Canvas/Volume")->value(), 7.5f);
    EXPECT_EQ(At<engine::InputField>("Canvas/Player Name")->text(), "Ann Lee");
    EXPECT_EQ(replay.events.back(), "Name Ann Lee");
}

TEST(SessionRecorder, ASessionInTheGarageAndOnTheTestGroundReplaysToTheSameEnd) {
    // From a first start, and from a data folder of a player who has played: the recording
    // keeps that folder beside it, and the replay starts from a copy of it.
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "a played profile" : "a first start");
        StorageTestFolder kept;
        const auto file = kept / "drive.script";
        struct End {
            std::string profile;
            int scene;
            engine::Vector3 car;
        };
        const auto end = [] {
            return End{PlayerDataJson::ToJson(SaveManager::instance->ToRecord()).dump(),
                       engine::SceneManager::GetActiveScene().buildIndex,
                       engine::ScenePath::Find("Orvane(Clone)")->transform().position()};
        };

        End recorded;
        {
            std::optional<SessionRecorder> recorder;
            SceneTestGame game;
            if (played)
                std::filesystem::copy_file(CRUMPLE_TESTDATA_DIR "/playerInfo-played.dat",
                                           game.saveFile());
            recorder.emplace(file, "a test drive");
            std::ostringstream out, err;
            ScriptRunner runner(game.world.engine(), game.world.clock(), out, err);
            runner.recorder = &*recorder;
            recorder->Attach(game.world.engine());
            game.world.engine().LoadSceneNow(content::BuildIndex::Garage);
            std::istringstream session(
                "frames 1\n"
                "tap Canvas/Garage/AddMoney\n"
                "tap Canvas/Garage/Next\n"
                "frames 1\n"
                "tap Canvas/Garage/Actions/Buy\n"
                "tap Canvas/Garage/Actions/Select\n"
                "tap Canvas/Garage/Actions/Play\n"
                "tap Canvas/Levels/Drive\n"
                "frames 2\n"
                "hold Canvas/Drive/Gas down\n"
                "seconds 1\n"
                "key D down\n"
                "frames 20\n"
                "key D up\n"
                "hold Canvas/Drive/Left down\n"
                "frames 15\n"
                "hold Canvas/Drive/Left up\n"
                "hold Canvas/Drive/Gas up\n"
                "key Space down\n"
                "frames 30\n"
                "key Space up\n"
                "frames 5\n");
            ASSERT_EQ(runner.Run(session, "session"), ScriptRunner::kPassed) << err.str();
            recorded = end();
            std::string error;
            ASSERT_TRUE(recorder->Save(&error)) << error;
        }
        const std::string script = Read(file);
        EXPECT_NE(script.find("# Recorded by crumple --record"), std::string::npos) << script;
        EXPECT_NE(script.find(played ? "drive.script.start" : "a fresh, empty data folder"),
                  std::string::npos)
            << script;
        EXPECT_EQ(std::filesystem::exists(SessionRecorder::StartFolder(file)), played);

        SceneTestGame game;
        if (played)
            std::filesystem::copy(SessionRecorder::StartFolder(file), game.folder.path(),
                                  std::filesystem::copy_options::recursive);
        std::ostringstream out, err;
        ScriptRunner runner(game.world.engine(), game.world.clock(), out, err);
        game.world.engine().LoadSceneNow(content::BuildIndex::Garage);
        ASSERT_EQ(runner.RunFile(file.string()), ScriptRunner::kPassed) << err.str() << script;
        const End replayed = end();
        EXPECT_EQ(replayed.profile, recorded.profile);
        EXPECT_EQ(replayed.scene, content::BuildIndex::LevelHost);
        EXPECT_EQ(replayed.scene, recorded.scene);
        // The same frames on the same clock: the car ends where it ended, to a hair.
        EXPECT_LT(glm::distance(replayed.car, recorded.car), 1e-3f)
            << replayed.car.x << ' ' << replayed.car.z << " against " << recorded.car.x << ' '
            << recorded.car.z;
    }
}
