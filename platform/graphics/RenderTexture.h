#pragma once
// A texture that cameras render into (reflections). Its pixels live with the renderer;
// here it has a size and a depth buffer of `depth` bits (0, 16 or 24).
#include <string>

#include "platform/graphics/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    bool isPowerOfTwo = false;

    // Sizes below 1 become 1; another depth than 0, 16 or 24 becomes 24.
    RenderTexture(int width, int height, int depth, std::string name_ = {});

    int depth() const { return depth_; }
    // Whether the renderer holds its image; Release lets it go, Create makes it again.
    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }
    void Release() { created_ = false; }

private:
    int depth_;
    bool created_ = false;
};

}  // namespace engine
