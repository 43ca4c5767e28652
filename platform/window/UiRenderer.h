#pragma once
// Draws the UI over the frame with Dear ImGui's draw lists and font atlas: every element
// of every canvas where CanvasLayout puts it, back to front. Images show their sprite
// (or a plain rectangle) in their colour, filled ones only their fraction; labels their
// text in DejaVu Sans (Latin and Cyrillic) at their size times the canvas's scale,
// wrapped in their rectangle and aligned; controls their own look: a button or hold
// control without an image a raised plate, a toggle its box and check, a slider its track
// and handle, an input field its box, text and caret, the colour picker its square and
// strips with their markers. A pressed control shows darker, one that is not
// interactable faded.
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/window/GlProgram.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class GpuTextures;
class PointerRouter;
class Text;

class UiRenderer {
public:
    explicit UiRenderer(GpuTextures& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI into the bound frame buffer of that size; returns the draw calls.
    int Draw(int width, int height, const PointerRouter* pointers, float deltaTime);
    // The font file in use, empty when ImGui's own font stands in (no DejaVu found).
    const std::string& fontPath() const { return fontPath_; }

private:
    ImFont* FontFor(float pixels) const;
    void DrawText(ImDrawList& list, const Text& text, float x0, float y0, float x1, float y1,
                  float scale, float alpha);
    int Render();

    GpuTextures& textures_;
    ImGuiContext* context_ = nullptr;
    GlProgram program_;
    GLuint fontTexture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    ImFont* fonts_[4] = {};
    std::string fontPath_;
};

}  // namespace engine
