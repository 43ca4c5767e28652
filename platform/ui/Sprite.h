#pragma once
// A picture for UI images: a rectangle of a texture (pixels, lower-left origin). Shared
// by std::shared_ptr like every asset.
#include <memory>
#include <string>

#include "platform/graphics/Texture.h"
#include "platform/math/Rect.h"

namespace engine {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels of the texture that the sprite shows

    Sprite() = default;
    // The whole texture when rect is left empty.
    Sprite(std::shared_ptr<Texture> texture_, Rect rect_ = {}, std::string name_ = {})
        : name(std::move(name_)), texture(std::move(texture_)), rect(rect_) {
        if (texture && rect.width <= 0 && rect.height <= 0)
            rect = {0, 0, float(texture->width()), float(texture->height())};
    }
};

}  // namespace engine
