#include "tuning/TunColor.h"

#include <string>

#include "profile/BAS_StaticVar.h"
#include "profile/BuyAndSave.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"
#include "showroom/DataAsset.h"
#include "showroom/SecondColour.h"
#include "showroom/Showroom.h"

using engine::Ref;

void TunColor::Start() {
    // The listeners keep a Ref and ask it for the panel on each call instead of capturing this, so
    // an event that arrives once get() gives null is ignored.
    const Ref<TunColor> self(this);
    colorPicker->onColorChanged.AddListener([self](engine::Color c) {
        if (TunColor* panel = self.get()) panel->OnColorChanged(c);
    });
    colorPicker2->onColorChanged.AddListener([self](engine::Color c) {
        if (TunColor* panel = self.get()) panel->OnColorChanged2(c);
    });
}

std::optional<engine::Color> TunColor::ColourOf(const std::shared_ptr<engine::Material>& m) {
    return m ? std::optional(m->color()) : std::nullopt;
}

TunColor::Look TunColor::Worn(int car) const {
    const auto& second = data->ColorAutoMat2;
    const auto& interior = data->ColorSalonMat;
    const size_t k = static_cast<size_t>(car);
    return {ColourOf(data->ColorAutoMat.at(car)),
            k < second.size() ? ColourOf(second[k]) : std::nullopt,
            k < interior.size() ? ColourOf(interior[k]) : std::nullopt,
            Interior() ? opened.metallic : valueSlider};
}

void TunColor::OnColorPicker(int opening) {
    sum = 0;
    tunColorPan->SetActive(true);
    mode = opening;
    const int car = Showroom::CarOnShow();
    // Nothing differs yet from what the car wears.
    ButBuy->SetActive(false);
    if (!Interior()) {
        engine::Slider& slider = *SliderMetallic;
        // Showing the stored value is not a change: the panel listens only afterwards, and
        // only once however often the mode is opened.
        if (*sliderListener) slider.onValueChanged.RemoveListener(**sliderListener);
        slider.SetValue(SaveManager::instance->MetalicaAuto.at(car));
        valueSlider = slider.value();
        sliderListener = slider.onValueChanged.AddListener([self = Ref<TunColor>(this)](float v) {
            if (TunColor* panel = self.get()) panel->changeValueSliderColor(v);
        });
        slider.sceneObject().SetActive(true);
        opened = Worn(car);
        const auto& second = data->ColorAutoMat2;
        const bool twoTone = static_cast<size_t>(car) < second.size() && second[car];
        colorPicker2->sceneObject().SetActive(twoTone);
        ShowWorn(*colorPicker, data->ColorAutoMat.at(car));
        if (twoTone) ShowWorn(*colorPicker2, second[car]);
        return;
    }
    // One picker paints the interior.
    opened = Worn(car);
    colorPicker2->sceneObject().SetActive(false);
    ShowWorn(*colorPicker, data->ColorSalonMat.at(car));
    // The interior view looks down at the interior anchor of the car on show.
    const engine::Transform& anchor =
        BAS_StaticVar::dataAsset->cars.at(car)->transform().GetChild(0).GetChild(0);
    cameraHelp->transform().SetPosition(anchor.position());
    cameraHelp->transform().SetEulerAngles({30, 0, 0});
    cameraHelp->SetEnabled(true);
    SliderMetallic->sceneObject().SetActive(false);
    camMain->sceneObject().SetActive(false);
}

// A picker opens on the colour the car wears, so that any other colour picked is a change,
// also one previewed in an earlier visit and left without buying.
void TunColor::ShowWorn(engine::ColorPicker& picker,
                        const std::shared_ptr<engine::Material>& material) {
    if (material) picker.SetColorWithoutNotify(material->color());
}

void TunColor::OnColorChanged(engine::Color c) {
    Paint(false, c);
}

void TunColor::OnColorChanged2(engine::Color c) {
    Paint(true, c);
}

void TunColor::Paint(bool second, const engine::Color& c) {
    const int car = Showroom::CarOnShow();
    if (Interior())
        Need(data->ColorSalonMat.at(car)).SetColor(c);
    else
        Need((second ? data->ColorAutoMat2 : data->ColorAutoMat).at(car)).SetColor(c);
    Reprice();
}

void TunColor::changeValueSliderColor(float value) {
    const int car = Showroom::CarOnShow();
    Need(data->ColorAutoMat.at(car)).SetFloat("_Glossiness", value);
    const auto& second = data->ColorAutoMat2;
    if (static_cast<size_t>(car) < second.size() && second[car])
        second[car]->SetFloat("_Glossiness", value);
    ImageSlider->color = {value, value, value, 1};
    valueSlider = value;
    Reprice();
}

void TunColor::Reprice() {
    const Look now = Worn(Showroom::CarOnShow());
    if (Interior())
        sum = now.interior != opened.interior ? price2 : 0;
    else
        sum = (now.body != opened.body || now.second != opened.second ? price1 : 0) +
              (now.metallic != opened.metallic ? price3 : 0);
    ShowPrice();
    ButBuy->SetActive(sum > 0);
}

void TunColor::SaveColor() {
    const int car = Showroom::CarOnShow();
    const engine::Color paint = Need(data->ColorAutoMat.at(car)).color();
    SaveManager& profile = *SaveManager::instance;
    profile.ColorAutoR.at(car) = paint.r;
    profile.ColorAutoG.at(car) = paint.g;
    profile.ColorAutoB.at(car) = paint.b;
}

void TunColor::OnOffColorTunMode(bool on) {
    cameraHelp->SetEnabled(on);
    camMain->sceneObject().SetActive(!on);
    SliderMetallic->onValueChanged.RemoveAllListeners();
    // The listener this id named went with the call above; a kept id would make the next
    // OnColorPicker remove a listener that is gone.
    sliderListener = std::nullopt;
}

void TunColor::BuyResult() {
    if (sum <= 0) return;  // the car has this look already
    const int car = Showroom::CarOnShow();
    // The paint to store is read before any money moves: a purchase that takes money always
    // stores its paint.
    if (Interior()) {
        const engine::Color paint = Need(data->ColorSalonMat.at(car)).color();
        if (!BuyAndSave(sum, [&](SaveManager& p) {
                p.ColorSalonR.at(car) = paint.r;
                p.ColorSalonG.at(car) = paint.g;
                p.ColorSalonB.at(car) = paint.b;
            }))
            return;
    } else {
        Need(data->ColorAutoMat.at(car));
        const auto& seconds = data->ColorAutoMat2;
        const std::optional<engine::Color> second =
            static_cast<size_t>(car) < seconds.size() ? ColourOf(seconds[car]) : std::nullopt;
        if (!BuyAndSave(sum, [&](SaveManager& p) {
                p.MetalicaAuto.at(car) = valueSlider;
                SaveColor();
                if (second && second != opened.second) SecondColour::Store(car, *second);
            }))
            return;
    }
    tunColorPan->SetActive(false);
    ButBuy->SetActive(false);
    TunPan->SetActive(true);
    OnOffColorTunMode(false);
}

void TunColor::ShowPrice() {
    priceText->text = std::to_string(sum);
}
