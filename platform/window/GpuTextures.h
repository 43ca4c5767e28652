#pragma once
// Textures on the GPU: image assets uploaded (again when their pixels change) with
// mipmaps, and render textures as frame buffers with a colour image and, when asked, a
// depth buffer. A render texture's frame buffer is at most `cap` texels on its longer
// side (the quality level's reflection size); it is sampled the same either way. What is
// gone frees its GPU side at the next Sweep.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Texture.h"

namespace engine {

class GpuTextures {
public:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0, height = 0;
    };

    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The texture to sample for an asset: a render texture's colour image, an image's
    // pixels, or plain white for null or an image without pixels.
    GLuint Sampled(const std::shared_ptr<Texture>& texture, int cap);
    // The frame buffer a camera draws into.
    const Target& RenderTarget(const std::shared_ptr<RenderTexture>& texture, int cap);
    GLuint white() const { return white_; }
    void Sweep();

private:
    struct Image {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<Texture> texture;
    };
    struct Rendered {
        Target target;
        std::weak_ptr<RenderTexture> texture;
    };
    static void Free(Target& t);

    GLuint white_ = 0;
    std::unordered_map<const Texture*, Image> images_;
    std::unordered_map<const RenderTexture*, Rendered> targets_;
};

}  // namespace engine
