#pragma once
// The garage's sticker panel: a sticker on the bonnet and a flag on the windows, each from a
// fixed list of materials. Choosing previews the material in its slot of the car's bonnet or
// window renderer; any number of tries costs the list's one price (price1 stickers, price2
// flags); buying stores the chosen number. Buy shows only while the number chosen is not the
// stored one: the sticker or flag the car already wears is never offered or charged. Sticker 8 and
// flag 15 mean none: the slot shows the car's body paint or its tinted glass. The garage reads the
// two lists to show a car's stored sticker and flag.
//
// Scene wiring: the sticker entry calls OnStick and then UseMode(0) (stickers) or UseMode(1)
// (flags); each item of the lists calls changeStick with its number; the buy control calls
// BuyResult; the back control re-applies the stored look (SelectCar::UpdateSticker).
#include <memory>
#include <vector>

#include "platform/graphics/Material.h"
#include "showroom/StickerTables.h"

// The flag and sticker lists (Stcikers, Stick) are the garage's StickerTables.
class TunSticker : public StickerTables {
public:
    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;          // the main tuning panel
    engine::Ref<engine::SceneObject> tunStickPan;     // this panel
    int price1 = 0;                                   // a sticker
    int price2 = 0;                                   // a flag
    engine::Ref<engine::SceneObject> ScrolViewFlag;   // the list of flags
    engine::Ref<engine::SceneObject> ScrolViewStick;  // the list of stickers

    // Takes the car on show and the material lists of its bonnet and window.
    void OnStick();
    // Opens the panel on the sticker list (0) or the flag list (1).
    void UseMode(int mode);
    // Previews sticker or flag number i.
    void changeStick(int i);
    // Buys the number chosen in this opening.
    void BuyResult();

private:
    static constexpr int kNothingChosen = -1;
    // A number other than the stored one of the list is chosen.
    bool Changed() const;

    std::vector<std::shared_ptr<engine::Material>> matsHood;   // the bonnet's list
    std::vector<std::shared_ptr<engine::Material>> matsGlass;  // the window's list
    int sum = 0;                                               // the pending price
    int mode = 0;                                              // 0 sticker, 1 flag
    int iCar = 0;                                              // the car being edited
    int use = kNothingChosen;                                  // the chosen number
};
