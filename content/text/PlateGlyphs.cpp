#include "content/text/PlateGlyphs.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/AssetCache.h"
#include "content/cars/PlateLayout.h"
#include "platform/core/Log.h"
#include "platform/core/SharedState.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Color.h"

namespace content {

using engine::Color;
using engine::Texture;

namespace {

// This engine's glyphs (their materials are its own).
std::shared_ptr<const PlateGlyphs> shared;
const engine::SharedState sharedReset([] { shared.reset(); });

std::string CodePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// An RGBA picture drawn top row first; the texture it becomes has its bottom row first.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), rgba_(size_t(width) * height * 4, 255) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays `colour` over pixel (x, y) with coverage 0..1; outside the picture, nothing.
    void Blend(int x, int y, const Color& colour, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
        coverage = std::min(coverage, 1.0f);
        uint8_t* p = &rgba_[(size_t(y) * width_ + x) * 4];
        const float c[3] = {colour.r, colour.g, colour.b};
        for (int k = 0; k < 3; ++k)
            p[k] = uint8_t(std::lround(p[k] + (c[k] * 255.0f - p[k]) * coverage));
    }

    std::shared_ptr<Texture> ToTexture(std::string name) const {
        std::vector<uint8_t> flipped(rgba_.size());
        const size_t row = size_t(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&rgba_[size_t(y) * row], row, &flipped[size_t(height_ - 1 - y) * row]);
        auto texture = std::make_shared<Texture>();
        texture->name = std::move(name);
        texture->SetPixels(width_, height_, std::move(flipped));
        return texture;
    }

private:
    int width_, height_;
    std::vector<uint8_t> rgba_;
};

uint32_t ReadBigEndian(const std::vector<unsigned char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | d[at + i];
    return v;
}

// The font's table directory and every table it names lie inside the file. The rasteriser
// trusts the offsets it reads, so a cut-off or foreign file is turned away here.
bool TablesFit(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const uint64_t tables = ReadBigEndian(d, 4, 2);
    if (tables == 0 || 12 + 16 * tables > d.size()) return false;
    for (uint64_t i = 0; i < tables; ++i) {
        const size_t entry = size_t(12 + 16 * i);
        const uint64_t offset = ReadBigEndian(d, entry + 8, 4);
        const uint64_t length = ReadBigEndian(d, entry + 12, 4);
        if (offset + length > d.size()) return false;
    }
    return true;
}

// A TrueType font read whole from a file, drawing glyphs in black onto a canvas.
class Font {
public:
    explicit Font(const std::string& path) : path_(path) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            engine::Log("plate font " + path + " could not be read: plate characters are blank");
            return;
        }
        data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!TablesFit(data_) || stbtt_GetFontOffsetForIndex(data_.data(), 0) != 0 ||
            !stbtt_InitFont(&info_, data_.data(), 0) || !Glyph(U'H')) {
            engine::Log("plate font " + path + " is not a usable font: plate characters are blank");
            data_.clear();
            return;
        }
        int x0, y0, x1, y1;
        stbtt_GetGlyphBox(&info_, Glyph(U'H'), &x0, &y0, &x1, &y1);
        capHeight_ = float(y1 - y0);
        ok_ = capHeight_ > 0;
    }

    bool ok() const { return ok_; }

    // The scale that makes a capital `pixels` tall.
    float ScaleForCapHeight(float pixels) const { return pixels / capHeight_; }

    // The glyph of c; 0 (and a log line) when the font has none.
    int Glyph(char32_t c) const {
        const int g = stbtt_FindGlyphIndex(&info_, int(c));
        if (g == 0 && ok_)
            engine::Log("plate font " + path_ + " has no glyph for " + CodePointName(c) +
                        ": that plate character is blank");
        return g;
    }

    // The glyph's ink box at these scales, relative to its origin on the baseline (y down).
    void Box(int glyph, float sx, float sy, int& x0, int& y0, int& x1, int& y1) const {
        stbtt_GetGlyphBitmapBox(&info_, glyph, sx, sy, &x0, &y0, &x1, &y1);
    }

    // Draws the glyph in black with its origin at (x, baseline) of the canvas.
    void Draw(Canvas& canvas, int glyph, float sx, float sy, int x, int baseline) const {
        int x0, y0, x1, y1;
        Box(glyph, sx, sy, x0, y0, x1, y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return;
        std::vector<unsigned char> ink(size_t(w) * h);
        stbtt_MakeGlyphBitmap(&info_, ink.data(), w, h, w, sx, sy, glyph);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                canvas.Blend(x + x0 + i, baseline + y0 + j, Color::black(),
                             ink[size_t(j) * w + i] / 255.0f);
    }

    // Advance of the glyph at horizontal scale sx, in pixels.
    float Advance(int glyph, float sx) const {
        int advance, bearing;
        stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
        return advance * sx;
    }

private:
    std::string path_;
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    float capHeight_ = 0;
    bool ok_ = false;
};

