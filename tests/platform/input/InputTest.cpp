#include <gtest/gtest.h>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// A world whose input comes from a script; what the script does shows from the next
// frame on, and each check below reads the state of the frame that just ran.
struct ScriptedWorld {
    TestWorld world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    // The body runs after the members are built, so the world exists before the source is set. The
    // test keeps the same shared object and goes on scripting it while Input reads from it.
    ScriptedWorld() { Input::SetSource(input); }
};

}  // namespace

TEST(Input, AKeyGoesDownAndUpOnlyInTheFrameItHappens) {
    ScriptedWorld w;
    w.input->PressKey(KeyCode::E);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));  // not sampled yet
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    // Nothing new is scripted, so only the moment of pressing passes; the key itself remains held
    // until it is released.
    w.world.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    w.input->ReleaseKey(KeyCode::E);
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    w.world.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
}

TEST(Input, ATapShorterThanAFrameIsDownInOneFrameAndUpInTheNext) {
    ScriptedWorld w;
    // Press and release both arrive before a single sample. Taken together they would cancel out,
    // so the release has to wait for the following frame.
    w.input->TapKey(KeyCode::Space);
    w.input->ClickMouseButton(0);
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The first mouse button can also be read as a key, and both ways agree.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    w.world.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // Numbers outside the range, one below the first and one past the last, read as not pressed
    // and do not throw.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(kMouseButtonCount));
}

TEST(Input, AxesFromTheScriptTheMouseAndTheWheel) {
    ScriptedWorld w;
    w.input->SetAxis("Horizontal", -0.25f);
    w.input->MoveMouse({100, 50});
    // This frame fixes a starting position, so the next movement is measured from (100, 50).
    w.world.Frame();
    w.input->MoveMouse({120, 40});
    w.input->Scroll(2);
    w.world.Frame();
    // Movement and wheel are scaled by 0.1: 20 pixels give 2, -10 give -1 and a scroll of 2 gives
    // 0.2. The scripted axis comes through unscaled.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);  // 20 pixels
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    w.world.Frame();  // the mouse rests: movement and wheel read 0 again; set axes stay
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    // A value set by the script stands in for the resting wheel, which would read 0.
    w.input->SetAxis("Mouse ScrollWheel", 0.5f);
    w.world.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
    // Setting an axis that does not exist throws, while reading one only gives 0 and a log line,
    // as the next test shows.
    EXPECT_THROW(w.input->SetAxis("Jump", 1), std::invalid_argument);
}

TEST(Input, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    ScriptedWorld w;
    w.world.Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);  // names are exact
    // Three reads and two lines: the second read of Jump adds nothing, and the other spelling
    // counts as a name of its own.
    EXPECT_EQ(w.world.log().lines(),
              (std::vector<std::string>{"Input axis Jump is not set up",
                                        "Input axis horizontal is not set up"}));
}

TEST(Input, KeyboardAxesEaseTowardsTheirKeys) {
    ScriptedWorld w;  // frames of 1/60 s; the axes move 3 per second
    w.input->PressKey(KeyCode::D);
    w.input->PressKey(KeyCode::UpArrow);
    // One frame moves an axis by 3 / 60 = 0.05.
    w.world.Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.05f, 1e-5);
    // Half a second would add 1.5, so the axis has to stop at exactly 1.
    w.world.Advance(0.5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    w.input->ReleaseKey(KeyCode::D);
    w.input->PressKey(KeyCode::LeftArrow);  // reversing starts from 0, not from 1
    w.world.Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5);
    w.input->ReleaseKey(KeyCode::LeftArrow);
    // The way back from -0.05 must end on exactly 0 and not swing past it. UpArrow was never
    // released, so Vertical stays at 1.
    w.world.Advance(0.5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST(Input, TouchPhasesAndMovementAcrossFrames) {
    ScriptedWorld w;
    // Takes a place in the list, not a finger id: finger 3 is at 0 and finger 4 later at 1.
    auto phaseOf = [](int i) { return Input::GetTouch(i).phase; };

    w.input->BeginTouch(3, {100, 100});
    w.world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    w.world.Frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);

    w.input->MoveTouch(3, {110, 95});
    w.input->BeginTouch(4, {300, 300});
    w.world.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(phaseOf(0), TouchPhase::Moved);
    // The difference from the position one frame before: 110 - 100 and 95 - 100.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));
    EXPECT_EQ(phaseOf(1), TouchPhase::Began);

    w.world.Frame();  // held still: the movement of the last frame does not linger
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // Moved and lifted within one frame. The phase can only say Ended, but the last movement must
    // still be reported with it.
    w.input->MoveTouch(3, {120, 95});
    w.input->EndTouch(3);
    w.input->CancelTouch(4);
    w.world.Frame();
    // Ended and cancelled touches stay listed for the frame that reports them and are gone in the
    // next.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_EQ(phaseOf(1), TouchPhase::Canceled);

    w.world.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    // Finger 3 is no longer down, so there is nothing to move.
    EXPECT_THROW(w.input->MoveTouch(3, {0, 0}), std::invalid_argument);
}

