/*
 * Draws the scene's UI over the finished frame, using a private ImGui context only to lay out
 * glyphs and tessellate shapes. Draw walks the rectangles that CanvasLayout::Collect returns, in
 * that order, so later ones cover earlier ones, and adds their images, controls and text to one
 * background draw list. Render then uploads the resulting vertices and issues the GL calls.
 * Inside, coordinates are pixels with y downwards; Box does the conversion from the engine's
 * upward y. The constructor, Draw and the destructor need the GL context current.
 */
#include "platform/window/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/GpuTextures.h"
#include "platform/window/Shaders.h"

namespace engine {

namespace {

// Must stay in ascending order: FontFor takes the first size that is large enough and falls back
// to the last.
constexpr float kFontSizes[4] = {14, 24, 40, 64};  // pixels, as baked
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// Fades a colour on top of its own alpha, so a 0.25 shadow on a control at half strength is drawn
// at 0.125.
ImU32 Rgba(const Color& c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Leaves alpha alone, so a pressed control darkens without becoming more transparent.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// ImGui carries the GL texture name as an opaque handle, and Render casts it back the same way
// before binding.
ImTextureID TextureId(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
}

const Color kPlate{0.93f, 0.94f, 0.96f, 1};
const Color kEdge{0.35f, 0.38f, 0.45f, 1};
const Color kAccent{0.16f, 0.55f, 0.95f, 1};
const Color kInk{0.12f, 0.12f, 0.14f, 1};

// Screen rectangle (lower-left origin) as ImGui corners (upper-left origin).
struct Box {
    // The top edge comes from the rectangle's upper bound: on a screen 720 high, y = 100 with
    // height 50 becomes y0 = 570 and y1 = 620.
    float x0, y0, x1, y1;
    Box(const Rect& r, float screenHeight)
        : x0(r.x), y0(screenHeight - r.yMax()), x1(r.xMax()), y1(screenHeight - r.y) {}
    // Takes corners that are already in ImGui's orientation, as Part produces them.
    Box(float a, float b, float c, float d) : x0(a), y0(b), x1(c), y1(d) {}
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    // A part given in fractions of this box, y from the bottom.
    Box Part(const Rect& f) const {
        // In a box from y 100 to 200, a part at y = 0.25 with height 0.5 covers 125 to 175.
        return {x0 + f.x * w(), y1 - f.yMax() * h(), x0 + f.xMax() * w(), y1 - f.y * h()};
    }
};

// The order of the calls is the stacking: a shadow two pixels lower, the plate over it, then the
// outline.
void DrawPlate(ImDrawList& l, const Box& b, const Color& fill, float alpha) {
    const float round = std::min(b.h(), b.w()) * 0.18f;
    l.AddRectFilled({b.x0, b.y0 + 2}, {b.x1, b.y1 + 2}, Rgba({0, 0, 0, 0.25f}, alpha), round);
    l.AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, Rgba(fill, alpha), round);
    l.AddRect({b.x0, b.y0}, {b.x1, b.y1}, Rgba(kEdge, alpha * 0.6f), round, 0, 1.0f);
}

// The check box is a square at the left end of the box, inset equally from the top and the left. A
// box 200 by 40 gives a side of 32 and an inset of 4, which leaves the rest for a label.
void DrawToggle(ImDrawList& l, const Box& b, const Toggle& t, float alpha) {
    const float side = std::min(b.w(), b.h()) * 0.8f;
    const float x = b.x0 + (b.h() - side) * 0.5f, y = b.y0 + (b.h() - side) * 0.5f;
    l.AddRectFilled({x, y}, {x + side, y + side}, Rgba(Color::white(), alpha), side * 0.15f);
    l.AddRect({x, y}, {x + side, y + side}, Rgba(kEdge, alpha), side * 0.15f, 0, 2.0f);
    if (t.isOn()) {
        const ImVec2 check[3] = {{x + side * 0.2f, y + side * 0.52f},
                                 {x + side * 0.42f, y + side * 0.74f},
                                 {x + side * 0.8f, y + side * 0.28f}};
        l.AddPolyline(check, 3, Rgba(kAccent, alpha), 0, std::max(2.0f, side * 0.12f));
    }
}

// The track is shortened by the knob's radius at both ends, so the knob stays inside the box at 0
// and at 1. A box 200 by 40 has radius 14 and a track of 172; the value 0.5 puts the knob at 14 +
// 86 = 100.
void DrawSlider(ImDrawList& l, const Box& b, const Slider& s, float alpha) {
    const float cy = (b.y0 + b.y1) * 0.5f, half = std::max(2.0f, b.h() * 0.12f);
    const float r = std::max(4.0f, b.h() * 0.35f);
    const float x0 = b.x0 + r, x1 = b.x1 - r;
    const float at = x0 + (x1 - x0) * std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    l.AddRectFilled({x0, cy - half}, {x1, cy + half}, Rgba({0.75f, 0.77f, 0.8f, 1}, alpha), half);
    l.AddRectFilled({x0, cy - half}, {at, cy + half}, Rgba(kAccent, alpha), half);
    l.AddCircleFilled({at, cy}, r, Rgba(Color::white(), alpha), 24);
    l.AddCircle({at, cy}, r, Rgba(kEdge, alpha), 24, 1.5f);
}

void DrawPicker(ImDrawList& l, const Box& b, const ColorPicker& p, float alpha) {
    const Box sq = b.Part(p.SquareRect());
    const ImU32 white = Rgba(Color::white(), alpha), black = Rgba(Color::black(), alpha);
    const ImU32 hue = Rgba(ColorPicker::FromHsv(p.hue(), 1, 1), alpha);
    // Corner colours go clockwise from the upper left. This layer runs from white on the left to
    // the pure hue on the right, and the next darkens it from clear at the top to black at the
    // bottom. Together they show saturation rightwards and value upwards, which is how the marker
    // is placed.
    l.AddRectFilledMultiColor({sq.x0, sq.y0}, {sq.x1, sq.y1}, white, hue, hue, white);
    l.AddRectFilledMultiColor({sq.x0, sq.y0}, {sq.x1, sq.y1}, Rgba(Color::clear()),
                              Rgba(Color::clear()), black, black);
    const ImVec2 mark{sq.x0 + p.saturation() * sq.w(), sq.y1 - p.value() * sq.h()};
    l.AddCircle(mark, 6, Rgba(Color::white(), alpha), 16, 2.5f);
    l.AddCircle(mark, 7.5f, Rgba(Color::black(), alpha * 0.6f), 16, 1.0f);

    const Box strip = b.Part(p.HueRect());
    // Six bands, from the bottom up, because a linear blend of two colours follows the hue circle
    // only within a sixth of it. One gradient over the whole strip would miss the hues between.
    for (int i = 0; i < 6; ++i) {
        const float ya = strip.y1 - strip.h() * float(i) / 6,
                    yb = strip.y1 - strip.h() * float(i + 1) / 6;
        const ImU32 lo = Rgba(ColorPicker::FromHsv(float(i) / 6, 1, 1), alpha);
        const ImU32 hi = Rgba(ColorPicker::FromHsv(float(i + 1) / 6, 1, 1), alpha);
        l.AddRectFilledMultiColor({strip.x0, yb}, {strip.x1, ya}, hi, hi, lo, lo);
    }
    const float hy = strip.y1 - p.hue() * strip.h();
    l.AddRect({strip.x0 - 2, hy - 3}, {strip.x1 + 2, hy + 3}, Rgba(Color::white(), alpha), 2, 0, 2);

    if (!p.showAlpha) return;
    const Box a = b.Part(p.AlphaRect());
    // Half the bar's width gives two columns of squares, and the lower limit of 4 keeps a very
    // narrow bar from needing a huge number of them. The squares are trimmed at the bar's edges.
    const float cell = std::max(4.0f, a.w() / 2);
    for (float y = a.y0; y < a.y1; y += cell)
        for (float x = a.x0; x < a.x1; x += cell) {
            // Column plus row decides the shade, so neighbours alternate.
            const bool dark = int((x - a.x0) / cell + (y - a.y0) / cell) % 2;
            l.AddRectFilled({x, y}, {std::min(x + cell, a.x1), std::min(y + cell, a.y1)},
                            Rgba(dark ? Color{0.6f, 0.6f, 0.6f, 1} : Color::white(), alpha));
        }
    // Both ends share the same red, green and blue, so the gradient over the checkerboard changes
    // only in opacity, from solid at the top to clear at the bottom.
    Color solid = p.color(), clear = p.color();
    solid.a = 1;
    clear.a = 0;
    l.AddRectFilledMultiColor({a.x0, a.y0}, {a.x1, a.y1}, Rgba(solid, alpha), Rgba(solid, alpha),
                              Rgba(clear), Rgba(clear));
    const float ay = a.y1 - p.color().a * a.h();
    l.AddRect({a.x0 - 2, ay - 3}, {a.x1 + 2, ay + 3}, Rgba(Color::white(), alpha), 2, 0, 2);
}

}  // namespace

// Builds everything that lasts between frames: the context, the font atlas texture and the vertex
// array. The fonts have to be added before the atlas is fetched, since fetching it is what bakes
// them.
UiRenderer::UiRenderer(GpuTextures& textures)
    : textures_(textures), program_("ui", shaders::kUiVertex, shaders::kUiFragment) {
    IMGUI_CHECKVERSION();
    // Remembered before the new context exists, because ImGui makes a new context current by
    // itself when there was none.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved
    io.LogFilename = nullptr;
    // Lets one draw list pass 65,536 vertices with 16-bit indices by giving each command a vertex
    // offset. Render has to apply that offset, so this flag and its base-vertex draw belong
    // together.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    for (const char* file : kFontFiles)
        if (std::filesystem::exists(file)) {
            fontPath_ = file;
            break;
        }
    if (fontPath_.empty()) Log("UI: DejaVu Sans not found; labels use a font without Cyrillic");
    for (int i = 0; i < 4; ++i) {
        ImFontConfig config;
        // Small glyphs get two horizontal samples per pixel for smoother edges; large ones look
        // fine with one and take less room in the atlas.
        config.OversampleH = kFontSizes[i] < 30 ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        if (!fontPath_.empty()) {
            // The Cyrillic ranges include basic Latin too, so one font serves both scripts.
            fonts_[i] = io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), kFontSizes[i], &config,
                                                     io.Fonts->GetGlyphRangesCyrillic());
        } else {
            config.SizePixels = kFontSizes[i];
            fonts_[i] = io.Fonts->AddFontDefault(&config);
        }
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(TextureId(fontTexture_));
    // Frees only the pixels held in memory, now that GL has them. The glyph sizes stay for
    // measuring text.
    io.Fonts->ClearTexData();

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so Render gets it back with the
    // array and rebinds only the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // The colour is four packed bytes; normalizing turns 0 to 255 into 0 to 1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);
    // Hands back the caller's context if there was one; otherwise this one stays current.
    ImGui::SetCurrentContext(previous ? previous : context_);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &fontTexture_);
    // The context owns its font atlas, so the pointers in fonts_ end here as well.
    ImGui::DestroyContext(context_);
}

