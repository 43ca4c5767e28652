#include "showroom/Showroom.h"

#include "platform/core/SharedState.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

int Showroom::i;
int Showroom::lenCar;

namespace {

const engine::SharedState shared([] {
    Showroom::i = 0;
    Showroom::lenCar = 0;
});

}  // namespace

int Showroom::CarOnShow() {
    return SaveManager::instance->OrderCars.at(i);
}

bool Showroom::HasThirdAxle(int car) {
    const auto& table = StaticVar::moreWheels;
    return car >= 0 && static_cast<size_t>(car) < table.size() && table[car];
}
