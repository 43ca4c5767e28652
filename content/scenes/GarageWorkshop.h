#pragma once
// The garage's tuning workshop: its menu and its panels (paint, wheels, stickers and flags,
// suspension, tint, plate, light kit), the views they switch to, and every control wired to
// the tuning components where it is made. The garage scene builds it once its car, its
// controller and the garage UI's group exist, and fills the wheel tables from its cars
// afterwards:
//
//   GarageWorkshop workshop(canvas, {garageUi, selectCar, catalogue, mainCamera, kits});
//   MakeButton(bar, "Tuning", ..., workshop.Opening());   // the garage's way in
//
// Every panel shows a change on the car at once; its Buy (with the price under its caption)
// appears with the first change and buys it; its Back puts the stored look back and returns
// to the menu. The top bar shows the money over every panel (Money). Paths under
// Canvas/Tuning (the garage scene's header lists them all):
//   Menu                      Paint Interior Wheels Suspension Stickers Tint Plate Lights
//                             and Back, out of the workshop
//   Paint                     Colour (picker), Second (picker, two-tone cars, body only),
//                             Metallic (slider 0..1), Buy, Back
//   Wheels                    Stock, Rim 1 .. Rim 8, RimColour (picker), Buy, Back
//   StickerMenu               Bonnet, Window (where the car takes them), Back
//   Stickers                  Bonnet/Sticker 0 .. Sticker 7, Bonnet/None,
//                             Window/Flag 0 .. Flag 14, Window/None, Buy, Back
//   Suspension                Higher, Lower, Buy, Back
//   Tint                      Tint (slider 0..1), Buy, Back
//   Plate                     Up 0 .. Up 5 and Down 0 .. Down 5 (the six characters), Region
//                             (input field), Buy, Remove, Back
//   Lights                    Fit, Remove, Back
// A panel's own logic sits on the panel and starts with its first frame on screen: a script
// runs a frame after opening a panel before it picks a colour there.
#include "content/ui/Widgets.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"

class DataAsset;
class FlashLightTuning;
class OnOffTuning;
class SelectCar;
class TunSticker;
class WheelChange;

namespace content {

// What the workshop works on: the rest of the garage.
struct WorkshopGarage {
    engine::Ref<engine::SceneObject> garageUi;  // hidden while the workshop is open
    engine::Ref<SelectCar> selectCar;
    engine::Ref<DataAsset> catalogue;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<FlashLightTuning> kits;  // the garage cars' roof kits, by garage position
};

class GarageWorkshop {
public:
    // Builds Canvas/Tuning under the canvas, hidden, with its panels' components and views.
    GarageWorkshop(engine::Transform& canvas, const WorkshopGarage& garage);

    // The panels the garage controller works with too; the wheel tables come from the
    // garage's cars.
    const engine::Ref<WheelChange>& wheelChange() const { return wheelChange_; }
    const engine::Ref<TunSticker>& tunSticker() const { return tunSticker_; }

    // What the garage's tuning control does: the workshop opens on its menu.
    ui::Action Opening() const;
    // The money on the workshop's top bar, which shows over every panel; the garage
    // publishes it beside its own, so both show the same money.
    const engine::Ref<engine::Text>& money() const { return money_; }

private:
    struct Views;
    // Each panel's builder gives what its entry in the menu does; the menu comes last.
    struct Entries;
    void BuildPaint(const Views& views, Entries& entries);
    void BuildWheels(const Views& views, Entries& entries);
    void BuildStickers(const Views& views, Entries& entries);
    void BuildSuspension(const Views& views, Entries& entries);
    void BuildTint(Entries& entries);
    void BuildPlate(Entries& entries);
    void BuildLights(Entries& entries);
    void BuildMenu(const Entries& entries);
    // What a panel's entry in the menu does: the menu goes and the panel comes.
    ui::Action OpenFromMenu(engine::Ref<engine::SceneObject> panel, ui::Action also = {}) const;
    // What a panel's Back does: the panel goes, its Buy with it (it comes back with the next
    // change), `also` runs and the menu is back.
    ui::Action BackToMenu(engine::Ref<engine::SceneObject> panel,
                          engine::Ref<engine::SceneObject> buy, ui::Action also = {}) const;

    const WorkshopGarage garage_;
    engine::Ref<engine::SceneObject> root_, menu_;
    engine::Ref<OnOffTuning> back_;
    engine::Ref<WheelChange> wheelChange_;
    engine::Ref<TunSticker> tunSticker_;
    engine::Ref<engine::Text> money_;
};

}  // namespace content
