#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "content/cars/PlateLayout.h"
#include "content/text/PlateGlyphs.h"
#include "platform/graphics/Texture.h"
#include "platform/testing/TestWorld.h"

using namespace content;
using engine::Texture;

namespace {

bool Ink(const Texture& t, int x, int y) {
    return t.GetPixel(x, y).r < 0.5f;
}

struct InkBox {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;  // inclusive pixels
    bool empty() const { return right < 0; }
};

InkBox InkOf(const Texture& t) {
    InkBox box;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (Ink(t, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
    return box;
}

const Texture& TextureOf(const PlateGlyphs& glyphs, int number) {
    return *glyphs.Znaki().at(number)->mainTexture();
}

// A pixel of the plate face at a point of the plate in millimetres.
engine::Color FaceAt(const Texture& face, float x, float y) {
    return face.GetPixel(int(x * kPlateFacePixelsPerMm), int(y * kPlateFacePixelsPerMm));
}

class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("crumple-" + std::to_string(::getpid()) + "-" + name))
                    .string()) {}
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

private:
    std::string path_;
};

}  // namespace

TEST(PlateGlyphs, EveryCharacterIsItsGlyphUprightInTheInkBandOfItsTexture) {
    engine::TestWorld world;
    const PlateGlyphs& glyphs = PlateGlyphs::Shared();
    ASSERT_TRUE(glyphs.fontLoaded());
    ASSERT_EQ(glyphs.Znaki().size(), size_t(kZnakiCount));
    for (int i = 0; i < int(kPlateCharacters.size()); ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        const Texture& t = TextureOf(glyphs, i);
        ASSERT_EQ(t.width(), kGlyphWidth);
        ASSERT_EQ(t.height(), kGlyphHeight);
        const InkBox ink = InkOf(t);
        ASSERT_FALSE(ink.empty());
        // Capitals and digits stand on the band's bottom and reach its top (round ones
        // overshoot by a pixel or two), centred, never wider than the band allows.
        EXPECT_NEAR(ink.bottom, kGlyphInkBottom * kGlyphHeight, 3);
        EXPECT_NEAR(ink.top + 1, kGlyphInkTop * kGlyphHeight, 3);
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, kGlyphWidth / 2.0, 1.5);
        EXPECT_LE(ink.right - ink.left + 1, kGlyphInkWidth * kGlyphWidth + 1);
        EXPECT_EQ(t.GetPixel(0, 0), engine::Color::white());  // the plate's white around it
    }

    // Points that tell each glyph from its neighbours and from itself upside down or mirrored.
    struct Probe {
        int number;
        float x, y;  // fractions of the texture, from its bottom-left corner
        bool ink;
    };
    const Probe probes[] = {
        {0, 0.5f, 0.5f, false},     // 0: hollow
        {7, 0.5f, 0.88f, true},     // 7: the bar on top
        {7, 0.15f, 0.15f, false},   //    nothing bottom left
        {10, 0.5f, 0.88f, true},    // A: the apex
        {10, 0.5f, 0.12f, false},   //    open between the legs
        {12, 0.15f, 0.5f, true},    // Е: the stem on the left
        {12, 0.85f, 0.3f, false},   //    open on the right
        {15, 0.5f, 0.5f, true},     // Н: the bar across the middle
        {15, 0.5f, 0.85f, false},   //    open above it
        {16, 0.5f, 0.5f, false},    // О: hollow
        {17, 0.8f, 0.7f, true},     // Р: the bowl on top
        {17, 0.8f, 0.2f, false},    //    open below it
        {19, 0.5f, 0.15f, true},    // Т: the stem
        {19, 0.15f, 0.15f, false},  //
        {20, 0.15f, 0.85f, true},   // У: the arms
        {20, 0.85f, 0.15f, false},  //    the tail goes left
    };
    for (const Probe& p : probes) {
        const Texture& t = TextureOf(glyphs, p.number);
        EXPECT_EQ(Ink(t, int(p.x * t.width()), int(p.y * t.height())), p.ink)
            << "character " << p.number << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST(PlateGlyphs, TheTwentyFourMaterialsShowDistinctTextures) {
    engine::TestWorld world;
    const auto& znaki = PlateGlyphs::Shared().Znaki();
    for (int a = 0; a < kZnakiCount; ++a) {
        ASSERT_TRUE(znaki[a]->mainTexture()) << a;
        for (int b = 0; b < a; ++b)
            EXPECT_NE(znaki[a]->mainTexture()->pixels(), znaki[b]->mainTexture()->pixels())
                << a << " and " << b;
    }
    EXPECT_TRUE(InkOf(*znaki[kBlankZnak]->mainTexture()).empty());
}

TEST(PlateGlyphs, ThePlateFaceDrawsFrameRegionBoxAndMarkAroundPlainCharacterPlaces) {
    engine::TestWorld world;
    const Texture& face = TextureOf(PlateGlyphs::Shared(), kPlateFaceZnak);
    ASSERT_EQ(face.width(), plate::kWidth * kPlateFacePixelsPerMm);
    ASSERT_EQ(face.height(), plate::kHeight * kPlateFacePixelsPerMm);
    const auto dark = [&](float x, float y) { return FaceAt(face, x, y).r < 0.5f; };

    EXPECT_TRUE(dark(plate::kFrameInset, plate::kHeight / 2));                  // frame, left
    EXPECT_TRUE(dark(plate::kWidth - plate::kFrameInset, plate::kHeight / 2));  // and right
    EXPECT_TRUE(dark(plate::kWidth / 2, plate::kFrameInset));                   // bottom
    EXPECT_TRUE(dark(plate::kRegionLine, plate::kHeight / 2));                  // region box
    EXPECT_FALSE(dark(1, 1));  // the corner outside the rounded frame
    // Behind every character place the face is plain white: nothing of the frame, the box or
    // the mark shows through a character.
    for (const plate::Place& p : plate::kPlaces)
        for (float x = p.left; x <= p.left + p.width; x += 0.5f)
            for (float y = p.bottom; y <= p.bottom + p.height; y += 0.5f)
                ASSERT_EQ(FaceAt(face, x, y), engine::Color::white()) << x << ", " << y;
    // "RUS" in ink, the flag in white, blue and red.
    int markInk = 0;
    for (float x = plate::kMarkLeft; x < plate::kFlag.left; x += 0.5f)
        for (float y = plate::kMarkBottom; y < plate::kMarkBottom + plate::kMarkHeight; y += 0.5f)
            markInk += dark(x, y);
    EXPECT_GT(markInk, 40);
    const float flagX = plate::kFlag.left + plate::kFlag.width / 2;
    const auto band = [&](float share) {
        return FaceAt(face, flagX, plate::kFlag.bottom + plate::kFlag.height * share);
    };
    EXPECT_EQ(band(5 / 6.0f), engine::Color::white());
    EXPECT_GT(band(0.5f).b, 0.5f);
    EXPECT_GT(band(1 / 6.0f).r, 0.7f);
    EXPECT_LT(band(1 / 6.0f).b, 0.3f);
}

TEST(PlateGlyphs, WithoutAUsableFontTheCharactersAreBlankAndTheLogSaysWhy) {
    std::ifstream real(kPlateFontPath, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(real)),
                           std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);

    struct Case {
        const char* name;
        std::string bytes;  // what the file holds
        bool exists;
        const char* why;
    };
    const Case cases[] = {
        {"missing", "", false, "could not be read"},
        {"empty", "", true, "is not a usable font"},
        {"text", "this is not a font, only words in a file", true, "is not a usable font"},
        {"cut-off", font.substr(0, font.size() / 2), true, "is not a usable font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestWorld world;
        const ScratchFile file(std::string(c.name) + ".ttf");
        if (c.exists) file.Write(c.bytes);

        const PlateGlyphs glyphs(file.path());
        EXPECT_FALSE(glyphs.fontLoaded());
        EXPECT_TRUE(world.log().Contains("plate font " + file.path() + " " + c.why +
                                         ": plate characters are blank"));
        EXPECT_EQ(world.log().lines().size(), 1u);
        ASSERT_EQ(glyphs.Znaki().size(), size_t(kZnakiCount));
        for (int i = 0; i < kZnakiCount - 1; ++i) {
            const Texture& t = TextureOf(glyphs, i);
            EXPECT_EQ(t.width(), kGlyphWidth) << i;
            EXPECT_TRUE(InkOf(t).empty()) << i;
        }
        // The plate itself still shows its frame.
        const Texture& face = TextureOf(glyphs, kPlateFaceZnak);
        EXPECT_LT(FaceAt(face, plate::kFrameInset, plate::kHeight / 2).r, 0.5f);
    }
}
