/*
 * Keeps an off-screen picture with depth, plus a multisampled twin when antialiasing is asked for
 * and available. Prepare makes the buffers and must come first; drawing then goes to the
 * multisampled framebuffer if there is one, otherwise to the plain one. Present and ReadPixels
 * read only the plain framebuffer, so with multisampling Resolve has to run after drawing and
 * before either of them.
 */
#include "platform/window/FrameTarget.h"

#include <algorithm>
#include <cstring>

namespace engine {

FrameTarget::~FrameTarget() {
    Free();
}

// Deleting the name 0 does nothing in OpenGL, so this also works before the first Prepare and
// without multisampling. The zeroed names make Prepare build anew.
void FrameTarget::Free() {
    glDeleteFramebuffers(1, &frame_);
    glDeleteTextures(1, &frameColor_);
    glDeleteRenderbuffers(1, &frameDepth_);
    glDeleteFramebuffers(1, &multisample_);
    glDeleteRenderbuffers(1, &multisampleColor_);
    glDeleteRenderbuffers(1, &multisampleDepth_);
    frame_ = frameColor_ = frameDepth_ = multisample_ = multisampleColor_ = multisampleDepth_ = 0;
}

void FrameTarget::Prepare(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, int(most));
    // One sample is no antialiasing, so it counts as none. Limiting comes before the comparison
    // below: asking for 8 where 4 is the most stores 4, and asking for 8 again rebuilds nothing.
    if (samples < 2) samples = 0;
    if (frame_ && width == width_ && height == height_ && samples == samples_) return;
    Free();
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenTextures(1, &frameColor_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &frameDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &frame_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);

    if (samples_) {
        glGenRenderbuffers(1, &multisampleColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &multisampleDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &multisample_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisample_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  multisampleColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  multisampleDepth_);
    }
    // Black until a camera draws.
    for (GLuint fb : {frame_, multisample_}) {
        if (!fb) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void FrameTarget::Resolve() {
    if (!multisample_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_);
    // Resolving samples needs source and destination rectangles of equal size, which Prepare
    // ensures. Only colour is copied; the depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void FrameTarget::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the picture to the window when their sizes differ, without smoothing. The window's
    // framebuffer is left bound afterwards.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
    std::vector<uint8_t> bottomUp(size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    const size_t row = size_t(width_) * 4;
    // OpenGL returns the bottom row first, so the rows are reversed: with a height of 3, output
    // row 0 comes from row 2. The result is tightly packed RGBA, top row first.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out[size_t(y) * row], &bottomUp[size_t(height_ - 1 - y) * row], row);
    return out;
}

}  // namespace engine
