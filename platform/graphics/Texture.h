#pragma once
// An image asset: size and RGBA8 pixels (empty for textures that only render targets fill).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

class Texture {
public:
    std::string name;

    Texture() = default;
    Texture(int width, int height, std::string name_ = {});
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA8, rows bottom up
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    Color GetPixel(int x, int y) const;  // clamped to the edges; clear when empty
    // Bumped by every SetPixels, so a copy on the GPU knows when to refresh.
    uint64_t version() const { return version_; }

protected:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