// Accepts a baked size up to a tenth too small, preferring a slight stretch to a big reduction. 26
// pixels ask for at least 23.4 and get the 24 font, 27 ask for 24.3 and get the 40. Anything
// larger than the last size is stretched from it.
ImFont* UiRenderer::FontFor(float pixels) const {
    for (int i = 0; i < 4; ++i)
        if (kFontSizes[i] >= pixels * 0.9f) return fonts_[i];
    return fonts_[3];
}

// Splits the text into lines first, since their number sets the height that vertical alignment
// needs, then places and draws each line. Text taller than the rectangle runs over it; nothing
// here clips it. The bounds are in pixels, while the font size is in canvas units and is
// multiplied by the scale.
void UiRenderer::DrawText(ImDrawList& list, const Text& text, float x0, float y0, float x1,
                          float y1, float scale, float alpha) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const float size = float(text.fontSize) * scale;
    ImFont* font = FontFor(size);
    const float width = std::max(1.0f, x1 - x0);
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    // Lines broken at the rectangle's width and at new lines.
    struct Line {
        const char *from, *to;
        float width;
    };
    std::vector<Line> lines;
    for (const char* s = begin; s < end;) {
        // The first argument is a ratio to the baked size, not a size in pixels.
        const char* stop = font->CalcWordWrapPositionA(size / font->FontSize, s, end, width);
        if (stop == s) stop = s + 1;  // a word wider than the box still moves on
        // A new line inside the stretch that fits ends the line early and is itself skipped. Two
        // in a row give an empty line that still takes its height, while one at the very end adds
        // nothing.
        const char* nl = std::find(s, stop, '\n');
        const char* to = nl < stop ? nl : stop;
        lines.push_back({s, to, font->CalcTextSizeA(size, FLT_MAX, 0, s, to).x});
        s = nl < stop ? nl + 1 : stop;
        // Only after a wrap: spaces that follow a new line in the text are kept as indentation.
        while (s < end && *s == ' ' && nl >= stop)
            ++s;  // a wrap eats the spaces at it
    }
    const float lineHeight = size * 1.15f;
    const float height = lineHeight * float(lines.size());
    const int a = int(text.alignment);
    // The alignment counts row by row through a three by three grid, so 5 means column 2 and row
    // 1: right, middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? y0 : row == 1 ? (y0 + y1 - height) * 0.5f : y1 - height;
    const ImU32 color = Rgba(text.color, alpha);
    for (const Line& line : lines) {
        const float x = column == 0   ? x0
                        : column == 1 ? (x0 + x1 - line.width) * 0.5f
                                      : x1 - line.width;
        // Whole pixels keep the baked glyphs sharp. The offset centres the glyphs in the taller
        // line: size 20 has a line height of 23 and starts 1.5 lower.
        list.AddText(font, size, {std::round(x), std::round(y + (lineHeight - size) * 0.5f)}, color,
                     line.from, line.to);
        y += lineHeight;
    }
}

