#include "content/scenes/GarageWorkshop.h"

#include <string>
#include <vector>

#include "content/cars/CarLibrary.h"
#include "content/cars/PlateLayout.h"
#include "content/props/CameraWhileShown.h"
#include "content/props/FrameCarOnShow.h"
#include "content/text/PlateGlyphs.h"
#include "content/text/Strings.h"
#include "content/ui/ChosenMark.h"
#include "content/ui/GridLayout.h"
#include "content/ui/Layout.h"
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
using ui::Action;
using ui::Place;
namespace colour = ui::colour;

// The shop's prices.
constexpr int kBodyColourPrice = 1000, kInteriorColourPrice = 800, kMetallicPrice = 500;
constexpr int kWheelPrice = 1500, kRimColourPrice = 500;
constexpr int kStickerPrice = 600, kFlagPrice = 400;
constexpr int kSuspensionPrice = 1200, kTintPrice = 700, kPlatePrice = 300;
// One step of the suspension, in metres of body height.
constexpr float kSuspensionStep = 0.02f;

// The layout every panel shares on the 1920 x 1080 canvas: its title under the top bar, its
// controls in a column on the left (or the right) of the car, clear of the car on show as the
// garage camera sees it, Back at the left end and Buy at the right end of the bottom bar.
constexpr float kColumn = 440, kEdge = ui::kEdge;
constexpr float kControlsTop = 240;  // below the title
constexpr float kCaptionRoom = 60;   // a caption over a control
const Place kTitle = Place::At({0, 1}, {kEdge, -140}, {900, 80});
const Place kBack = Place::OnBottomBar(0, {360, 110});
const Place kBuy = Place::OnBottomBar(1, {420, 130});
const Vector2 kPickerSize{kColumn, 330};

