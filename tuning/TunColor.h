#pragma once
// The garage's paint panel. The player repaints the car on show in two modes, the body (with
// a metallic finish slider) and the interior; every change shows on the car's shared
// materials at once, and the panel prices what differs from the look the car had when the
// panel opened (its stored look): price1 for a body colour (either of a two-tone car's), price3
// for the metallic value, both when both differ; price2 for the interior colour. Buy shows
// only while something differs, so the look the car already has is never offered or charged.
// Buying stores the paint in the profile and saves it; a two-tone car's second colour goes to
// the preference store (SecondColour). Rim colour is the wheel panel's.
//
// Scene wiring: the paint controls call OnColorPicker(0) (body) or OnColorPicker(1)
// (interior); the buy control calls BuyResult. The back control must re-apply the stored
// look (SelectCar::UpdateColor) and call OnOffColorTunMode(false): the panel never undoes
// an unbought preview itself. The panel listens to both pickers and to the slider by
// itself. Each opening sets the pickers, without a change, to the colours the car wears
// (the interior has the one picker), so picking any other colour is a change.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class DataAsset;

class TunColor : public engine::Behaviour {
public:
    engine::Ref<engine::Text> priceText;         // the price of the pending change
    engine::Ref<engine::Slider> SliderMetallic;  // its value is the "_Glossiness" itself
    engine::Ref<engine::Image> ImageSlider;      // tinted grey by the metallic value
    engine::Ref<engine::SceneObject> ButBuy;
    engine::Ref<engine::SceneObject> TunPan;       // the main tuning panel
    engine::Ref<engine::SceneObject> tunColorPan;  // this panel
    engine::Ref<DataAsset> data;                   // the car materials
    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::ColorPicker> colorPicker2;  // body mode: the second body material
    engine::Ref<engine::Camera> camMain;            // the garage camera
    engine::Ref<engine::Camera> cameraHelp;         // the interior view
    int price1 = 0;                                 // a new body colour
    int price2 = 0;                                 // a new interior colour
    int price3 = 0;                                 // a new metallic value

    // Listens to both pickers for the component's life.
    void Start() override;

    // Opens the panel in body (0 or less) or interior (1 or more) mode.
    void OnColorPicker(int mode);
    // The first and the second picker's colour changed.
    void OnColorChanged(engine::Color c);
    void OnColorChanged2(engine::Color c);
    // The metallic slider moved.
    void changeValueSliderColor(float value);
    // Copies the body paint on the car into the profile.
    void SaveColor();
    // The interior view on or off; the slider stops reaching the panel.
    void OnOffColorTunMode(bool on);
    // Buys the pending change.
    void BuyResult();

private:
    bool Interior() const { return mode >= 1; }
    static void ShowWorn(engine::ColorPicker& picker,
                         const std::shared_ptr<engine::Material>& material);
    void Paint(bool second, const engine::Color& c);
    // Prices what differs from the look at the opening and offers Buy only for that.
    void Reprice();
    void ShowPrice();

    // The look of the car on show when the panel opened: what costs nothing.
    struct Look {
        std::optional<engine::Color> body, second, interior;
        float metallic = 0;
    };
    static std::optional<engine::Color> ColourOf(const std::shared_ptr<engine::Material>& m);
    Look Worn(int car) const;

    Look opened;            // the look at the opening
    int sum = 0;            // the pending price; 0 when nothing is pending
    float valueSlider = 0;  // the metallic value a body purchase stores
    int mode = 0;           // 0 body, 1 interior
    // The panel's own listener on the slider while the body mode is open.
    engine::Fresh<std::optional<uint64_t>> sliderListener;
};
