#include "garage/SelectCar.h"

#include "platform/core/SharedState.h"

int SelectCar::i;
int SelectCar::lenCar;

namespace {
const engine::SharedState shared([] {
    SelectCar::i = 0;
    SelectCar::lenCar = 0;
});
}  // namespace