TEST(Input, ATouchShorterThanAFrameBeginsAndThenEnds) {
    ScriptedWorld w;
    // Both calls come before one sample, so the end is held back a frame, as for a tapped key.
    w.input->BeginTouch(0, {5, 5});
    w.input->EndTouch(0);
    w.world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    w.world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The same finger down again is a new touch.
    w.input->BeginTouch(0, {7, 7});
    w.world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(7, 7));
}

TEST(Input, WithoutASourceEverythingIsIdle) {
    // No source is set in this world, and one set by an earlier test must not carry over.
    TestWorld world;
    world.Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Cursor, LockStateBelongsToTheRunningEngine) {
    {
        // The inner block ends this world before the next one starts, which would otherwise exist
        // beside it.
        TestWorld world;
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
        Cursor::SetLockState(CursorLockMode::Locked);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    }
    TestWorld next;
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST(KeyCode, KeysAreFoundByTheirNamesInAnyCase) {
    // Letters match in either case but numbers must be written exactly: F01 is not F1, and a bare
    // Mouse or 1 names no key.
    const struct {
        const char* name;
        std::optional<KeyCode> code;
    } cases[] = {
        {"W", KeyCode::W},
        {"w", KeyCode::W},
        {"Space", KeyCode::Space},
        {"uparrow", KeyCode::UpArrow},
        {"Alpha0", KeyCode::Alpha0},
        {"Alpha9", KeyCode::Alpha9},
        {"F1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"Mouse0", KeyCode::Mouse0},
        {"Mouse6", KeyCode::Mouse6},
        {"LeftShift", KeyCode::LeftShift},
        // Names the codes do not have.
        {"", std::nullopt},
        {"Alpha10", std::nullopt},
        {"F0", std::nullopt},
        {"F13", std::nullopt},
        {"F01", std::nullopt},
        {"Mouse7", std::nullopt},
        {"Mouse", std::nullopt},
        {"1", std::nullopt},
        {"Shift", std::nullopt},
        {"Spacebar", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeByName(c.name), c.code) << c.name;
}

TEST(InputKeys, EveryNamedCodeAndEveryAxisIsNamedAsItsNameReadsBack) {
    int named = 0;
    for (size_t code = 0; code < kKeyCodeCount; ++code) {
        const KeyCode key = static_cast<KeyCode>(int(code));
        const std::string name = KeyCodeName(key);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(KeyCodeByName(name), key) << name;
    }
    // A-Z, 0-9, F1-F12, the seven mouse buttons and the sixteen keys of their own names.
    EXPECT_EQ(named, 26 + 10 + 12 + 7 + 16);
    EXPECT_EQ(KeyCodeName(KeyCode::W), "W");
    EXPECT_EQ(KeyCodeName(KeyCode::F12), "F12");
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
    for (size_t i = 0; i < InputSample::kAxisCount; ++i) {
        const auto axis = static_cast<InputSample::Axis>(i);
        EXPECT_EQ(InputSample::AxisByName(InputSample::AxisName(axis)), axis);
    }
}
