/*
 * Polls the garage each update and rewrites the label's text only when the car on show differs
 * from the last one written.
 */
#include "content/props/CarNameLabel.h"

#include "content/cars/CarModels.h"
#include "garage/SelectCar.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace content {

void CarNameLabel::Update() {
    const int car = SelectCar::CarOnShow();
    if (car == shown_) return;
    GetComponent<engine::Text>()->text = CarModels().at(static_cast<size_t>(car)).name;
    shown_ = car;
}

}  // namespace content
