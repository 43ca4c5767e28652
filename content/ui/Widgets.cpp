#include "content/ui/Widgets.h"

#include "content/sounds/UiSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/ui/Sprite.h"
#include "profile/MoneyShake.h"
#include "shell/PlayOneSoundUI.h"
#include "shell/SetLang.h"

namespace content::ui {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

namespace {

// The room a modal's title takes at the top of its window.
constexpr float kModalTitleHeight = 100, kModalTitleTop = 30;

Ref<SceneObject> Element(Transform& parent, std::string name, const Place& place) {
    Ref<SceneObject> object = engine::CreateObject(std::move(name), parent);
    place.ApplyTo(*object->AddComponent<engine::RectTransform>());
    return object;
}

// The canvas's click, played by a button under `parent` when it is pressed.
void Clicks(engine::Button& button, Transform& parent) {
    Transform* root = &parent;
    while (root->parent())
        root = root->parent();
    const Ref<PlayOneSoundUI> sounds = root->sceneObject().GetComponent<PlayOneSoundUI>();
    if (!sounds) return;
    button.onClick.AddSceneListener([sounds] {
        if (sounds) sounds->StartClip(0);
    });
}

// A control's face and its caption, centred on it.
template <class Control>
Ref<Control> MakeControl(Transform& parent, std::string name, const Place& place, Said caption,
                         engine::Color face, int fontSize) {
    Ref<engine::Image> image = Panel(parent, std::move(name), place, face);
    Ref<Control> control = image->sceneObject().AddComponent<Control>();
    Label(image->transform(), "Label", Place::Fill(), std::move(caption), fontSize);
    return control;
}

}  // namespace

Ref<SceneObject> Canvas(std::string name) {
    Ref<SceneObject> canvas = engine::CreateObject(std::move(name));
    auto rect = canvas->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kCanvasSize;
    const Ref<engine::AudioSource> source = canvas->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    const Ref<PlayOneSoundUI> sounds = canvas->AddComponent<PlayOneSoundUI>();
    sounds->audioSource = source;
    sounds->clip = {UiSounds::Shared().click};
    return canvas;
}

Ref<SceneObject> Group(Transform& parent, std::string name, const Place& place) {
    return Element(parent, std::move(name), place);
}

Ref<engine::Image> Panel(Transform& parent, std::string name, const Place& place,
                         engine::Color colour) {
    Ref<engine::Image> image =
        Element(parent, std::move(name), place)->AddComponent<engine::Image>();
    image->color = colour;
    return image;
}

Ref<engine::Text> Label(Transform& parent, std::string name, const Place& place, Said text,
                        int fontSize, engine::Color colour, engine::TextAnchor alignment) {
    Ref<engine::Text> label = Element(parent, std::move(name), place)->AddComponent<engine::Text>();
    label->text = text.text();
    if (text.twoTexts()) {
        const Ref<SetLang> language = label->sceneObject().AddComponent<SetLang>();
        language->ru = text.ru();
        language->en = text.en();
    }
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    return label;
}

Ref<engine::Button> MakeButton(Transform& parent, std::string name, const Place& place,
                               Said caption, Action onClick, engine::Color face, int fontSize) {
    Ref<engine::Button> button = MakeControl<engine::Button>(parent, std::move(name), place,
                                                             std::move(caption), face, fontSize);
    button->onClick.AddSceneListener(std::move(onClick));
    Clicks(*button, parent);
    return button;
}

Ref<engine::Button> MakePictureButton(Transform& parent, std::string name, const Place& place,
                                      std::shared_ptr<engine::Texture> picture, Action onClick) {
    Ref<engine::Image> tile = Panel(parent, std::move(name), place, colour::Tile);
    Ref<engine::Button> button = tile->sceneObject().AddComponent<engine::Button>();
    button->onClick.AddSceneListener(std::move(onClick));
    Clicks(*button, parent);
    auto image = Panel(tile->transform(), "Picture", Place::Fill(8), engine::Color::white());
    image->sprite = std::make_shared<engine::Sprite>(std::move(picture));
    image->raycastTarget = false;  // the tile takes the press
    return button;
}

BuyButton MakeBuyButton(Transform& parent, std::string name, const Place& place, Said caption,
                        Action onClick) {
    Ref<engine::Image> face = Panel(parent, std::move(name), place, colour::Positive);
    BuyButton buy;
    buy.button = face->sceneObject().AddComponent<engine::Button>();
    buy.button->onClick.AddSceneListener(std::move(onClick));
    Clicks(*buy.button, parent);
    const float width = place.size.x - 20;
    Label(face->transform(), "Label", Place::At({0.5f, 1}, {0, -6}, {width, 62}),
          std::move(caption), 44);
    buy.price = Label(face->transform(), "Price", Place::At({0.5f, 0}, {0, 8}, {width, 56}), "", 42,
                      colour::Gold);
    return buy;
}

Ref<engine::Text> MakeMoney(Transform& parent, float room) {
    const Place plate = Place::At({1, 1}, {-30 - room, -(kTopBarHeight - 80) / 2}, {400, 80});
    Panel(parent, "MoneyPlate", plate, colour::Window);
    Ref<engine::Text> money = Label(parent, "Money", plate.Inset({20, 4}), "", 52, colour::Gold);
    money->sceneObject().AddComponent<MoneyShake>();
    return money;
}

Ref<engine::HoldButton> MakeHoldButton(Transform& parent, std::string name, const Place& place,
                                       Said caption, Action onPress, Action onRelease,
                                       engine::Color face, int fontSize) {
    Ref<engine::HoldButton> control = MakeControl<engine::HoldButton>(
        parent, std::move(name), place, std::move(caption), face, fontSize);
    control->onPress.AddSceneListener(std::move(onPress));
    control->onRelease.AddSceneListener(std::move(onRelease));
    return control;
}

Ref<SceneObject> MakeModal(Transform& parent, std::string name, Vector2 window, Said title,
                           int fontSize) {
    Ref<engine::Image> shade = Panel(parent, std::move(name), Place::Fill(), colour::Shade);
    shade->sceneObject().SetActive(false);
    Transform& s = shade->transform();
    Panel(s, "Window", Place::At({0.5f, 0.5f}, {0, 0}, window), colour::Window);
    Label(s, "Title",
          Place::At({0.5f, 0.5f}, {0, ModalTop(window, kModalTitleTop) - kModalTitleHeight / 2},
                    {window.x - 60, kModalTitleHeight}),
          std::move(title), fontSize);
    return Ref<SceneObject>(shade->sceneObject());
}

float ModalTop(Vector2 window, float below) {
    return window.y / 2 - below;
}

}  // namespace content::ui
