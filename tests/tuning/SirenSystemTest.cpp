/*
 * Drives a car into the level and checks its flashing lights, siren sound and horns, worked by
 * keys or by on-screen buttons. The fixture opens the garage and the level once, and tests that
 * need a clean start drive again. Input goes through whole frames, time is advanced in parts of
 * the flashing interval, and the state of lamps and lights is read back as one short text that the
 * tests compare.
 */
#include "tuning/SirenSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tuning/TuningTestWorld.h"
#include "tuning/DeadFlashLight.h"

using namespace tuning_test;
using engine::KeyCode;

namespace {

constexpr int kCar = 0;

struct SirenSystemTest : ::testing::Test, TuningTestWorld {
    SirenSystemTest() {
        OpenAt(kCar);
        DriveAt(kCar);
    }
    SirenSystem& siren() { return *levelSiren(); }

    // Presses the keys in one frame and releases them all in the next.
    void Release(std::initializer_list<KeyCode> keys) {
        // Keys pressed together are seen in the same frame, which is what lets the tests check
        // which of them wins. The second frame clears them, so the next press of the same key
        // counts as new.
        for (KeyCode k : keys)
            input->PressKey(k);
        world.Frame();
        for (KeyCode k : keys)
            input->ReleaseKey(k);
        world.Frame();
    }
    // What the kit shows: "red", "blue" or "unlit", with the lights of each lamp unit
    // ("red 5/215": near light 5, far light 215), or "?" for anything else.
    std::string Phase() {
        // Colour comes from the kit's materials and the numbers from the lights, so the two can
        // disagree: "blue 0,0/0,0" is a blue lamp with no light cast. Within each pair red comes
        // before blue. A dash marks a light that no longer exists, as opposed to one with range 0.
        const SirenSystem& s = siren();
        auto range = [](const Ref<Light>& l) { return l ? std::to_string(int(l->range)) : "-"; };
        const Color red = Emission(kitAssets[kCar].red), blue = Emission(kitAssets[kCar].blue);
        std::string colour = "?";
        if (red == Color::red() && blue == Color::black()) colour = "red";
        if (blue == Color::blue() && red == Color::black()) colour = "blue";
        if (red == Color::black() && blue == Color::black()) colour = "unlit";
        return colour + " " + range(s.lightRed) + "," + range(s.lightBlue) + "/" +
               range(s.lightRed2) + "," + range(s.lightBlue2);
    }
};

TEST_F(SirenSystemTest, FlashingAlternatesBlueAndRedUntilSwitchedOff) {
    EXPECT_EQ(Phase(), "unlit 0,0/0,0");
    Release({KeyCode::Q});
    const char* phases[] = {"blue 0,5/0,215", "red 5,0/215,0", "blue 0,5/0,215", "red 5,0/215,0"};
    // Half an interval of offset puts each sample in the middle of a phase, at about 0.5, 1.5, 2.5
    // and 3.5 intervals, away from the moments of change.
    world.Advance(kTimeSiren / 2);
    for (const char* phase : phases) {
        EXPECT_EQ(Phase(), phase);
        world.Advance(kTimeSiren);
    }
    Release({KeyCode::Q});
    EXPECT_EQ(Phase(), "unlit 0,0/0,0");
    // A change still pending from before the switch-off would light the lamps again within this
    // time.
    world.Advance(3 * kTimeSiren);
    EXPECT_EQ(Phase(), "unlit 0,0/0,0");
}

TEST_F(SirenSystemTest, SwitchingOffAndOnQuicklyKeepsOnePhaseEveryInterval) {
    Release({KeyCode::Q});  // blue now, red due in one interval
    world.Advance(kTimeSiren * 0.3);
    Release({KeyCode::Q});
    // Switching on again takes the next colour instead of starting over with blue, and its own
    // change is due a full interval from here. So red must still stand 0.6 of an interval later,
    // and blue must show at 1.1. A change left over from the first start would bring blue too
    // early.
    Release({KeyCode::Q});  // red now
    EXPECT_EQ(Phase(), "red 5,0/215,0");
    world.Advance(kTimeSiren * 0.6);  // past the phase the first switching-on had due
    EXPECT_EQ(Phase(), "red 5,0/215,0");
    world.Advance(kTimeSiren * 0.5);
    EXPECT_EQ(Phase(), "blue 0,5/0,215");
}

TEST_F(SirenSystemTest, TheSirenSoundStartsAndStopsOnH) {
    Release({KeyCode::H});
    EXPECT_TRUE(siren().audioSiren->isPlaying());
    // H is matched before Q, so the sound stops and the lights stay off although Q went down in
    // the same frame.
    Release({KeyCode::H, KeyCode::Q});  // the first match only
    EXPECT_FALSE(siren().audioSiren->isPlaying());
    EXPECT_EQ(Phase(), "unlit 0,0/0,0");
}

TEST_F(SirenSystemTest, WithoutTheFirstLampUnitHDoesNothingAndQStillCounts) {
    siren().siren1 = nullptr;
    // With the unit gone H is no match at all, so it does not use up the frame and Q is reached.
    Release({KeyCode::H, KeyCode::Q});
    EXPECT_FALSE(siren().audioSiren->isPlaying());
    EXPECT_EQ(Phase(), "blue 0,5/0,0");  // the far lights belong to the missing unit
    siren().sirenOnOffMobile(4);
    EXPECT_FALSE(siren().audioSiren->isPlaying());
}

TEST_F(SirenSystemTest, OneKeyAFrameFromTheTopOfTheList) {
    Release({KeyCode::E, KeyCode::R});
    EXPECT_TRUE(siren().audioSignal1->isPlaying());
    EXPECT_FALSE(siren().audioSignal2->isPlaying());
    // Y goes down before T, yet the third signal sounds and not the fourth: the order of pressing
    // does not decide.
    Release({KeyCode::Y, KeyCode::T});
    EXPECT_TRUE(siren().audioSignal3->isPlaying());
    EXPECT_FALSE(siren().audioSignal4->isPlaying());
}

TEST_F(SirenSystemTest, OnScreenButtonsDoWhatTheKeysDo) {
    struct Case {
        int button;
        int horn;  // 1-4, or 0
        bool siren;
        const char* phase;
    };
    const Case cases[] = {
        {0, 1, false, "unlit 0,0/0,0"}, {1, 2, false, "unlit 0,0/0,0"},
        {2, 3, false, "unlit 0,0/0,0"}, {3, 4, false, "unlit 0,0/0,0"},
        {4, 0, true, "unlit 0,0/0,0"},  {5, 0, false, "blue 0,5/0,215"},
        {6, 0, false, "unlit 0,0/0,0"}, {-1, 0, false, "unlit 0,0/0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh drive for each case keeps sounds and flashing from the case before out of the
        // checks; the siren must be fetched after it.
        DriveAt(kCar);
        SirenSystem& s = siren();
        // No frame runs before the checks, so a button has to take effect within the call, the
        // first blue phase included.
        s.sirenOnOffMobile(c.button);
        const Ref<engine::AudioSource> horns[] = {s.audioSignal1, s.audioSignal2, s.audioSignal3,
                                                  s.audioSignal4};
        for (int h = 0; h < 4; ++h)
            EXPECT_EQ(horns[h]->isPlaying(), c.horn == h + 1) << h + 1;
        EXPECT_EQ(s.audioSiren->isPlaying(), c.siren);
        EXPECT_EQ(Phase(), c.phase);
    }
}

TEST_F(SirenSystemTest, MissingLampUnitsAreLeftOutAndWithoutAnyThePhaseStays) {
    struct Case {
        bool unit1, unit2;
        const char* first;
        const char* second;  // one interval later
    };
    // The first unit carries the far lights and the second the near ones. With neither, the lamp
    // turns blue once and then no longer alternates.
    const Case cases[] = {
        {true, false, "blue 0,0/0,215", "red 0,0/215,0"},
        {false, true, "blue 0,5/0,0", "red 5,0/0,0"},
        {false, false, "blue 0,0/0,0", "blue 0,0/0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit1) + std::to_string(c.unit2));
        DriveAt(kCar);
        SirenSystem& s = siren();
        if (!c.unit1) s.siren1 = nullptr;
        if (!c.unit2) s.siren2 = nullptr;
        s.sirenOnOffMobile(5);
        EXPECT_EQ(Phase(), c.first);
        world.Advance(kTimeSiren * 1.5);
        EXPECT_EQ(Phase(), c.second);
    }
}

TEST_F(SirenSystemTest, AKnockedOffLampUnitGoesAndTheOtherFlashesOn) {
    // Used before the next frame and not after it, since by then the unit is gone.
    SceneObject& unit1 = *siren().siren1;
    auto wall = world.Create("Wall")->AddComponent<engine::BoxCollider>();
    world.EnterTrigger(*unit1.GetComponent<DeadFlashLight>(), *wall);
    world.Frame();
    EXPECT_FALSE(siren().siren1);
    Release({KeyCode::Q, KeyCode::H});
    // The far lights went with their unit and read as dashes, unlike the tests that clear the
    // reference and leave the lights in place. H was pressed too, but without the first unit it
    // gives way to Q.
    EXPECT_EQ(Phase(), "blue 0,5/-,-");
    world.Advance(kTimeSiren);
    EXPECT_EQ(Phase(), "red 5,0/-,-");
    Release({KeyCode::H});
    EXPECT_FALSE(siren().audioSiren->isPlaying());
}

}  // namespace
