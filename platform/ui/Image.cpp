#include "platform/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount > 1 ? 1.0f : amount > 0 ? amount : 0.0f;  // NaN fails both tests
}

}  // namespace engine
