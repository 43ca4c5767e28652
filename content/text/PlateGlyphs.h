#pragma once
// The plate characters (`Znaki`): 24 materials, each showing one glyph texture drawn black on
// the white plate from a DejaVu font. 0..9 are the digits, 10 Latin A, 11 В, 12 Е, 13 К,
// 14 М, 15 Н, 16 О, 17 Р, 18 С, 19 Т, 20 У, 21 Х; 22 is a blank place (the first region
// place of a two-digit region) and 23 the plate's blank face: the frame, the region box, the
// "RUS" mark and the flag, which the plate mesh spreads behind the characters.
//
// Without a usable font every character is blank and one log line says why: the plates
// still show, the game goes on.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/Texture.h"

namespace content {

inline constexpr int kZnakiCount = 24;
inline constexpr int kBlankZnak = 22;
inline constexpr int kPlateFaceZnak = 23;

// The characters of materials 0..21, as code points.
inline constexpr std::array<char32_t, 22> kPlateCharacters = {
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'A',
    U'В', U'Е', U'К', U'М', U'Н', U'О', U'Р', U'С', U'Т', U'У', U'Х'};

// The plate alphabet that the plate editor steps through: the letters a plate may carry,
// Latin A first (the Cyrillic А has no plate character of its own).
inline const std::vector<std::string>& PlateAlphabet() {
    static const std::vector<std::string> letters = {"A", "В", "Е", "К", "М", "Н",
                                                     "О", "Р", "С", "Т", "У", "Х"};
    return letters;
}

// Where the plate font lives (Debian's fonts-dejavu-core).
inline constexpr const char* kPlateFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A character's glyph texture: kGlyphWidth x kGlyphHeight pixels, its ink between
// kGlyphInkBottom and kGlyphInkTop of the height (capitals and digits fill it exactly, round
// letters overshoot a little) and at most kGlyphInkWidth of the width, centred. Wide letters
// are narrowed to fit, so the plate's letters keep one height.
inline constexpr int kGlyphWidth = 96, kGlyphHeight = 128;
inline constexpr float kGlyphInkBottom = 0.08f, kGlyphInkTop = 0.92f, kGlyphInkWidth = 0.9f;
// The plate face's texture: pixels per millimetre of the plate.
inline constexpr int kPlateFacePixelsPerMm = 2;

class PlateGlyphs {
public:
    // The 24 textures, rendered from a font, and whether it was read.
    struct Textures {
        std::vector<std::shared_ptr<engine::Texture>> textures;
        bool fontLoaded = false;
    };
    static Textures Render(const std::string& fontPath);

    // Renders the 24 textures from the font at fontPath.
    explicit PlateGlyphs(const std::string& fontPath = kPlateFontPath);
    // Materials of their own showing these textures.
    explicit PlateGlyphs(const Textures& rendered);

    // The glyphs of this engine: made on first use, shared by every plate and scene load. Each
    // new engine makes its own materials, on the textures rendered once per process.
    static const PlateGlyphs& Shared();

    // The 24 materials, by plate material number.
    const std::vector<std::shared_ptr<engine::Material>>& Znaki() const { return znaki_; }
    // Whether the font was read; without it the characters are blank.
    bool fontLoaded() const { return fontLoaded_; }

private:
    std::vector<std::shared_ptr<engine::Material>> znaki_;
    bool fontLoaded_ = false;
};

}  // namespace content
