#pragma once
// The frame before it reaches the window: cameras draw into it (with several samples a
// pixel when anti-aliasing is on, resolved before the UI), the UI draws over it, and it
// is copied to the window. It stays whole after the frame, so a screenshot reads the
// frame the player last saw.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Sizes the buffers (again only when something changed).
    void Prepare(int width, int height, int samples);
    int width() const { return width_; }
    int height() const { return height_; }

    GLuint sceneFramebuffer() const { return multisample_ ? multisample_ : frame_; }
    GLuint frameFramebuffer() const { return frame_; }
    // Folds the samples into the frame (nothing to do without anti-aliasing).
    void Resolve();
    // Copies the frame into the window's framebuffer of that size.
    void Present(int windowWidth, int windowHeight);
    // The frame's pixels, RGBA8, rows from the top.
    std::vector<uint8_t> ReadPixels() const;

private:
    void Free();

    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint frame_ = 0, frameColor_ = 0, frameDepth_ = 0;
    GLuint multisample_ = 0, multisampleColor_ = 0, multisampleDepth_ = 0;
};

}  // namespace engine