// Runs one complete ImGui frame and returns the number of GL draw calls. `pointers` may be null,
// and then nothing shows as pressed or focused.
int UiRenderer::Draw(int width, int height, const PointerRouter* pointers, float deltaTime) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    // ImGui requires time to advance between frames, so a paused or repeated frame passes a tiny
    // step instead of zero.
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const int textureCap = QualitySettings::current().reflectionSize;
    const float screenHeight = float(height);

    for (const auto& e : CanvasLayout::Collect({float(width), float(height)})) {
        SceneObject& o = e.rect->sceneObject();
        const Box box(e.screen, screenHeight);
        if (box.w() <= 0 || box.h() <= 0) continue;
        auto control = o.GetComponent<Selectable>();
        float alpha = 1, shade = 1;
        // A disabled control component neither dims nor shades the image on its object.
        if (control && control->isActiveAndEnabled()) {
            if (!control->IsInteractable()) alpha = 0.5f;
            if (pointers && pointers->IsPressed(*control)) shade = 0.8f;
        }
        auto image = o.GetComponent<Image>();
        if (image && image->isActiveAndEnabled()) {
            Color tint = Shade(image->color, shade);
            float x1 = box.x1;
            // A filled image is cut off on the right, not squeezed: at 0.25 a box 200 wide draws
            // 50 pixels.
            if (image->type == Image::Type::Filled) x1 = box.x0 + box.w() * image->fillAmount();
            if (image->sprite && image->sprite->texture) {
                const Sprite& s = *image->sprite;
                const float tw = float(std::max(1, s.texture->width()));
                const float th = float(std::max(1, s.texture->height()));
                // The texture's right coordinate is cut by the same fraction as the box, which
                // keeps the picture's proportions.
                const float fill = image->type == Image::Type::Filled ? image->fillAmount() : 1;
                // Texture rows run bottom up: v grows upwards.
                const ImVec2 uv0{s.rect.x / tw, s.rect.yMax() / th};
                const ImVec2 uv1{(s.rect.x + s.rect.width * fill) / tw, s.rect.y / th};
                list.AddImage(TextureId(textures_.Sampled(s.texture, textureCap)), {box.x0, box.y0},
                              {x1, box.y1}, uv0, uv1, Rgba(tint, alpha));
            } else {
                // An image without a sprite or texture is a plain rectangle of its colour.
                list.AddRectFilled({box.x0, box.y0}, {x1, box.y1}, Rgba(tint, alpha));
            }
        } else if (control && control->isActiveAndEnabled() &&
                   (dynamic_cast<Button*>(control.get()) ||
                    dynamic_cast<HoldButton*>(control.get()))) {
            // Reached only when no active image draws the button. A hold button also darkens by
            // its own held state, whether or not a pointer presses it now.
            const bool held = dynamic_cast<HoldButton*>(control.get()) &&
                              static_cast<HoldButton&>(*control).held();
            DrawPlate(list, box, Shade(kPlate, held ? 0.8f : shade), alpha);
        }

        // Controls come after the image, so an image on the same object serves as their
        // background.
        if (control && control->isActiveAndEnabled()) {
            if (auto* t = dynamic_cast<Toggle*>(control.get())) DrawToggle(list, box, *t, alpha);
            if (auto* s = dynamic_cast<Slider*>(control.get())) DrawSlider(list, box, *s, alpha);
            if (auto* p = dynamic_cast<ColorPicker*>(control.get()))
                DrawPicker(list, box, *p, alpha);
            if (auto* f = dynamic_cast<InputField*>(control.get())) {
                const bool focused = pointers && pointers->focused() == f;
                if (!image) {
                    list.AddRectFilled({box.x0, box.y0}, {box.x1, box.y1},
                                       Rgba(Color::white(), alpha), 4);
                    list.AddRect({box.x0, box.y0}, {box.x1, box.y1},
                                 Rgba(focused ? kAccent : kEdge, alpha), 4, 0,
                                 focused ? 2.0f : 1.0f);
                }
                // A temporary text lets the field use the same layout code as labels.
                Text shown;
                shown.text = f->text();
                // Divided by the scale because DrawText multiplies by it again: a box 40 pixels
                // high at scale 2 gets font size 11, drawn at 22 pixels.
                shown.fontSize = int(std::max(8.0f, box.h() * 0.55f / e.scale));
                shown.alignment = TextAnchor::MiddleLeft;
                shown.color = kInk;
                const float pad = box.h() * 0.2f;
                DrawText(list, shown, box.x0 + pad, box.y0, box.x1 - pad, box.y1, e.scale, alpha);
                // The caret blinks once a second and is visible for a little over half of it.
                if (focused && std::fmod(Time::unscaledTime, 1.0f) < 0.55f) {
                    const float size = float(shown.fontSize) * e.scale;
                    // Measured with the font and size DrawText picks, so the caret stands just
                    // behind the last character of text that fits on one line.
                    const float tx =
                        box.x0 + pad +
                        FontFor(size)->CalcTextSizeA(size, FLT_MAX, 0, shown.text.c_str()).x;
                    list.AddLine({tx + 1, box.y0 + box.h() * 0.2f},
                                 {tx + 1, box.y1 - box.h() * 0.2f}, Rgba(kInk, alpha), 1.5f);
                }
            }
        }
        // Text goes last, so a label on the same object stays readable over its image or control.
        auto text = o.GetComponent<Text>();
        if (text && text->isActiveAndEnabled())
            DrawText(list, *text, box.x0, box.y0, box.x1, box.y1, e.scale, alpha);
    }
    // Closes the lists that were begun with NewFrame. The member Render below reads them, and they
    // last only until the next NewFrame.
    ImGui::Render();
    const int calls = Render();
    ImGui::SetCurrentContext(previous ? previous : context_);
    return calls;
}

