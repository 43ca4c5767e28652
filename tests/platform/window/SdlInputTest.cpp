/*
 * Feeds hand-built SDL events to SdlInput and checks what comes out, then loads a small WAV file
 * written on the spot. Two tests read the InputSample directly, while the touch test installs the
 * object as the source of Input and lets TestWorld frames turn samples into phases. Handle()
 * gathers and Sample() hands over: lifted fingers and typed text appear in one sample and are gone
 * from the next. The order of these calls is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/testing/TestWorld.h"
#include "platform/window/SdlInput.h"
#include "platform/window/WavClip.h"

using namespace engine;

namespace {

// The event is a union, so the member that belongs to the type is filled and the rest stays zero.
// Motion carries a fixed step of (3, 4) whatever x and y say, and ignores the button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = 3;
        e.motion.yrel = 4;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the upper left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, TheLeftButtonIsAFingerAndPositionsCountFromTheLowerLeftInPixels) {
    SdlInput input;
    input.SetSizes(640, 360, 1280, 720);  // a high-density screen: two pixels a unit
    // Two pixels a unit make x 100 * 2 = 200, and y 720 - 60 * 2 = 600 once counted from below.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    InputSample s = input.Sample();
    EXPECT_EQ(s.mousePosition, Vector2(200, 600));
    EXPECT_TRUE(s.keysHeld.test(size_t(KeyCode::Mouse0)));
    ASSERT_EQ(s.fingers.size(), 1u);
    EXPECT_EQ(s.fingers[0].fingerId, 0);
    EXPECT_EQ(s.fingers[0].position, Vector2(200, 600));

    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 70));
    s = input.Sample();
    EXPECT_EQ(s.mouseDelta, Vector2(6, -8));  // SDL's y grows downwards
    EXPECT_EQ(s.fingers.at(0).position, Vector2(220, 580));

    // A released finger stays for one more sample, marked as lifted, so that a reader can see the
    // touch end.
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 70));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));  // not a finger
    s = input.Sample();
    ASSERT_EQ(s.fingers.size(), 1u);
    EXPECT_TRUE(s.fingers[0].lifted);
    EXPECT_TRUE(s.keysHeld.test(size_t(KeyCode::Mouse1)));
    EXPECT_TRUE(input.Sample().fingers.empty());

    // What SDL makes up from a touch as mouse events is left out: the finger counts.
    SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    fake.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(fake);
    EXPECT_TRUE(input.Sample().fingers.empty());
}

TEST(SdlInput, FingersTakeTheSmallestFreeIdsAndLosingTheFocusLetsGoOfEverything) {
    TestWorld world;
    auto input = std::make_shared<SdlInput>();
    // Window units and pixels are equal here, so only the fractions matter: 0.75 * 1280 = 960 and
    // 0.5 * 720 = 360.
    input->SetSizes(1280, 720, 1280, 720);
    Input::SetSource(input);
    input->Handle(Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f));
    input->Handle(Finger(SDL_FINGERDOWN, 977, 0.75f, 0.5f));
    world.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(960, 360));

    // The first finger lifts and another comes down before the next frame: it waits for
    // the id until the lifted one has been reported.
    input->Handle(Finger(SDL_FINGERUP, 901, 0.25f, 0.5f));
    input->Handle(Finger(SDL_FINGERDOWN, 955, 0.5f, 0.75f));
    world.Frame();
    // The ended touch, the one still down and the new one all count in this frame. Ids 0 and 1 are
    // taken, so the new finger gets 2, at y (1 - 0.75) * 720 = 180.
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(2).position, Vector2(640, 180));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    // The key goes down and no key-up event follows, so the release seen below can only come from
    // the lost focus.
    input->Handle(key);
    world.Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->Handle(lost);
    world.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    for (int i = 0; i < Input::touchCount(); ++i)
        EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Canceled);
    // Cancelled touches are reported for one frame and then dropped.
    world.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(SdlInput, KeysWheelAndTextAsTheGameReadsThem) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } keys[] = {{SDLK_a, KeyCode::A},
                {SDLK_z, KeyCode::Z},
                {SDLK_7, KeyCode::Alpha7},
                {SDLK_F11, KeyCode::F11},
                {SDLK_SPACE, KeyCode::Space},
                {SDLK_ESCAPE, KeyCode::Escape},
                {SDLK_LEFT, KeyCode::LeftArrow},
                {SDLK_LSHIFT, KeyCode::LeftShift},
                {SDLK_KP_ENTER, KeyCode::Return},
                {SDLK_CAPSLOCK, KeyCode::None}};
    for (const auto& c : keys)
        EXPECT_EQ(SdlInput::KeyFor(c.sdl), c.key) << c.sdl;

    SdlInput input;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    input.Handle(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling
    // Only preciseY changes and y stays 2, so the sum shows which field is read: 2 - 0.5 = 1.5,
    // where y would give 2 - 2 = 0.
    wheel.wheel.preciseY = 0.5f;
    input.Handle(wheel);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    back.key.repeat = 1;  // held down: every repeat deletes one more
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Яx");
    input.Handle(text);
    input.Handle(back);
    input.Handle(back);
    const InputSample s = input.Sample();
    EXPECT_FLOAT_EQ(s.scrollDelta, 1.5f);
    // Backspaces are passed on as characters in the order they came. Nothing is erased from the
    // text here; that is left to whoever reads it.
    EXPECT_EQ(s.text, "Яx\b\b");
    EXPECT_FALSE(s.keysPressed.test(size_t(KeyCode::Backspace))) << "repeats are not presses";
    EXPECT_TRUE(input.Sample().text.empty());
}

TEST(WavClip, AWavFileBecomesAClipOfFloatSamples) {
    const std::string folder = testing::TempDir() + "crumple-wav";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/horn.wav";
    // 16-bit stereo at 22050 Hz: four frames.
    const int16_t samples[8] = {0, 16384, -16384, 32767, -32768, 8192, 1, -1};
    {
        // The inner scope closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream f(path, std::ios::binary);
        // The numbers go out as they lie in memory, which matches the format's byte order on a
        // little-endian machine.
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for
        // the data header and 16 for the samples, 52 in all.
        u32(36 + sizeof samples);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(2);
        u32(22050);
        // Bytes a second: a frame is two channels of two bytes, so 22050 * 4 = 88200.
        u32(22050 * 4);
        u16(4);
        u16(16);
        f.write("data", 4);
        u32(sizeof samples);
        f.write(reinterpret_cast<const char*>(samples), sizeof samples);
    }
    std::string error;
    auto clip = LoadWavClip(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "horn");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, while data() holds both channels interleaved: 8 values make 4
    // samples.
    ASSERT_EQ(clip->samples(), 4);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(clip->data()[size_t(i)], samples[i] / 32768.0f, 1e-4f);

    // The temporary stream closes at the end of the statement, so the loader finds the text
    // written.
    std::ofstream(folder + "/broken.wav") << "RIFF nonsense";
    EXPECT_FALSE(LoadWavClip(folder + "/broken.wav", error));
    EXPECT_NE(error.find("broken.wav"), std::string::npos);
}
