#pragma once
// The player's own levels in the garage's choice of drive: a column "Own" beside the
// panel with a button per level file in the data folder's levels/ (named and captioned
// by the file's name without .json, the first kMaxListed by name). A press reads the file
// and starts the level host on it; a damaged file starts nothing and shows its message
// in Own/Message (and the log). The choice of drive starts over from the test ground.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class SelectCar;

namespace content {

class PlayerLevels {
public:
    static constexpr int kMaxListed = 6;

    // Builds the column in the choice of drive's panel; a level starts through the garage.
    static void Build(engine::Transform& levels, const engine::Ref<SelectCar>& garage);
};

}  // namespace content