// The column of a panel's controls on the left (or the right) of the car.
ui::Column LeftColumn(float gap = 20) {
    return ui::Column({0, 1}, {kEdge, -kControlsTop}, gap);
}
ui::Column RightColumn(float gap = 20) {
    return ui::Column({1, 1}, {-kEdge, -kControlsTop}, gap);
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

// A panel of the workshop: a group over the whole canvas, hidden, with its title.
struct WorkshopPanel {
    Ref<SceneObject> object;
    Ref<engine::Text> title;
};
WorkshopPanel MakePanel(Transform& root, const char* name, const Phrase* title) {
    Ref<SceneObject> panel = ui::Group(root, name);
    panel->SetActive(false);
    return {panel, ui::Label(panel->transform(), "Title", kTitle, title ? Say(*title) : "", 52,
                             colour::Ink, engine::TextAnchor::MiddleLeft)};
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
Ref<engine::Text> Caption(Transform& parent, const char* name, const Place& place, Said text,
                          int fontSize = 40,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    return ui::Label(parent, name, place, std::move(text), fontSize, colour::Dim, alignment);
}

// The tiles of a list of pictures, in rows of `columns` from the upper left, and a last tile
// "None" for none of them; tile n chooses number n, "None" the number after the last.
void MakePictureList(Transform& list, const std::vector<std::shared_ptr<engine::Material>>& items,
                     const char* item, int columns, Vector2 tile, float gap,
                     const std::function<void(int)>& choose) {
    ui::Grid grid({0, 1}, {0, 0}, tile, columns, {gap, gap});
    for (size_t k = 0; k < items.size(); ++k)
        ui::MakePictureButton(list, std::string(item) + " " + std::to_string(k), grid.Next(),
                              items[k]->mainTexture(), [choose, k] { choose(int(k)); });
    ui::MakeButton(
        list, "None", grid.Next(), Say(text::None),
        [choose, none = int(items.size())] { choose(none); }, colour::Tile, 36);
}

// A panel's buy control, hidden until the first change, doing `buy`.
ui::BuyButton MakePanelBuy(Transform& panel, Action buy) {
    ui::BuyButton control = ui::MakeBuyButton(panel, "Buy", kBuy, Say(text::Buy), std::move(buy));
    control.button->sceneObject().SetActive(false);
    return control;
}

// The part of the canvas a view frames the car in: between the columns of controls, under
// the panel's title and over the bottom bar; the side view has the width of the screen.
const engine::Rect kBetweenColumns{kEdge + kColumn + 40, 200, 1920 - 2 * (kEdge + kColumn + 40),
                                   640};
const engine::Rect kAcross{200, 200, 1520, 640};
// The wheel close-up: the wheel in the middle of the room between the columns.
const engine::Rect kWheelFrame{710, 260, 500, 500};

// A camera of the workshop's own, beside the garage camera, off until a panel turns it on,
// framing the car (or the part of it the view is for) looking along `direction`.
Ref<engine::Camera> View(const char* name, const engine::Camera& main, float fieldOfView,
                         Vector3 direction, const engine::Rect& frame,
                         FrameCarOnShow::Part part = FrameCarOnShow::Part::Car) {
    auto camera = engine::CreateObject(name)->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = main.backgroundColor;
    camera->SetEnabled(false);
    auto framing = camera->sceneObject().AddComponent<FrameCarOnShow>();
    framing->direction = direction;
    framing->frame = frame;
    framing->part = part;
    return camera;
}

}  // namespace

// The interior from inside the car, the wheel close-up, the side view of the suspension and,
// for the window flags, the car from behind.
struct GarageWorkshop::Views {
    Ref<engine::Camera> interior, wheel, side, rear;
};

// The menu's entries, in order: entry 4 shows only for a car that takes a sticker or a flag,
// entry 7 only for a car that carries a roof kit (SetTun).
struct GarageWorkshop::Entries {
    Action paint, interior, wheels, suspension, stickers, tint, plate, lights;
};

GarageWorkshop::GarageWorkshop(Transform& canvas, const WorkshopGarage& garage) : garage_(garage) {
    root_ = ui::Group(canvas, "Tuning");
    root_->SetActive(false);
    Transform& root = root_->transform();
    ui::Panel(root, "TopBar", Place::Top(ui::kTopBarHeight), colour::Bar);
    ui::Label(root, "Heading", Place::OnTopBar(0.5f, 0, {900, 92}), Say(text::Tuning), 64);
    money_ = ui::MakeMoney(root);
    // The menu comes first among the panels; its entries, which open them, come last.
    menu_ = ui::Group(root, "Menu");
    back_ = menu_->AddComponent<OnOffTuning>();
    back_->PanAuto = back_->PanMain = garage.garageUi;  // the garage has the one panel

    const engine::Camera& main = *garage.mainCamera;
    // The interior from above and behind, the body around it left out; the wheel and the side from
    // the right; the rear from behind on the right, looking down at the rear window.
    using Part = FrameCarOnShow::Part;
    Views views{View("Interior Camera", main, 50, {0, -1.2f, 1}, kBetweenColumns, Part::Cabin),
                View("Wheel Camera", main, 40, {-1, 0, 0}, kWheelFrame, Part::RearWheel),
                View("Side Camera", main, 40, {-1, 0, 0}, kAcross),
                View("Rear Camera", main, 38, {-3.4f, -1.7f, 5}, kBetweenColumns)};
    views.interior->cullingMask = 1u << FrameCarOnShow::kCabinLayer;

    Entries entries;
    BuildPaint(views, entries);
    BuildWheels(views, entries);
    BuildStickers(views, entries);
    BuildSuspension(views, entries);
    BuildTint(entries);
    BuildPlate(entries);
    BuildLights(entries);
    BuildMenu(entries);
}

Action GarageWorkshop::Opening() const {
    return [back = back_, ui = garage_.garageUi, root = root_] {
        back->OnMode(1);
        ui->SetActive(false);
        root->SetActive(true);
    };
}

Action GarageWorkshop::OpenFromMenu(Ref<SceneObject> panel, Action also) const {
    return [menu = menu_, panel, also] {
        if (also) also();
        menu->SetActive(false);
        panel->SetActive(true);
    };
}

Action GarageWorkshop::BackToMenu(Ref<SceneObject> panel, Ref<SceneObject> buy, Action also) const {
    return [menu = menu_, panel, buy, also] {
        panel->SetActive(false);
        if (buy) buy->SetActive(false);
        if (also) also();
        menu->SetActive(true);
    };
}

void GarageWorkshop::BuildMenu(const Entries& e) {
    Transform& menu = menu_->transform();
    const struct {
        const char* name;
        const Phrase& caption;
        const Action& action;
    } kEntries[] = {
        {"Paint", text::Paint, e.paint},          {"Interior", text::Interior, e.interior},
        {"Wheels", text::Wheels, e.wheels},       {"Suspension", text::Suspension, e.suspension},
        {"Stickers", text::Stickers, e.stickers}, {"Tint", text::Tint, e.tint},
        {"Plate", text::Plate, e.plate},          {"Lights", text::Lights, e.lights}};
    // Two columns of four on the left of the car; the entries a car has not close up.
    const ui::Grid grid({0, 1}, {kEdge, -160}, {210, 110}, 2, {20, 20});
    ui::Grid cells = grid;
    SetTun& shown = *menu_->AddComponent<SetTun>();
    for (const auto& entry : kEntries)
        shown.tun.push_back(
            ui::ObjectOf(ui::MakeButton(menu, entry.name, cells.Next(), Say(entry.caption),
                                        entry.action, colour::Secondary, 36)));
    shown.kits = garage_.kits;
    auto layout = menu_->AddComponent<ui::GridLayout>();
    layout->grid = grid;
    layout->items = shown.tun;
    // Leaving the workshop shows the car's stored look again.
    ui::MakeButton(
        menu, "Back", kBack, Say(text::Back),
        [root = root_, s = garage_.selectCar, back = back_] {
            root->SetActive(false);
            s->UpdateCar();
            back->BackModeTun();
        },
        colour::Quiet);
}

void GarageWorkshop::BuildPaint(const Views& views, Entries& entries) {
    const WorkshopPanel panelMade = MakePanel(root_->transform(), "Paint", nullptr);
    const Ref<SceneObject> panel = panelMade.object;
    Transform& p = panel->transform();
    const Ref<SelectCar> s = garage_.selectCar;
    const Ref<TunColor> paint = panel->AddComponent<TunColor>();
    paint->tunColorPan = panel;
    paint->TunPan = menu_;
    paint->data = garage_.catalogue;
    paint->camMain = garage_.mainCamera;
    paint->cameraHelp = views.interior;

    ui::Column left = LeftColumn(kCaptionRoom + 20);
    paint->colorPicker = MakePicker(p, "Colour", left.Next(kPickerSize));
    // The second body colour, on the right, for the cars painted in two colours.
    ui::Column right = RightColumn();
    right.Skip(kCaptionRoom);
    paint->colorPicker2 = MakePicker(p, "Second", right.Next(kPickerSize));
    Caption(paint->colorPicker2->transform(), "Label", Above({kColumn, 52}),
            Say(text::SecondColour));

    paint->SliderMetallic = MakeSlider(p, "Metallic", left.Next({kColumn, 70}));
    Transform& metallic = paint->SliderMetallic->transform();
    Caption(metallic, "Label", Above({300, 52}), Say(text::Metallic));
    // A swatch of the finish, grey from matt black to full white.
    paint->ImageSlider = ui::Panel(metallic, "Finish", Above({52, 52}, true), Color::black());
    paint->ImageSlider->raycastTarget = false;

    const ui::BuyButton buy = MakePanelBuy(p, [paint] { paint->BuyResult(); });
    paint->ButBuy = ui::ObjectOf(buy.button);
    paint->priceText = buy.price;
    paint->price1 = kBodyColourPrice;
    paint->price2 = kInteriorColourPrice;
    paint->price3 = kMetallicPrice;
    ui::MakeButton(p, "Back", kBack, Say(text::Back),
                   BackToMenu(panel, paint->ButBuy,
                              [s, paint] {
                                  s->UpdateColor();
                                  paint->OnOffColorTunMode(false);
                              }),
                   colour::Quiet);

    // The menu opens the panel in one of its two modes, under the mode's title.
    const auto opening = [menu = menu_, paint, title = panelMade.title](int mode,
                                                                        const Phrase* heading) {
        return [menu, paint, title, mode, heading] {
            menu->SetActive(false);
            title->text = Say(*heading);
            paint->OnColorPicker(mode);
        };
    };
    entries.paint = opening(0, &text::BodyColour);
    entries.interior = opening(1, &text::InteriorColour);
}

void GarageWorkshop::BuildWheels(const Views& views, Entries& entries) {
    const WorkshopPanel panelMade = MakePanel(root_->transform(), "Wheels", &text::Wheels);
    const Ref<SceneObject> panel = panelMade.object;
    Transform& p = panel->transform();
    const Ref<WheelChange> w = wheelChange_ = panel->AddComponent<WheelChange>();
    w->tunPodveskaPan = panel;
    w->TunPan = menu_;
    w->main = garage_.mainCamera;
    w->disk = views.wheel;
    w->posMainCamera = garage_.mainCamera->transform().position();
    w->lenCustomWheel = CarLibrary::lenCustomWheel;
    ui::Column left = LeftColumn();
    left.Skip(kCaptionRoom);
    w->colorPicker = MakePicker(p, "RimColour", left.Next(kPickerSize));
    Caption(w->colorPicker->transform(), "Label", Above({kColumn, 52}), Say(text::RimColour));

    // The wheels to choose from, on the right: the car's own, then the custom rims; the one
    // fitted is marked.
    ui::Grid grid({1, 1}, {-kEdge, -(kControlsTop - 80)}, {210, 90}, 2, {20, 14});
    const Ref<ui::ChosenMark> mark = panel->AddComponent<ui::ChosenMark>();
    mark->chosen = [w] { return w->fittedWheel(); };
    mark->plain = colour::Secondary;
    mark->marked = colour::Primary;
    for (int j = 0; j <= CarLibrary::lenCustomWheel; ++j)
        mark->faces.push_back(ui::MakeButton(
                                  p, j == 0 ? "Stock" : "Rim " + std::to_string(j), grid.Next(),
                                  j == 0 ? Say(text::StockWheels) : Say(text::Rim, j),
                                  [w, j] {
                                      w->changeWheel(j);
                                      w->OnOffButBuy();
                                  },
                                  colour::Secondary, 38)
                                  ->GetComponent<engine::Image>());

    const ui::BuyButton buy = MakePanelBuy(p, [w] { w->BuyResult(); });
    w->ButBuy = ui::ObjectOf(buy.button);
    w->priceText = buy.price;
    w->price1 = kWheelPrice;
    w->price2 = kRimColourPrice;
    ui::MakeButton(p, "Back", kBack, Say(text::Back),
                   BackToMenu(panel, w->ButBuy,
                              [w] {
                                  w->OnOffDiskTunMode(false);
                                  w->UpdateDisk();
                              }),
                   colour::Quiet);
    // The close-up opens on the stored wheels, priced from nothing.
    entries.wheels = OpenFromMenu(panel, [w] {
        w->OnOffDiskTunMode(true);
        w->UpdateDisk();
    });
}

void GarageWorkshop::BuildStickers(const Views& views, Entries& entries) {
    CarLibrary& library = CarLibrary::Current();
    const Ref<SelectCar> s = garage_.selectCar;
    // The choice between the bonnet and the window, each shown where the car takes it; its
    // entries are made once the lists they open exist.
    const WorkshopPanel choiceMade = MakePanel(root_->transform(), "StickerMenu", &text::Stickers);
    const Ref<SceneObject> choice = choiceMade.object;
    Transform& c = choice->transform();
    const Ref<SetStickFlagUI> where = choice->AddComponent<SetStickFlagUI>();
    ui::MakeButton(c, "Back", kBack, Say(text::Back), BackToMenu(choice, nullptr), colour::Quiet);

    const WorkshopPanel panelMade = MakePanel(root_->transform(), "Stickers", nullptr);
    const Ref<SceneObject> panel = panelMade.object;
    Transform& p = panel->transform();
    const Ref<TunSticker> t = tunSticker_ = panel->AddComponent<TunSticker>();
    t->tunStickPan = panel;
    t->TunPan = menu_;
    t->Stick = library.Stickers();
    t->Stcikers = library.Flags();
    t->price1 = kStickerPrice;
    t->price2 = kFlagPrice;
    const auto choose = [t](int number) { t->changeStick(number); };
    ui::Column lists = LeftColumn();
    t->ScrolViewStick = ui::Group(p, "Bonnet", lists.Here({kColumn, kColumn}));
    MakePictureList(t->ScrolViewStick->transform(), library.Stickers(), "Sticker", 3, {136, 136},
                    16, choose);
    t->ScrolViewFlag = ui::Group(p, "Window", lists.Here({kColumn, 308}));
    MakePictureList(t->ScrolViewFlag->transform(), library.Flags(), "Flag", 4, {98, 65}, 16,
                    choose);
    const Ref<CameraWhileShown> flagView = t->ScrolViewFlag->AddComponent<CameraWhileShown>();
    flagView->view = views.rear;
    flagView->main = garage_.mainCamera;

    const ui::BuyButton buy = MakePanelBuy(p, [t] { t->BuyResult(); });
    t->ButBuy = ui::ObjectOf(buy.button);
    ui::MakeButton(p, "Back", kBack, Say(text::Back),
                   BackToMenu(panel, t->ButBuy, [s] { s->UpdateSticker(); }), colour::Quiet);

    // The choice opens the list under its title and price, with nothing chosen yet.
    const auto open = [t, choice, title = panelMade.title, price = buy.price](int list) {
        return [t, choice, title, price, list] {
            choice->SetActive(false);
            title->text = Say(list == 0 ? text::BonnetSticker : text::WindowFlag);
            price->text = std::to_string(list == 0 ? t->price1 : t->price2);
            t->ButBuy->SetActive(false);
            t->OnStick();
            t->UseMode(list);
        };
    };
    ui::Column column = LeftColumn();
    where->stick = ui::ObjectOf(ui::MakeButton(c, "Bonnet", column.Next({kColumn, 110}),
                                               Say(text::BonnetSticker), open(0)));
    where->flag = ui::ObjectOf(
        ui::MakeButton(c, "Window", column.Next({kColumn, 110}), Say(text::WindowFlag), open(1)));
    entries.stickers = OpenFromMenu(choice);
}

void GarageWorkshop::BuildSuspension(const Views& views, Entries& entries) {
    const WorkshopPanel made = MakePanel(root_->transform(), "Suspension", &text::Suspension);
    const Ref<SceneObject> panel = made.object;
    Transform& p = panel->transform();
    const Ref<SelectCar> s = garage_.selectCar;
    const Ref<TunPodveska> suspension = panel->AddComponent<TunPodveska>();
    suspension->tunPodveskaPan = panel;
    suspension->TunPan = menu_;
    suspension->cof = kSuspensionStep;
    suspension->price = kSuspensionPrice;
    suspension->main = garage_.mainCamera;
    suspension->camera2 = views.side;
    // Under the car, which the side view shows across the middle of the screen.
    ui::Row row({0.5f, 0}, {-170, 30}, 40);
    ui::MakeButton(p, "Lower", row.Next({300, 110}), Say(text::Lower),
                   [suspension] { suspension->UoDownBody(false); });
    ui::MakeButton(p, "Higher", row.Next({300, 110}), Say(text::Higher),
                   [suspension] { suspension->UoDownBody(true); });
    const ui::BuyButton buy = MakePanelBuy(p, [suspension] { suspension->BuyResult(); });
    suspension->ButBuy = ui::ObjectOf(buy.button);
    buy.price->text = std::to_string(kSuspensionPrice);
    ui::MakeButton(p, "Back", kBack, Say(text::Back),
                   BackToMenu(panel, suspension->ButBuy,
                              [s, suspension] {
                                  suspension->OnOffDiskTunMode(false);
                                  s->UpdateCarPodveska();
                              }),
                   colour::Quiet);
    // Seen from the side.
    entries.suspension = OpenFromMenu(panel, [s, suspension] {
        s->OpenTunPodveksa();
        suspension->OnOffDiskTunMode(true);
    });
}

void GarageWorkshop::BuildTint(Entries& entries) {
    const WorkshopPanel made = MakePanel(root_->transform(), "Tint", &text::Tint);
    const Ref<SceneObject> panel = made.object;
    Transform& p = panel->transform();
    const Ref<SelectCar> s = garage_.selectCar;
    const Ref<TunTonirovka> t = panel->AddComponent<TunTonirovka>();
    t->tunTonirovkaPan = panel;
    t->TunPan = menu_;
    t->price = kTintPrice;
    t->Data = garage_.catalogue;
    ui::Column left = LeftColumn();
    left.Skip(kCaptionRoom);
    const Ref<engine::Slider> slider = MakeSlider(p, "Tint", left.Next({kColumn, 70}));
    Caption(slider->transform(), "Clear", Above({210, 52}), Say(text::Clear));
    Caption(slider->transform(), "Dark", Above({210, 52}, true), Say(text::Dark), 40,
            engine::TextAnchor::MiddleRight);
    auto passOn = panel->AddComponent<UIUpdateTonirovka>();
    passOn->Ton = t;
    passOn->Slider = slider;
    const ui::BuyButton buy = MakePanelBuy(p, [t] { t->BuyResult(); });
    t->ButBuy = ui::ObjectOf(buy.button);
    buy.price->text = std::to_string(kTintPrice);
    ui::MakeButton(p, "Back", kBack, Say(text::Back),
                   BackToMenu(panel, t->ButBuy, [s] { s->UpdateCarTonirovka(); }), colour::Quiet);
    entries.tint = OpenFromMenu(panel);
}

// The plate editor: the plate itself, large, in the middle of the screen where the car was,
// with an arrow above and below each of its six characters and the region typed into its
// region box. The car makes way for the plate while it is edited, and shows its stored plate
// when it comes back (a bought plate brings it back itself).
void GarageWorkshop::BuildPlate(Entries& entries) {
    const WorkshopPanel made = MakePanel(root_->transform(), "Plate", &text::Plate);
    const Ref<SceneObject> panel = made.object;
    Transform& p = panel->transform();
    const Ref<SelectCar> s = garage_.selectCar;
    const Ref<UISelectNumber> editor = panel->AddComponent<UISelectNumber>();
    editor->tunNumberPan = panel;
    editor->TunPan = menu_;
    editor->sum = kPlatePrice;
    editor->letter = PlateAlphabet();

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
        editor->tZ.push_back(ui::Label(
            plateFace, "Character " + std::to_string(k),
            From({at.left * kScale, at.bottom * kScale}, {at.width * kScale, at.height * kScale}),
            "", letter ? 150 : 190, Color::black()));
        const float middle = (at.left + at.width / 2) * kScale;
        ui::MakeButton(
            plateFace, "Up " + std::to_string(k),
            From({middle - kArrow.x / 2, kPlateSize.y + kArrowGap}, kArrow), "+",
            [editor, k] { editor->Up(k); }, colour::Quiet, 56);
        ui::MakeButton(
            plateFace, "Down " + std::to_string(k),
            From({middle - kArrow.x / 2, -kArrowGap - kArrow.y}, kArrow), "-",
            [editor, k] { editor->Down(k); }, colour::Quiet, 56);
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
    editor->input = region;
    region->onValueChanged.AddSceneListener(
        [editor](const std::string&) { editor->changeInput(); });

    const ui::BuyButton buy = MakePanelBuy(p, [editor] { editor->SelectNumber(); });
    editor->ButBuy = ui::ObjectOf(buy.button);
    buy.price->text = std::to_string(kPlatePrice);
    const Action carBack = [s] { s->OnOffAuto(true); };
    ui::MakeButton(
        p, "Remove", Place::OnBottomBar(0.5f, {420, 110}), Say(text::NoPlate),
        [editor, back = BackToMenu(panel, nullptr, carBack)] {
            editor->OffNumber();
            back();
        },
        colour::Secondary);
    ui::MakeButton(p, "Back", kBack, Say(text::Back), BackToMenu(panel, nullptr, carBack),
                   colour::Quiet);
    entries.plate = OpenFromMenu(panel, [s] { s->OnOffAuto(false); });
}

// The light kit, fitted and removed for nothing.
void GarageWorkshop::BuildLights(Entries& entries) {
    const WorkshopPanel made = MakePanel(root_->transform(), "Lights", &text::LightKit);
    const Ref<SceneObject> panel = made.object;
    Transform& p = panel->transform();
    const Ref<FlashLightTuning> kits = garage_.kits;
    // Fitting and removing the kit take the same place: one of them shows at a time.
    ui::Column left = LeftColumn();
    kits->butAdd = ui::ObjectOf(ui::MakeButton(
        p, "Fit", left.Here({kColumn, 110}), Say(text::FitKit), [kits] { kits->OnFlashLight(); },
        colour::Positive));
    kits->butDel =
        ui::ObjectOf(ui::MakeButton(p, "Remove", left.Next({kColumn, 110}), Say(text::RemoveKit),
                                    [kits] { kits->OffFlashLight(); }));
    Caption(p, "Free", left.Next({kColumn, 60}), Say(text::Free));
    ui::MakeButton(p, "Back", kBack, Say(text::Back), BackToMenu(panel, nullptr), colour::Quiet);
    entries.lights = OpenFromMenu(panel, [kits] { kits->OnTunPanelFlashLight(); });
}

}  // namespace content
