#include "content/scenes/GarageWorkshop.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "content/cars/CarLibrary.h"
#include "content/cars/PlateLayout.h"
#include "content/props/CameraWhileShown.h"
#include "content/text/PlateGlyphs.h"
#include "content/text/Strings.h"
#include "content/ui/Widgets.h"
#include "garage/SelectCar.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Material.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "showroom/DataAsset.h"
#include "tuning/FlashLightTuning.h"
#include "tuning/OnOffTuning.h"
#include "tuning/SetStickFlagUI.h"
#include "tuning/SetTun.h"
#include "tuning/TunColor.h"
#include "tuning/TunPodveska.h"
#include "tuning/TunSticker.h"
#include "tuning/TunTonirovka.h"
#include "tuning/UISelectNumber.h"
#include "tuning/UIUpdateTonirovka.h"
#include "tuning/WheelChange.h"

namespace content {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ui::Place;
namespace colour = ui::colour;

// The shop's prices.
constexpr int kBodyColourPrice = 1000, kInteriorColourPrice = 800, kMetallicPrice = 500;
constexpr int kWheelPrice = 1500, kRimColourPrice = 500;
constexpr int kStickerPrice = 600, kFlagPrice = 400;
constexpr int kSuspensionPrice = 1200, kTintPrice = 700, kPlatePrice = 300;
// One step of the suspension, in metres of body height.
constexpr float kSuspensionStep = 0.02f;

// The menu's entries, in order: entry 4 is the one SetTun shows only for a car that takes a
// sticker or a flag.
struct Entry {
    const char* name;
    const Phrase& caption;
};
const Entry kEntries[] = {{"Paint", text::Paint},       {"Interior", text::Interior},
                          {"Wheels", text::Wheels},     {"Suspension", text::Suspension},
                          {"Stickers", text::Stickers}, {"Tint", text::Tint},
                          {"Plate", text::Plate},       {"Lights", text::Lights}};

// The layout every panel shares on the 1920 x 1080 canvas: its title under the top bar, its
// controls in a column on the left (or the right) of the car, clear of the car on show as the
// garage camera sees it, Back at the lower left and Buy at the lower right.
constexpr float kColumn = 440, kEdge = 40;
constexpr float kControlsTop = 240;  // below the title
const Place kTitle = Place::At({0, 1}, {kEdge, -140}, {900, 80});
const Place kBack = Place::At({0, 0}, {kEdge, 30}, {360, 110});
const Place kBuy = Place::At({1, 0}, {-kEdge, 22}, {420, 130});
const Vector2 kPickerSize{kColumn, 330};

// A box in the left (or the right) column, `top` below the canvas's top edge.
Place Left(float top, Vector2 size) {
    return Place::At({0, 1}, {kEdge, -top}, size);
}
Place Right(float top, Vector2 size) {
    return Place::At({1, 1}, {-kEdge, -top}, size);
}
// A box whose lower-left corner is `at` from the lower-left corner of its parent.
Place From(Vector2 at, Vector2 size) {
    return Place{{0, 0}, {0, 0}, {0, 0}, at, size};
}
// A label just above its parent's upper-left (or upper-right) corner.
Place Above(Vector2 size, bool right = false) {
    const float x = right ? 1.0f : 0.0f;
    return Place{{x, 1}, {x, 1}, {x, 0}, {0, 8}, size};
}

Ref<SceneObject> ObjectOf(const engine::Component& c) {
    return Ref<SceneObject>(c.sceneObject());
}

// A panel of the workshop: a group over the whole canvas, hidden, with its title.
Ref<SceneObject> MakePanel(Transform& root, const char* name, const Phrase* title) {
    Ref<SceneObject> panel = ui::Group(root, name);
    panel->SetActive(false);
    ui::Label(panel->transform(), "Title", kTitle, title ? Say(*title) : "", 52, colour::Ink,
              engine::TextAnchor::MiddleLeft);
    return panel;
}

// A colour picker on a dark frame.
Ref<engine::ColorPicker> MakePicker(Transform& parent, const char* name, const Place& place) {
    return ui::Panel(parent, name, place, colour::Window)
        ->sceneObject()
        .AddComponent<engine::ColorPicker>();
}

Ref<engine::Slider> MakeSlider(Transform& parent, const char* name, const Place& place) {
    auto slider = ui::Group(parent, name, place)->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    return slider;
}

// A caption that belongs to a control but does not take its presses.
Ref<engine::Text> Caption(Transform& parent, const char* name, const Place& place, std::string text,
                          int fontSize = 40,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    return ui::Label(parent, name, place, std::move(text), fontSize, colour::Dim, alignment);
}

// A tile of a list that shows a picture: the picture on a tile of the list's colour.
void MakePictureTile(Transform& list, std::string name, const Place& place,
                     const std::shared_ptr<engine::Texture>& picture) {
    Ref<engine::Image> tile = ui::Panel(list, std::move(name), place, colour::Tile);
    tile->sceneObject().AddComponent<engine::Button>();
    auto image = ui::Panel(tile->transform(), "Picture", Place::Fill(8), Color::white());
    image->sprite = std::make_shared<engine::Sprite>(picture);
    image->raycastTarget = false;  // the tile takes the press
}

// The tiles of a list of pictures, in rows of `columns` from the upper left, and a last tile
// "None" for none of them.
void MakePictureList(Transform& list, const std::vector<std::shared_ptr<engine::Material>>& items,
                     const char* item, int columns, Vector2 tile, float gap) {
    const auto place = [&](int k) {
        const int row = k / columns, column = k % columns;
        return Place::At({0, 1}, {column * (tile.x + gap), -row * (tile.y + gap)}, tile);
    };
    for (size_t k = 0; k < items.size(); ++k)
        MakePictureTile(list, std::string(item) + " " + std::to_string(k), place(int(k)),
                        items[k]->mainTexture());
    ui::MakeButton(list, "None", place(int(items.size())), Say(text::None), colour::Tile, 36);
}

}  // namespace