// Turns the finished draw data into GL calls and counts them. It sets the state it needs itself,
// and on return blending and scissoring are off while culling and depth testing also stay off, so
// a later 3D pass must enable those again.
int UiRenderer::Render() {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return 0;
    const float w = data->DisplaySize.x, h = data->DisplaySize.y;
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    program_.Set("uTex", 0);
    // Bottom and top are swapped so that y = 0 is the upper edge, as in the vertices.
    program_.Set("uProjection", glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    int calls = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* cmds = data->CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Each list replaces the buffers' whole contents, so its draws must be issued before the
        // next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cmds->VtxBuffer.Size * sizeof(ImDrawVert)),
                     cmds->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cmds->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     cmds->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : cmds->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 c = cmd.ClipRect;
            // An empty clip rectangle shows nothing, and a negative width or height would be a GL
            // error.
            if (c.z <= c.x || c.w <= c.y) continue;
            // GL counts scissor rows from the bottom: with height 720, a clip from y 100 to 150
            // starts at 570 and is 50 high.
            glScissor(GLint(c.x), GLint(h - c.w), GLsizei(c.z - c.x), GLsizei(c.w - c.y));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // The index type follows the size ImGui was built with. The index offset is in bytes
            // and the vertex offset is added to every index, as the flag set in the constructor
            // requires.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, GLsizei(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<void*>(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                GLint(cmd.VtxOffset));
            ++calls;
        }
    }
    glBindVertexArray(0);
    // Left on, the last clip rectangle would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace engine
