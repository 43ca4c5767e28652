#pragma once
// The garage's wheel panel and the owner of every car's wheel objects. A car wears its own
// stock wheels (wheel number 0) or one of the custom wheel models 1..lenCustomWheel, which
// exist once per corner and move onto whichever car is on show. The panel previews a wheel
// and a rim colour on the car, prices what differs from the stored look (the wheel price for
// another wheel, the colour price for another rim colour, however many were tried) and buys
// it into the profile. Buy shows only while something differs: the wheels and rims the car
// already has are never offered or charged.
#include <memory>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/math/Vector.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Text.h"
#include "showroom/Showroom.h"
#include "showroom/WheelFitting.h"

class WheelChange : public WheelFitting {
public:
    using Wheels = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;          // the main tuning panel
    engine::Ref<engine::SceneObject> tunPodveskaPan;  // this panel
    engine::Ref<engine::Text> priceText;              // the pending price
    int price1 = 0;                                   // a wheel change
    int price2 = 0;                                   // a rim colour change
    int lenCustomWheel = 0;                           // the highest custom wheel number
    // The custom wheel objects per corner, by wheel number; entry 0 may be empty, since
    // wheel 0 is each car's own.
    Wheels RL, RR, FL, FR;
    Wheels RR2, RL2;  // the second rear axle
    // Each car's own wheels per corner, by car index; the second-axle ones only for the
    // cars that have that axle.
    Wheels stockFR, stockRR, stockRL, stockFL, stockRR2, stockRL2;
    engine::Ref<engine::ColorPicker> colorPicker;                   // the rim colour
    std::vector<std::shared_ptr<engine::Material>> ColorDisk;       // rims, by wheel number
    std::vector<std::shared_ptr<engine::Material>> StockColorDisk;  // stock rims, by car index
    engine::Vector3 posMainCamera{0, 0, 0};                         // the garage camera's home
    engine::Ref<engine::Camera> main;                               // the garage camera
    engine::Ref<engine::Camera> disk;                               // the close-up of the wheels

    // The rim colour the profile holds for a car.
    static engine::Color StoredRimColour(int car);
    int StoredWheel(int car, bool log = true) const override;

    // Listens to the rim colour picker.
    void Start() override;

    // The wheel number fitted to the car on show now (the one the panel marks).
    int fittedWheel() const { return iWheelAuto; }
    // The wheel close-up on or off.
    void OnOffDiskTunMode(bool on);
    // Fits wheel number j to the car on show (0: its own) and prices the change.
    void changeWheel(int j);
    // Shows the buy button while something differs from the stored look, else hides it.
    void OnOffButBuy();
    // Paints the fitted rims with c and prices the colour change.
    void OnColorChanged(engine::Color c);
    // Buys the pending change: the fitted wheel, and the rim colour if one was picked.
    void BuyResult();

    // Fits the car on show with its stored wheels and colours custom rims.
    void GetWheel() override;
    // Fits the stored wheel through the panel, so the panel follows it, colours the fitted
    // rims with the stored colour, sets the rim picker to it (no change) and clears the
    // pending price: an unbought preview is gone.
    void UpdateDisk() override;
    // Moves custom wheel j onto the car on show, keeping the wheels' world placement.
    void startAddWheelGame(int j) override;
    // The car's own wheel at every corner it has and its stock rims, in the downloaded car.
    std::function<void()> RefitCar(int car, CarPartMap& parts) override;

private:
    struct Corner {
        Wheels WheelChange::*custom;
        Wheels WheelChange::*stock;
    };
    // Front left, front right, rear left, rear right, then the second rear axle.
    static const Corner kCorners[6];
    static int CornerCount(int car) { return Showroom::HasThirdAxle(car) ? 6 : 4; }

    void HideCustom(int wheel);
    void HideStock(int car, int corners);
    void ShowStock(int car);
    void FitCustom(int wheel, int car);
    void ShowCustom(int wheel, int car);
    engine::Material& FittedRims(int car) const;
    // Prices what differs from the stored wheel and rim colour.
    void Reprice();
    void ShowPrice();

    int sum = 0;                        // the pending price; 0 when nothing is pending
    int iWheelAuto = 0;                 // the wheel number fitted to the car on show
    engine::Vector3 newColor{0, 0, 0};  // the last picked rim colour
    bool colourPicked = false;          // a rim colour was picked since the stored look came
};
