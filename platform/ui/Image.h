#pragma once
// A picture of the UI: a sprite tinted by the colour (a plain rectangle without one).
// A filled image shows only the fraction fillAmount of it, from the left (stat bars).
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
