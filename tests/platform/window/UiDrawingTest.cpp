/*
 * Draws UI elements in a hidden window and checks the pixels read back, then pushes SDL events and
 * checks what the UI and Input make of them. Element() places things on a canvas of 1280 x 720,
 * the window's first size, so canvas units and pixels agree until a test resizes it. Show() runs
 * frames and returns the last picture; pushed events take effect in the next world frame.
 * Frame::Mean counts y from the bottom as the canvas does, but SDL counts it from the top, hence
 * the 720 - y in the clicks.
 */
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <SDL.h>

using namespace window_test;

namespace {

// Both anchors are one point, so sizeDelta is the full size, and the pivot equals the anchor, so
// position is the offset between matching corners. Anchor (1, 0), position (-40, 40) and size
// (240, 90) give x from 1280 - 40 - 240 = 1000 to 1240 and y from 40 to 130.
Ref<RectTransform> Element(TestWorld& world, const std::string& name, Transform* parent,
                           Vector2 anchor, Vector2 position, Vector2 size) {
    auto o = world.Create(name, parent);
    auto r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// The garage's UI in small: the money label at the top left, a buy button at the
// bottom right with its label, a back button at the bottom left.
struct GarageUi {
    Ref<RectTransform> canvas, money, buy, back;
    Ref<Button> buyButton;
    int bought = 0;

    explicit GarageUi(TestWorld& world) {
        canvas = world.Create("Canvas")->AddComponent<RectTransform>();
        canvas->sizeDelta = {1280, 720};
        Transform* c = &canvas->transform();
        money = Element(world, "Money", c, {0, 1}, {30, -20}, {300, 60});
        auto label = money->sceneObject().AddComponent<Text>();
        label->text = "5000";
        label->fontSize = 40;
        label->color = Color::black();

        buy = Element(world, "Buy", c, {1, 0}, {-40, 40}, {240, 90});
        auto plate = buy->sceneObject().AddComponent<Image>();
        plate->color = {0.1f, 0.7f, 0.2f, 1};
        buyButton = buy->sceneObject().AddComponent<Button>();
        // The listener keeps the address of this object, so a GarageUi must stay where it was
        // built for as long as the button can be clicked.
        buyButton->onClick.AddListener([this] { ++bought; });
        // The caption covers the whole button, so a click in the middle falls on both and still
        // has to reach the button.
        auto caption = Element(world, "Text", &buy->transform(), {0.5f, 0.5f}, {0, 0}, {240, 90});
        auto t = caption->sceneObject().AddComponent<Text>();
        t->text = "Купить";
        t->fontSize = 36;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::white();

        back = Element(world, "Back", c, {0, 0}, {40, 40}, {200, 80});
        back->sceneObject().AddComponent<Button>();
        auto bt = Element(world, "Text", &back->transform(), {0.5f, 0.5f}, {0, 0}, {200, 80});
        bt->sceneObject().AddComponent<Text>()->text = "Back";
        bt->sceneObject().GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
        bt->sceneObject().GetComponent<Text>()->fontSize = 30;
    }
};

}  // namespace

TEST(UiDrawing, LabelsAndButtonsAreDrawnWhereTheirRectanglesPutThem) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    // The scene brings a camera and something to draw behind the UI, so the checks tell the
    // elements from a real background.
    CarScene scene(w.world);
    GarageUi ui(w.world);
    const Frame f = w.Show();
    w.Keep("garage-ui");
    // The buy button's plate spans x 1000..1240, y 40..130 (from the bottom).
    const Color plate = f.Mean(1010, 50, 3);
    EXPECT_NEAR(plate.g, 0.7f, 0.05f);
    EXPECT_NEAR(plate.r, 0.1f, 0.05f);
    // The box ends 7 pixels left of the plate. The background's own colour is not fixed, so it
    // only has to be clearly different from the plate's.
    const Color outside = f.Mean(990, 50, 3);
    EXPECT_GT(std::abs(outside.g - 0.7f) + std::abs(outside.r - 0.1f), 0.2f);
    // The money label's dark glyphs lie in its rectangle (x 30..330, y 640..700).
    auto dark = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // At() counts rows from the top, so y from the bottom becomes 719 - y in a picture
                // 720 high.
                const Color c = f.At(x, 719 - y);
                n += c.r + c.g + c.b < 0.3f;
            }
        return n;
    };
    EXPECT_GT(dark(30, 640, 330, 700), 300);
    // A strip of the same height beside the label has no dark pixels, which shows that those
    // counted above are the label's and not the scene's.
    EXPECT_EQ(dark(400, 640, 700, 700), 0);
}

TEST(UiDrawing, LabelsHaveTheCyrillicLettersOfTheFont) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto canvas = w.world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = {1280, 720};
    auto r = Element(w.world, "Label", &canvas->transform(), {0, 0}, {0, 0}, {400, 200});
    auto label = r->sceneObject().AddComponent<Text>();
    label->fontSize = 120;
    label->color = Color::white();
    // A letter the font lacks would show as its stand-in, "?".
    std::vector<Frame> shown;
    // The same label is redrawn for each text, so the glyph is the only thing that changes between
    // frames. The first one, "?", is the picture to compare with.
    for (const char* text : {"?", "Ж", "Я"}) {
        label->text = text;
        shown.push_back(w.Show());
    }
    EXPECT_GT(shown[1].Differences(shown[0]), 500);
    EXPECT_GT(shown[2].Differences(shown[0]), 500);
    // The letters must also differ from each other, or one common replacement glyph other than "?"
    // would pass the two checks above.
    EXPECT_GT(shown[2].Differences(shown[1]), 500);
}