GarageWorkshop::GarageWorkshop(Transform& canvas) : canvas_(canvas) {
    root_ = ui::Group(canvas, "Tuning");
    root_->SetActive(false);
    Transform& root = root_->transform();
    ui::Panel(root, "TopBar", Place::Top(120), colour::Bar);
    ui::Label(root, "Heading", Place::At({0.5f, 1}, {0, -14}, {900, 92}), Say(text::Tuning), 64);
    BuildMenu();
    BuildPaint();
    BuildWheels();
    BuildStickers();
    BuildSuspension();
    BuildTint();
    BuildPlate();
    BuildLights();
}

// ---- the UI ---------------------------------------------------------------------------------

void GarageWorkshop::BuildMenu() {
    menu_ = ui::Group(root_->transform(), "Menu");
    Transform& menu = menu_->transform();
    // Two columns of four on the left of the car.
    constexpr Vector2 kSize{210, 110};
    std::vector<Ref<SceneObject>> entries;
    for (int k = 0; k < int(std::size(kEntries)); ++k) {
        const int row = k / 2, column = k % 2;
        const Place place = Place::At(
            {0, 1}, {kEdge + column * (kSize.x + 20), -160 - row * (kSize.y + 20)}, kSize);
        entries.push_back(ObjectOf(*ui::MakeButton(
            menu, kEntries[k].name, place, Say(kEntries[k].caption), colour::Secondary, 36)));
    }
    menu_->AddComponent<SetTun>()->tun = entries;
    ui::MakeButton(menu, "Back", kBack, Say(text::Back), colour::Quiet);
    menu_->AddComponent<OnOffTuning>();
}

void GarageWorkshop::BuildPaint() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Paint", nullptr);
    Transform& p = panel->transform();
    TunColor& paint = *panel->AddComponent<TunColor>();
    paint.tunColorPan = panel;
    paint.TunPan = menu_;
    paint.colorPicker = MakePicker(p, "Colour", Left(kControlsTop, kPickerSize));

    // The second body colour, on the right, for the cars painted in two colours.
    paint.colorPicker2 = MakePicker(p, "Second", Right(kControlsTop + 60, kPickerSize));
    Caption(paint.colorPicker2->transform(), "Label", Above({kColumn, 52}),
            Say(text::SecondColour));

    paint.SliderMetallic = MakeSlider(p, "Metallic", Left(kControlsTop + 410, {kColumn, 70}));
    Transform& metallic = paint.SliderMetallic->transform();
    Caption(metallic, "Label", Above({300, 52}), Say(text::Metallic));
    // A swatch of the finish, grey from matt black to full white.
    paint.ImageSlider = ui::Panel(metallic, "Finish", Above({52, 52}, true), Color::black());
    paint.ImageSlider->raycastTarget = false;

    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    paint.ButBuy = ObjectOf(*buy.button);
    paint.ButBuy->SetActive(false);
    paint.priceText = buy.price;
    paint.price1 = kBodyColourPrice;
    paint.price2 = kInteriorColourPrice;
    paint.price3 = kMetallicPrice;
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

