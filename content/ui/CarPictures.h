#pragma once
// The catalogue's car pictures: a side view of each car, drawn from its own numbers (the
// body in its factory paint, the glass, the wheels), that the garage shows in place of a car
// still to be downloaded. Made on first use and kept for the whole process, shared by every
// engine (nothing changes a picture).
#include <memory>

#include "platform/ui/Sprite.h"

namespace content {

class CarPictures {
public:
    static constexpr int kWidth = 384, kHeight = 192;

    // The picture of car carIndex (0..11); throws std::out_of_range for another index.
    static std::shared_ptr<engine::Sprite> Of(int carIndex);
};

}  // namespace content