namespace {

// A mouse button pressed and released at a point of the window (its own units, from its
// top-left corner), as SDL reports a click; a frame runs after each.
void Click(WindowWorld& w, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = w.host->window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        // A frame after each event puts the press and the release into different frames, as with a
        // real click.
        w.world.Frame();
    }
}

}  // namespace

TEST(UiDrawing, ClickingAButtonsPlaceOnTheScreenRunsItsAction) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    GarageUi ui(w.world);
    w.Show();
    Click(w, 500, 300);  // nothing there
    EXPECT_EQ(ui.bought, 0);
    // The plate's middle is 40 + 90 / 2 = 85 above the bottom and 1000 + 240 / 2 = 1120 from the
    // left.
    Click(w, 1120, 720 - 85);  // the middle of the buy button
    EXPECT_EQ(ui.bought, 1);

    // A smaller window scales the canvas: the button moves and shrinks with it.
    SDL_SetWindowSize(w.host->window().handle(), 960, 540);
    const Frame small = w.Show(2);
    // The pixel checks below use coordinates at three quarters, so the new size must have reached
    // the picture first.
    ASSERT_EQ(small.width, 960);
    const Color plate = small.Mean(1010 * 0.75f, 50 * 0.75f, 2);
    EXPECT_NEAR(plate.g, 0.7f, 0.05f) << "the plate at three quarters of the size";
    Click(w, 1120, 720 - 85);  // where it was: beside it now
    EXPECT_EQ(ui.bought, 1);
    // The old middle scaled by 0.75: 1120 becomes 840, and 85 becomes 63.75, rounded to 64.
    Click(w, 840, 540 - 64);
    EXPECT_EQ(ui.bought, 2);
}

TEST(UiDrawing, EveryControlHasItsOwnLook) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto canvas = w.world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = {1280, 720};
    Transform* c = &canvas->transform();
    auto toggle = Element(w.world, "Sound", c, {0, 1}, {60, -60}, {300, 60});
    toggle->sceneObject().AddComponent<Toggle>();
    auto slider = Element(w.world, "Tint", c, {0, 1}, {60, -160}, {400, 50});
    slider->sceneObject().AddComponent<Slider>()->SetValue(0.7f);
    auto field = Element(w.world, "Region", c, {0, 1}, {60, -250}, {300, 70});
    field->sceneObject().AddComponent<InputField>()->SetText("177");
    auto picker = Element(w.world, "Paint", c, {1, 1}, {-60, -60}, {400, 300});
    auto p = picker->sceneObject().AddComponent<ColorPicker>();
    p->showAlpha = true;
    // The hue of this colour at full strength is about (1, 0.25, 0), hence much red and hardly any
    // blue in the square's upper right corner.
    p->SetColor({0.9f, 0.3f, 0.1f, 1});
    auto fill = Element(w.world, "Health", c, {0, 0}, {60, 60}, {400, 40});
    auto bar = fill->sceneObject().AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);
    bar->color = {0.9f, 0.1f, 0.1f, 1};
    const Frame f = w.Show();
    w.Keep("controls");

    // The picker's square: white at its upper left, black along its bottom, the colour's
    // full hue at the upper right.
    const float x0 = 1280 - 60 - 400, y1 = 720 - 60;
    // The square may be narrower than the picker. Its width is a fraction of the element's, so it
    // is multiplied by 400 to get pixels.
    const Rect sq = p->SquareRect();
    const Color white = f.Mean(x0 + 4, y1 - 4, 1);
    const Color black = f.Mean(x0 + 200, y1 - 296, 1);
    const Color hue = f.Mean(x0 + sq.width * 400 - 4, y1 - 4, 1);
    EXPECT_GT(white.r + white.g + white.b, 2.8f);
    EXPECT_LT(black.r + black.g + black.b, 0.1f);
    EXPECT_GT(hue.r, 0.9f);
    EXPECT_LT(hue.b, 0.1f);
    // The bar is filled for its first quarter only.
    EXPECT_TRUE(Reddish(f.Mean(60 + 50, 80, 2)));
    // A quarter of 400 is 100, so the fill covers x 60 to 160: the sample at 110 is inside it and
    // this one at 360 is past it.
    EXPECT_FALSE(Reddish(f.Mean(60 + 300, 80, 2)));
}

TEST(UiDrawing, KeysAndTypedTextComeThroughTheWindow) {
    WindowWorld w;
    ASSERT_TRUE(w.host);
    auto canvas = w.world.Create("Canvas")->AddComponent<RectTransform>();
    canvas->sizeDelta = {1280, 720};
    auto field = Element(w.world, "Region", &canvas->transform(), {0, 0}, {100, 100}, {300, 80});
    auto input = field->sceneObject().AddComponent<InputField>();
    w.Show();
    Click(w, 200, 720 - 140);
    // Typed text goes to the focused field, so the rest of the test means nothing unless the click
    // gave it the focus.
    ASSERT_EQ(w.host->pointers().focused(), input.get());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = w.host->window().id();
    key.key.keysym.sym = SDLK_w;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = w.host->window().id();
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Жw");
    // A key press and its text are separate events, both queued before one frame. The field must
    // end up with the text alone, with no second "w" from the key.
    SDL_PushEvent(&text);
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(input->text(), "Жw");
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    w.world.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // Mouse look: a locked cursor puts the mouse in relative mode.
    Cursor::SetLockState(CursorLockMode::Locked);
    // The lock state is carried over to SDL during a frame, so one has to run before SDL is asked,
    // both here and after unlocking.
    w.world.Frame();
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    Cursor::SetLockState(CursorLockMode::None);
    w.world.Frame();
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}
