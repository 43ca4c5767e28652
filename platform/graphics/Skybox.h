#pragma once
// The sky a camera draws behind everything when it clears to the sky box.
#include <memory>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"

namespace engine {

class Skybox : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace engine