void GarageWorkshop::BuildWheels() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Wheels", &text::Wheels);
    Transform& p = panel->transform();
    WheelChange& w = *(wheelChange_ = panel->AddComponent<WheelChange>());
    w.tunPodveskaPan = panel;
    w.TunPan = menu_;
    w.colorPicker = MakePicker(p, "RimColour", Left(kControlsTop + 60, kPickerSize));
    Caption(w.colorPicker->transform(), "Label", Above({kColumn, 52}), Say(text::RimColour));

    // The wheels to choose from, on the right: the car's own, then the custom rims.
    constexpr Vector2 kSize{210, 90};
    for (int j = 0; j <= CarLibrary::lenCustomWheel; ++j) {
        const int row = j / 2, column = j % 2;
        const std::string name = j == 0 ? "Stock" : "Rim " + std::to_string(j);
        ui::MakeButton(p, name,
                       Place::At({1, 1},
                                 {-kEdge - (1 - column) * (kSize.x + 20),
                                  -kControlsTop + 80 - row * (kSize.y + 14)},
                                 kSize),
                       j == 0 ? Say(text::StockWheels) : Say(text::Rim, j), colour::Secondary, 38);
    }

    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    w.ButBuy = ObjectOf(*buy.button);
    w.ButBuy->SetActive(false);
    w.priceText = buy.price;
    w.price1 = kWheelPrice;
    w.price2 = kRimColourPrice;
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

