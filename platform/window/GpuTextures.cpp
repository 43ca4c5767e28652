/*
 * Turns textures into GL names to sample or draw into, caching them by the address of the asset.
 * Sampled sends render textures to RenderTarget and others to an image entry that is uploaded
 * again when the version changes; null or empty ones get a shared white texel. A weak pointer
 * beside each entry shows whether the address still belongs to the same asset, and lets Sweep free
 * what is gone.
 */
#include "platform/window/GpuTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

GLuint MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    // The new texture stays bound, which the uploads that follow rely on.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

// Works on the texture currently bound to GL_TEXTURE_2D, so callers bind first.
void Upload(const Texture& t) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

GpuTextures::GpuTextures() {
    white_ = MakeTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // With no mipmaps here, the default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextures::~GpuTextures() {
    for (auto& [p, image] : images_)
        glDeleteTextures(1, &image.id);
    for (auto& [p, rendered] : targets_)
        Free(rendered.target);
    glDeleteTextures(1, &white_);
}

// GL ignores the name 0 when deleting, so an empty or depthless target can be passed; the reset
// keeps old names from being deleted twice.
void GpuTextures::Free(Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

GLuint GpuTextures::Sampled(const std::shared_ptr<Texture>& texture, int cap) {
    if (!texture) return white_;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture))
        return RenderTarget(rt, cap).color;
    if (texture->pixels().empty() || texture->width() <= 0 || texture->height() <= 0) return white_;
    Image& image = images_[texture.get()];
    if (image.texture.lock() != texture) {  // new, or a new texture at a freed one's address
        // The dead asset's GL texture is still held here if no Sweep came between.
        if (image.id) glDeleteTextures(1, &image.id);
        image = {MakeTexture(), texture->version(), texture};
        Upload(*texture);
    } else if (image.version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, image.id);
        Upload(*texture);
        image.version = texture->version();
    }
    return image.id;
}

const GpuTextures::Target& GpuTextures::RenderTarget(const std::shared_ptr<RenderTexture>& texture,
                                                     int cap) {
    // The longer side is held to cap and the shape kept, never enlarging: 1024 by 512 with cap 256
    // shrinks by 0.25 to 256 by 128. A cap below 1 counts as 1, and neither side falls below 1.
    const float shrink = std::min(
        1.0f, float(std::max(1, cap)) / float(std::max(texture->width(), texture->height())));
    const int w = std::max(1, int(std::lround(texture->width() * shrink)));
    const int h = std::max(1, int(std::lround(texture->height() * shrink)));
    Rendered& r = targets_[texture.get()];
    // A different cap can change the size, which rebuilds the target and loses its picture.
    if (r.texture.lock() == texture && r.target.width == w && r.target.height == h) return r.target;
    Free(r.target);
    r.texture = texture;
    Target& t = r.target;
    t.width = w;
    t.height = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // Storage without pixels; the clear at the end gives it a defined, transparent picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // A depth of 0 means no buffer; 16 gets 16 bits and other positive values get 24.
    if (texture->depth() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              texture->depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    texture->Create();
    return t;
}

void GpuTextures::Sweep() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = images_.erase(it);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        Free(it->second.target);
        it = targets_.erase(it);
    }
}

}  // namespace engine
