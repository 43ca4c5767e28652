/*
 * Brings size and depth into range before storing them; IsCreated() stays false until Create() is
 * called.
 */
#include "platform/graphics/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, std::string name_)
    : depth_(depth == 0 || depth == 16 || depth == 24 ? depth : 24) {
    name = std::move(name_);
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine
