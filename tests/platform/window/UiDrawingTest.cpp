#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace window_test;

namespace {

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
        buyButton->onClick.AddListener([this] { ++bought; });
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
    CarScene scene(w.world);
    GarageUi ui(w.world);
    const Frame f = w.Show();
    w.Keep("garage-ui");
    // The buy button's plate spans x 1000..1240, y 40..130 (from the bottom).
    const Color plate = f.Mean(1010, 50, 3);
    EXPECT_NEAR(plate.g, 0.7f, 0.05f);
    EXPECT_NEAR(plate.r, 0.1f, 0.05f);
    const Color outside = f.Mean(990, 50, 3);
    EXPECT_GT(std::abs(outside.g - 0.7f) + std::abs(outside.r - 0.1f), 0.2f);
}
