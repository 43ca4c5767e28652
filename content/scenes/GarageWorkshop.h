#pragma once
// The garage's tuning workshop: its menu and its panels (paint, wheels, stickers and flags,
// suspension, tint, plate, light kit), the views they switch to, and every control wired to
// the tuning components. The garage scene builds it in two steps, the UI first and the
// wiring once the cars and the garage controller exist:
//
//   GarageWorkshop workshop(canvas);           // Canvas/Tuning and its panels' components
//   ...                                        // the cars fill the wheel, sticker and kit tables
//   workshop.Wire({garageUi, tuningButton, selectCar, catalogue, mainCamera, kits});
//
// Every panel shows a change on the car at once; its Buy (with the price under its caption)
// appears with the first change and buys it; its Back puts the stored look back and returns
// to the menu. Paths under Canvas/Tuning (the garage scene's header lists them all):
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
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"

class DataAsset;
class FlashLightTuning;
class SelectCar;
class TunSticker;
class WheelChange;

namespace content {

// What the workshop works on: the rest of the garage.
struct WorkshopGarage {
    engine::Ref<engine::SceneObject> garageUi;      // hidden while the workshop is open
    engine::Ref<engine::SceneObject> tuningButton;  // opens the workshop
    engine::Ref<SelectCar> selectCar;
    engine::Ref<DataAsset> catalogue;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<FlashLightTuning> kits;  // the garage cars' roof kits, by garage position
};

class GarageWorkshop {
public:
    // Builds Canvas/Tuning under the canvas, hidden, with its panels' components.
    explicit GarageWorkshop(engine::Transform& canvas);

    // The components whose tables come from the garage's cars.
    const engine::Ref<WheelChange>& wheelChange() const { return wheelChange_; }
    const engine::Ref<TunSticker>& tunSticker() const { return tunSticker_; }

    // Gives the panels the garage's car and cameras, makes the workshop's own views, and
    // wires every control (the garage's tuning control too).
    void Wire(const WorkshopGarage& garage);

private:
    void BuildMenu();
    void BuildPaint();
    void BuildWheels();
    void BuildStickers();
    void BuildSuspension();
    void BuildTint();
    void BuildPlate();
    void BuildLights();

    engine::Transform& canvas_;
    engine::Ref<engine::SceneObject> root_, menu_;
    engine::Ref<WheelChange> wheelChange_;
    engine::Ref<TunSticker> tunSticker_;
};

}  // namespace content