// One character centred in its glyph texture, narrowed when it is too wide.
std::shared_ptr<Texture> CharacterTexture(const Font& font, char32_t c) {
    Canvas canvas(kGlyphWidth, kGlyphHeight);
    if (font.ok())
        if (const int glyph = font.Glyph(c)) {
            const float sy =
                font.ScaleForCapHeight(kGlyphHeight * (kGlyphInkTop - kGlyphInkBottom));
            const float maxWidth = kGlyphWidth * kGlyphInkWidth;
            float sx = sy;
            int x0, y0, x1, y1;
            font.Box(glyph, sx, sy, x0, y0, x1, y1);
            if (x1 - x0 > maxWidth) {
                sx *= maxWidth / float(x1 - x0);
                font.Box(glyph, sx, sy, x0, y0, x1, y1);
            }
            const int x = (kGlyphWidth - (x1 - x0)) / 2 - x0;
            const int baseline = int(std::lround(kGlyphHeight * (1 - kGlyphInkBottom)));
            font.Draw(canvas, glyph, sx, sy, x, baseline);
        }
    return canvas.ToTexture("Plate " + CodePointName(c));
}

std::shared_ptr<Texture> BlankTexture() {
    return Canvas(kGlyphWidth, kGlyphHeight).ToTexture("Plate blank");
}

// Coverage of a line of `width` whose middle lies `distance` away, in pixels.
float LineCoverage(float distance, float width) {
    return std::clamp(width / 2 - std::abs(distance) + 0.5f, 0.0f, 1.0f);
}

// The plate's face: white, the rounded frame, the region box's line, "RUS" and the flag.
std::shared_ptr<Texture> PlateFaceTexture(const Font& font) {
    using namespace plate;
    constexpr float ppm = kPlateFacePixelsPerMm;
    Canvas canvas(int(kWidth * ppm), int(kHeight * ppm));
    const auto toMm = [&](int px, int py) {
        return std::pair{(px + 0.5f) / ppm, kHeight - (py + 0.5f) / ppm};
    };
    const float halfW = kWidth / 2 - kFrameInset - kFrameCorner;
    const float halfH = kHeight / 2 - kFrameInset - kFrameCorner;
    for (int py = 0; py < canvas.height(); ++py)
        for (int px = 0; px < canvas.width(); ++px) {
            const auto [x, y] = toMm(px, py);
            // Distance from the frame's rounded middle line.
            const float qx = std::abs(x - kWidth / 2) - halfW,
                        qy = std::abs(y - kHeight / 2) - halfH;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float frame = outside + std::min(std::max(qx, qy), 0.0f) - kFrameCorner;
            float ink = LineCoverage(frame * ppm, kFrameLine * ppm);
            if (y > kFrameInset && y < kHeight - kFrameInset)
                ink = std::max(ink, LineCoverage((x - kRegionLine) * ppm, kRegionLineWidth * ppm));
            canvas.Blend(px, py, Color::black(), ink);
        }

    // The flag: white, blue and red bands in a thin black outline.
    const Color bands[3] = {Color::white(), {0.0f, 0.22f, 0.65f}, {0.84f, 0.17f, 0.13f}};
    const int flagTop = int((kHeight - kFlag.bottom - kFlag.height) * ppm);
    const int flagLeft = int(kFlag.left * ppm);
    for (int py = flagTop; py < flagTop + int(kFlag.height * ppm); ++py)
        for (int px = flagLeft; px < flagLeft + int(kFlag.width * ppm); ++px) {
            const auto [x, y] = toMm(px, py);
            const float v = (y - kFlag.bottom) / kFlag.height;
            canvas.Blend(px, py, bands[std::min(2, int((1 - v) * 3))], 1);
            const float edge = std::min({x - kFlag.left, kFlag.left + kFlag.width - x,
                                         y - kFlag.bottom, kFlag.bottom + kFlag.height - y});
            if (edge * ppm < 1) canvas.Blend(px, py, Color::black(), 1);
        }

    if (font.ok()) {
        const float s = font.ScaleForCapHeight(kMarkHeight * ppm);
        float x = kMarkLeft * ppm;
        const int baseline = int(std::lround((kHeight - kMarkBottom) * ppm));
        for (char32_t c : {U'R', U'U', U'S'}) {
            const int glyph = font.Glyph(c);
            font.Draw(canvas, glyph, s, s, int(std::lround(x)), baseline);
            x += font.Advance(glyph, s);
        }
    }
    return canvas.ToTexture("Plate face");
}

std::shared_ptr<engine::Material> PlateMaterial(int number, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<engine::Material>("Znak" + std::to_string(number));
    m->SetColor(Color::white());
    m->SetMainTexture(std::move(texture));
    return m;
}

}  // namespace

PlateGlyphs::Textures PlateGlyphs::Render(const std::string& fontPath) {
    const Font font(fontPath);
    Textures t;
    t.fontLoaded = font.ok();
    t.textures.reserve(kZnakiCount);
    for (char32_t c : kPlateCharacters)
        t.textures.push_back(CharacterTexture(font, c));
    t.textures.push_back(BlankTexture());
    t.textures.push_back(PlateFaceTexture(font));
    return t;
}

PlateGlyphs::PlateGlyphs(const std::string& fontPath) : PlateGlyphs(Render(fontPath)) {}

PlateGlyphs::PlateGlyphs(const Textures& rendered) : fontLoaded_(rendered.fontLoaded) {
    znaki_.reserve(rendered.textures.size());
    for (const auto& texture : rendered.textures)
        znaki_.push_back(PlateMaterial(int(znaki_.size()), texture));
}

const PlateGlyphs& PlateGlyphs::Shared() {
    // The textures of the game's font, for the whole process.
    static AssetCache<Textures, std::string> rendered(Render);
    if (!shared) shared = std::make_shared<const PlateGlyphs>(rendered[kPlateFontPath]);
    return *shared;
}

}  // namespace content
