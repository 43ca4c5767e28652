#include "levels/SelectCarX.h"

#include "platform/core/Scene.h"
#include "profile/LevelEntry.h"
#include "profile/StaticVar.h"

void SelectCarX::Start() {
    colorPicker->onColorChanged.AddListener(
        [self = engine::Ref<SelectCarX>(this)](engine::Color c) {
            if (self) self->OnColorChanged(c);  // the menu may go before its picker
        });
    i = 0;
    lenCar = static_cast<int>(cars.size());
    StaticVar::car = 0;
}

void SelectCarX::nextCar(bool next) {
    cars.at(i)->SetActive(false);
    i += next ? 1 : -1;
    if (i >= lenCar) i = 0;
    if (i < 0) i = lenCar - 1;
    cars.at(i)->SetActive(true);
    StaticVar::car = i;
}

void SelectCarX::OnColorChanged(engine::Color c) {
    colorAuto.at(i)->SetColor(c);
}

void SelectCarX::StartLvl(int i_) {
    StaticVar::lvl = i_;
    LevelEntry::mode = LevelEntry::Mode::Xtreme;
    engine::SceneManager::LoadScene(levelHost);
}
