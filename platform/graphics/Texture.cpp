/*
 * Holds an image as one flat byte array, four bytes a pixel, row after row.
 */
#include "platform/graphics/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Texture::Texture(int width, int height, std::string name_)
    : name(std::move(name_)), width_(std::max(0, width)), height_(std::max(0, height)) {
    // Every byte at 255 makes a new texture opaque white; a zero side leaves it without pixels.
    pixels_.assign(size_t(width_) * height_ * 4, 255);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Checked before any member changes, so a throw leaves the old image and version in place.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * height * 4)
        throw std::invalid_argument("texture " + name + ": pixel data does not match its size");
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