void GarageWorkshop::BuildStickers() {
    CarLibrary& library = CarLibrary::Current();
    // The choice between the bonnet and the window, each shown where the car takes it.
    const Ref<SceneObject> choice = MakePanel(root_->transform(), "StickerMenu", &text::Stickers);
    Transform& c = choice->transform();
    auto where = choice->AddComponent<SetStickFlagUI>();
    where->stick = ObjectOf(
        *ui::MakeButton(c, "Bonnet", Left(kControlsTop, {kColumn, 110}), Say(text::BonnetSticker)));
    where->flag = ObjectOf(*ui::MakeButton(c, "Window", Left(kControlsTop + 130, {kColumn, 110}),
                                           Say(text::WindowFlag)));
    ui::MakeButton(c, "Back", kBack, Say(text::Back), colour::Quiet);

    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Stickers", nullptr);
    Transform& p = panel->transform();
    TunSticker& t = *(tunSticker_ = panel->AddComponent<TunSticker>());
    t.tunStickPan = panel;
    t.TunPan = menu_;
    t.ScrolViewStick = ui::Group(p, "Bonnet", Left(kControlsTop, {kColumn, kColumn}));
    MakePictureList(t.ScrolViewStick->transform(), library.Stickers(), "Sticker", 3, {136, 136},
                    16);
    t.ScrolViewFlag = ui::Group(p, "Window", Left(kControlsTop, {kColumn, 308}));
    MakePictureList(t.ScrolViewFlag->transform(), library.Flags(), "Flag", 4, {98, 65}, 16);
    t.ScrolViewFlag->AddComponent<CameraWhileShown>();  // its view comes with the wiring

    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    t.ButBuy = ObjectOf(*buy.button);
    t.ButBuy->SetActive(false);
    t.price1 = kStickerPrice;
    t.price2 = kFlagPrice;
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

void GarageWorkshop::BuildSuspension() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Suspension", &text::Suspension);
    Transform& p = panel->transform();
    TunPodveska& s = *panel->AddComponent<TunPodveska>();
    s.tunPodveskaPan = panel;
    s.TunPan = menu_;
    s.cof = kSuspensionStep;
    s.price = kSuspensionPrice;
    // Under the car, which the side view shows across the middle of the screen.
    ui::MakeButton(p, "Lower", Place::At({0.5f, 0}, {-170, 30}, {300, 110}), Say(text::Lower));
    ui::MakeButton(p, "Higher", Place::At({0.5f, 0}, {170, 30}, {300, 110}), Say(text::Higher));
    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    s.ButBuy = ObjectOf(*buy.button);
    s.ButBuy->SetActive(false);
    buy.price->text = std::to_string(kSuspensionPrice);
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

void GarageWorkshop::BuildTint() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Tint", &text::Tint);
    Transform& p = panel->transform();
    TunTonirovka& t = *panel->AddComponent<TunTonirovka>();
    t.tunTonirovkaPan = panel;
    t.TunPan = menu_;
    t.price = kTintPrice;
    const Ref<engine::Slider> slider =
        MakeSlider(p, "Tint", Left(kControlsTop + 60, {kColumn, 70}));
    Caption(slider->transform(), "Clear", Above({210, 52}), Say(text::Clear));
    Caption(slider->transform(), "Dark", Above({210, 52}, true), Say(text::Dark), 40,
            engine::TextAnchor::MiddleRight);
    auto passOn = panel->AddComponent<UIUpdateTonirovka>();
    passOn->Ton = engine::Ref<TunTonirovka>(t);
    passOn->Slider = slider;
    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    t.ButBuy = ObjectOf(*buy.button);
    t.ButBuy->SetActive(false);
    buy.price->text = std::to_string(kTintPrice);
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

// The plate editor: the plate itself, large, in the middle of the screen where the car was,
// with an arrow above and below each of its six characters and the region typed into its
// region box.
void GarageWorkshop::BuildPlate() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Plate", &text::Plate);
    Transform& p = panel->transform();
    UISelectNumber& editor = *panel->AddComponent<UISelectNumber>();
    editor.tunNumberPan = panel;
    editor.TunPan = menu_;
    editor.sum = kPlatePrice;
    editor.letter = PlateAlphabet();

    // Canvas units per millimetre of the plate.
    constexpr float kScale = 2.5f;
    constexpr Vector2 kPlateSize{plate::kWidth * kScale, plate::kHeight * kScale};
    Ref<engine::Image> face =
        ui::Panel(p, "Face", Place::At({0.5f, 0.5f}, {0, 40}, kPlateSize), Color::white());
    face->sprite = std::make_shared<engine::Sprite>(
        PlateGlyphs::Shared().Znaki().at(kPlateFaceZnak)->mainTexture());
    Transform& plateFace = face->transform();

    constexpr Vector2 kArrow{120, 80};
    constexpr float kArrowGap = 18;
    for (int k = 0; k < 6; ++k) {
        const plate::Place& at = plate::kPlaces[k];
        const bool letter = k == 0 || k == 4 || k == 5;
        editor.tZ.push_back(ui::Label(
            plateFace, "Character " + std::to_string(k),
            From({at.left * kScale, at.bottom * kScale}, {at.width * kScale, at.height * kScale}),
            "", letter ? 150 : 190, Color::black()));
        const float middle = (at.left + at.width / 2) * kScale;
        ui::MakeButton(plateFace, "Up " + std::to_string(k),
                       From({middle - kArrow.x / 2, kPlateSize.y + kArrowGap}, kArrow), "+",
                       colour::Quiet, 56);
        ui::MakeButton(plateFace, "Down " + std::to_string(k),
                       From({middle - kArrow.x / 2, -kArrowGap - kArrow.y}, kArrow), "-",
                       colour::Quiet, 56);
    }
    // The region: its box, from the first region place to the last.
    const plate::Place& first = plate::kPlaces[6];
    const plate::Place& last = plate::kPlaces[8];
    auto region =
        ui::Group(plateFace, "Region",
                  From({first.left * kScale, first.bottom * kScale},
                       {(last.left + last.width - first.left) * kScale, first.height * kScale}))
            ->AddComponent<engine::InputField>();
    region->contentType = engine::InputField::ContentType::IntegerNumber;
    region->SetCharacterLimit(3);
    editor.input = region;
    region->onValueChanged.AddSceneListener([editor = engine::Ref<UISelectNumber>(editor)](
                                                const std::string&) { editor->changeInput(); });

    const ui::BuyButton buy = ui::MakeBuyButton(p, "Buy", kBuy, Say(text::Buy));
    editor.ButBuy = ObjectOf(*buy.button);
    editor.ButBuy->SetActive(false);
    buy.price->text = std::to_string(kPlatePrice);
    ui::MakeButton(p, "Remove", Place::At({0.5f, 0}, {0, 30}, {420, 110}), Say(text::NoPlate),
                   colour::Secondary);
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

void GarageWorkshop::BuildLights() {
    const Ref<SceneObject> panel = MakePanel(root_->transform(), "Lights", &text::LightKit);
    Transform& p = panel->transform();
    // Fitting and removing the kit take the same place: one of them shows at a time.
    ui::MakeButton(p, "Fit", Left(kControlsTop, {kColumn, 110}), Say(text::FitKit),
                   colour::Positive);
    ui::MakeButton(p, "Remove", Left(kControlsTop, {kColumn, 110}), Say(text::RemoveKit));
    Caption(p, "Free", Left(kControlsTop + 130, {kColumn, 60}), Say(text::Free));
    ui::MakeButton(p, "Back", kBack, Say(text::Back), colour::Quiet);
}

// ---- wiring ---------------------------------------------------------------------------------

namespace {

// The workshop's own views, beside the garage camera.
Ref<engine::Camera> View(const char* name, const engine::Camera& main, float fieldOfView) {
    auto camera = engine::CreateObject(name)->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = main.backgroundColor;
    camera->SetEnabled(false);  // a panel turns it on
    return camera;
}

}  // namespace

void GarageWorkshop::Wire(const WorkshopGarage& g) {
    Transform& root = root_->transform();
    const auto at = [&root](const std::string& path) {
        const Transform* t = root.Find(path);
        if (!t) throw std::logic_error("the workshop has no " + path);
        return Ref<SceneObject>(t->sceneObject());
    };
    const auto on = [&at](const std::string& path, std::function<void()> action) {
        const Ref<engine::Button> button = at(path)->GetComponent<engine::Button>();
        if (!button) throw std::logic_error("the workshop's " + path + " is no button");
        button->onClick.AddSceneListener(std::move(action));
    };
    const Ref<SelectCar> s = g.selectCar;
    const Ref<SceneObject> menu = menu_;

    // Views: the interior from inside the car, the wheel close-up, the side view of the
    // suspension and, for the window flags, the car from behind.
    const engine::Camera& main = *g.mainCamera;
    const Ref<engine::Camera> interior = View("Interior Camera", main, 70);
    const Ref<engine::Camera> wheel = View("Wheel Camera", main, 40);
    const Ref<engine::Camera> side = View("Side Camera", main, 40);
    const Ref<engine::Camera> rear = View("Rear Camera", main, 38);
    rear->transform().SetPosition({3.4f, 2.6f, -6.2f});
    rear->transform().LookAt(Vector3{0, 0.9f, -1.2f});

    // The workshop opens on its menu from the garage, and leaves back to it showing the car's
    // stored look.
    const Ref<OnOffTuning> back = menu_->GetComponent<OnOffTuning>();
    back->PanAuto = back->PanMain = g.garageUi;  // the garage has the one panel
    const Ref<SceneObject> lights = at("Menu/Lights");
    g.tuningButton->GetComponent<engine::Button>()->onClick.AddSceneListener(
        [back, ui = g.garageUi, root = root_, lights, kits = g.kits] {
            back->OnMode(1);
            ui->SetActive(false);
            // The light kit's entry only for a car that carries a kit.
            const auto& kitObjects = kits->FlashLights;
            const size_t car = static_cast<size_t>(SelectCar::i);
            lights->SetActive(car < kitObjects.size() && kitObjects[car]);
            root->SetActive(true);
        });
    on("Menu/Back", [s, back, root = root_] {
        root->SetActive(false);
        s->UpdateCar();
        back->BackModeTun();
    });
    // A panel goes, its Buy with it (it comes back with the next change), and the menu is back.
    const auto leave = [menu](const Ref<SceneObject>& panel, const Ref<SceneObject>& buy) {
        panel->SetActive(false);
        buy->SetActive(false);
        menu->SetActive(true);
    };
    const auto open = [menu](const Ref<SceneObject>& panel) {
        menu->SetActive(false);
        panel->SetActive(true);
    };

    // Paint.
    const Ref<TunColor> paint = at("Paint")->GetComponent<TunColor>();
    paint->data = g.catalogue;
    paint->camMain = g.mainCamera;
    paint->cameraHelp = interior;
    const Ref<engine::Text> paintTitle = at("Paint/Title")->GetComponent<engine::Text>();
    // A picker opens on the colour the car shows, so that any other colour picked is a
    // change, also one previewed in an earlier visit and left without buying.
    const auto shows = [](engine::ColorPicker& picker, const std::shared_ptr<engine::Material>& m) {
        if (m) picker.SetColorWithoutNotify(m->color());
    };
    on("Menu/Paint", [menu, paint, paintTitle, shows] {
        menu->SetActive(false);
        paintTitle->text = Say(text::BodyColour);
        paint->OnColorPicker(0);
        const auto& d = *paint->data;
        const size_t car = size_t(SelectCar::CarOnShow());
        shows(*paint->colorPicker, d.ColorAutoMat.at(car));
        shows(*paint->colorPicker2, d.ColorAutoMat2.at(car));
    });
    on("Menu/Interior", [menu, paint, paintTitle, shows] {
        menu->SetActive(false);
        paintTitle->text = Say(text::InteriorColour);
        // One picker paints the interior.
        paint->colorPicker2->sceneObject().SetActive(false);
        paint->OnColorPicker(1);
        shows(*paint->colorPicker, paint->data->ColorSalonMat.at(size_t(SelectCar::CarOnShow())));
    });
    on("Paint/Buy", [paint] { paint->BuyResult(); });
    on("Paint/Back", [s, paint, leave] {
        leave(paint->tunColorPan, paint->ButBuy);
        s->UpdateColor();
        paint->OnOffColorTunMode(false);
    });

    // Wheels: the close-up opens on the stored wheels, priced from nothing.
    const Ref<WheelChange> w = wheelChange_;
    w->main = g.mainCamera;
    w->disk = wheel;
    w->posMainCamera = g.mainCamera->transform().position();
    on("Menu/Wheels", [w, open] {
        w->OnOffDiskTunMode(true);
        w->UpdateDisk();
        w->colorPicker->SetColorWithoutNotify(WheelChange::StoredRimColour(SelectCar::CarOnShow()));
        open(w->tunPodveskaPan);
    });
    for (int j = 0; j <= w->lenCustomWheel; ++j)
        on(j == 0 ? "Wheels/Stock" : "Wheels/Rim " + std::to_string(j), [w, j] {
            w->changeWheel(j);
            w->OnOffButBuy();
        });
    on("Wheels/Buy", [w] { w->BuyResult(); });
    on("Wheels/Back", [w, leave] {
        leave(w->tunPodveskaPan, w->ButBuy);
        w->OnOffDiskTunMode(false);
        w->UpdateDisk();
    });

    // Stickers and flags.
    const Ref<TunSticker> t = tunSticker_;
    const Ref<SceneObject> choice = at("StickerMenu");
    on("Menu/Stickers", [choice, open] { open(choice); });
    on("StickerMenu/Back", [choice, menu] {
        choice->SetActive(false);
        menu->SetActive(true);
    });
    const Ref<engine::Text> stickerTitle = at("Stickers/Title")->GetComponent<engine::Text>();
    const Ref<engine::Text> stickerPrice = at("Stickers/Buy/Price")->GetComponent<engine::Text>();
    for (const int list : {0, 1})
        on(list == 0 ? "StickerMenu/Bonnet" : "StickerMenu/Window",
           [t, choice, list, stickerTitle, stickerPrice] {
               choice->SetActive(false);
               stickerTitle->text = Say(list == 0 ? text::BonnetSticker : text::WindowFlag);
               stickerPrice->text = std::to_string(list == 0 ? t->price1 : t->price2);
               t->ButBuy->SetActive(false);  // nothing chosen in this opening yet
               t->OnStick();
               t->UseMode(list);
           });
    const auto choose = [&on, t](const std::string& path, int number) {
        on(path, [t, number] { t->changeStick(number); });
    };
    for (int n = 0; n < int(t->Stick.size()); ++n)
        choose("Stickers/Bonnet/Sticker " + std::to_string(n), n);
    choose("Stickers/Bonnet/None", int(t->Stick.size()));
    for (int n = 0; n < int(t->Stcikers.size()); ++n)
        choose("Stickers/Window/Flag " + std::to_string(n), n);
    choose("Stickers/Window/None", int(t->Stcikers.size()));
    const Ref<CameraWhileShown> flagView = t->ScrolViewFlag->GetComponent<CameraWhileShown>();
    flagView->view = rear;
    flagView->main = g.mainCamera;
    on("Stickers/Buy", [t] { t->BuyResult(); });
    on("Stickers/Back", [s, t, leave] {
        leave(t->tunStickPan, t->ButBuy);
        s->UpdateSticker();
    });

    // Suspension, seen from the side.
    const Ref<TunPodveska> suspension = at("Suspension")->GetComponent<TunPodveska>();
    suspension->main = g.mainCamera;
    suspension->camera2 = side;
    on("Menu/Suspension", [s, suspension, open] {
        s->OpenTunPodveksa();
        suspension->OnOffDiskTunMode(true);
        open(suspension->tunPodveskaPan);
    });
    on("Suspension/Higher", [suspension] { suspension->UoDownBody(true); });
    on("Suspension/Lower", [suspension] { suspension->UoDownBody(false); });
    on("Suspension/Buy", [suspension] { suspension->BuyResult(); });
    on("Suspension/Back", [s, suspension, leave] {
        leave(suspension->tunPodveskaPan, suspension->ButBuy);
        suspension->OnOffDiskTunMode(false);
        s->UpdateCarPodveska();
    });

    // Tint.
    const Ref<TunTonirovka> tint = at("Tint")->GetComponent<TunTonirovka>();
    tint->Data = g.catalogue;
    on("Menu/Tint", [tint, open] { open(tint->tunTonirovkaPan); });
    on("Tint/Buy", [tint] { tint->BuyResult(); });
    on("Tint/Back", [s, tint, leave] {
        leave(tint->tunTonirovkaPan, tint->ButBuy);
        s->UpdateCarTonirovka();
    });

    // The plate: the car makes way for the plate while it is edited, and shows its stored
    // plate when it comes back (a bought plate brings it back itself).
    const Ref<UISelectNumber> editor = at("Plate")->GetComponent<UISelectNumber>();
    on("Menu/Plate", [s, editor, open] {
        s->OnOffAuto(false);
        open(editor->tunNumberPan);
    });
    for (int k = 0; k < 6; ++k) {
        on("Plate/Face/Up " + std::to_string(k), [editor, k] { editor->Up(k); });
        on("Plate/Face/Down " + std::to_string(k), [editor, k] { editor->Down(k); });
    }
    on("Plate/Buy", [editor] { editor->SelectNumber(); });
    const auto closePlate = [s, editor, menu] {
        editor->tunNumberPan->SetActive(false);
        s->OnOffAuto(true);
        menu->SetActive(true);
    };
    on("Plate/Remove", [editor, closePlate] {
        editor->OffNumber();
        closePlate();
    });
    on("Plate/Back", closePlate);

    // The light kit, fitted and removed for nothing.
    const Ref<FlashLightTuning> kits = g.kits;
    kits->butAdd = at("Lights/Fit");
    kits->butDel = at("Lights/Remove");
    const Ref<SceneObject> kitPanel = at("Lights");
    on("Menu/Lights", [kits, kitPanel, open] {
        open(kitPanel);
        kits->OnTunPanelFlashLight();
    });
    on("Lights/Fit", [kits] { kits->OnFlashLight(); });
    on("Lights/Remove", [kits] { kits->OffFlashLight(); });
    on("Lights/Back", [kitPanel, menu] {
        kitPanel->SetActive(false);
        menu->SetActive(true);
    });
}

}  // namespace content
