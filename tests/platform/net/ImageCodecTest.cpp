// The images a bundle carries are untrusted bytes: a good PNG or JPEG turns into a texture
// with its rows bottom up, and any other bytes are refused with one line that says why,
// without a sanitizer report, before more memory than the image's header allows is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "BundleTestSupport.h"
#include "platform/net/AssetBundle.h"
#include "platform/net/ImageCodec.h"
#include "platform/testing/TestWorld.h"

namespace {

using engine::BundleError;
using engine::BundleFailure;
using engine::ImageCodec;
using Bytes = std::vector<uint8_t>;

Bytes ReadImage(const std::string& name) {
    std::ifstream in(std::filesystem::path(CRUMPLE_TESTDATA_DIR) / "images" / name,
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The RGBA pixel at (x, y) of a texture, y counted from the top of the image file.
const uint8_t* Pixel(const engine::Texture& t, int x, int yFromTop) {
    return &t.pixels()[(size_t(t.height() - 1 - yFromTop) * size_t(t.width()) + size_t(x)) * 4];
}

// The 16 x 16 test JPEGs hold red = 16 x and green = 16 y; lossy, so near enough.
void ExpectGradient(const engine::Texture& t) {
    ASSERT_EQ(t.width(), 16);
    ASSERT_EQ(t.height(), 16);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}}) {
        const uint8_t* p = Pixel(t, x, y);
        EXPECT_NEAR(p[0], 16 * x, 40) << x << "," << y;
        EXPECT_NEAR(p[1], 16 * y, 40) << x << "," << y;
        EXPECT_EQ(p[3], 255);
    }
}

TEST(ImageCodec, DecodesBaselineAndProgressiveJpegsTopRowLast) {
    for (const char* name : {"gradient-16x16.jpg", "gradient-16x16-progressive.jpg"}) {
        SCOPED_TRACE(name);
        BundleFailure failure;
        const auto texture = ImageCodec::Decode(ReadImage(name), "image/jpeg", &failure);
        ASSERT_TRUE(texture) << failure.reason;
        ExpectGradient(*texture);
    }
}

TEST(ImageCodec, PngsReadBackExactlyInterlacedOrNot) {
    // Pixel (x, y) of the interlaced file is (40 x, 80 y, 20 (x + y), 255 - 10 x).
    BundleFailure failure;
    const auto interlaced =
        ImageCodec::Decode(ReadImage("interlaced-5x3.png"), "image/png", &failure);
    ASSERT_TRUE(interlaced) << failure.reason;
    ASSERT_EQ(interlaced->width(), 5);
    ASSERT_EQ(interlaced->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = Pixel(*interlaced, x, y);
            EXPECT_EQ(Bytes(p, p + 4), (Bytes{uint8_t(40 * x), uint8_t(80 * y),
                                              uint8_t(20 * (x + y)), uint8_t(255 - 10 * x)}))
                << x << "," << y;
        }

    // What the game writes reads back as it was.
    const auto again =
        ImageCodec::Decode(ImageCodec::EncodePng(*interlaced), "image/png", &failure);
    ASSERT_TRUE(again) << failure.reason;
    EXPECT_EQ(again->pixels(), interlaced->pixels());
}

// A copy of `bytes` changed by `edit`.
Bytes Edited(Bytes bytes, const std::function<void(Bytes&)>& edit) {
    edit(bytes);
    return bytes;
}

// The offset of the n-th (from 0) marker 0xFF `code` of a JPEG, past the two marker bytes.
size_t Marker(const Bytes& jpeg, uint8_t code, int n = 0) {
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code && n-- == 0) return i + 2;
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

// A PNG header of the size given and nothing after it.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0})
        png.push_back(b);  // CRC left as zero
    return png;
}

TEST(ImageCodec, RefusesHostileImagesWithOneLine) {
    const Bytes jpeg = ReadImage("gradient-16x16.jpg");
    const Bytes progressive = ReadImage("gradient-16x16-progressive.jpg");
    const Bytes png = ImageCodec::EncodePng(*bundletest::Checker(4, 3));
    // The frame header's height and width of the baseline JPEG.
    const size_t frame = Marker(jpeg, 0xC0) + 3;
    const auto claim = [frame](uint16_t width, uint16_t height) {
        return [=](Bytes& b) {
            b[frame] = uint8_t(height >> 8), b[frame + 1] = uint8_t(height);
            b[frame + 2] = uint8_t(width >> 8), b[frame + 3] = uint8_t(width);
        };
    };
    // The spectral selection and approximation bytes of the progressive file's n-th scan.
    const auto scan = [&](int n, uint8_t ss, uint8_t se, uint8_t ahal) {
        return Edited(progressive, [&](Bytes& b) {
            const size_t at = Marker(b, 0xDA, n);
            const size_t end = at + ((size_t(b[at]) << 8) | b[at + 1]);
            b[end - 3] = ss, b[end - 2] = se, b[end - 1] = ahal;
        });
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* type;
        BundleError kind;
        const char* says = "";
    };
    const Case cases[] = {
        // Faults of other decoders: counts for more than 256 Huffman codes; progressive
        // scans that make a decoder shift past its bit buffer, among them a first DC scan
        // whose longest code and widest difference run into the end marker, so that the
        // decoder owes more bits than it holds.
        {"a Huffman table of 4080 codes", ReadImage("huffman-table-overflow.jpg"), "image/jpeg",
         BundleError::Damaged},
        {"a progressive DC scan cut by a marker",
         ReadImage("progressive-dc-scan-cut-by-marker.jpg"), "image/jpeg", BundleError::Damaged},
        {"malformed progressive scans 1", ReadImage("progressive-bad-scans-1.jpg"), "image/jpeg",
         BundleError::Damaged},
        {"malformed progressive scans 2", ReadImage("progressive-bad-scans-2.jpg"), "image/jpeg",
         BundleError::Damaged},
        {"malformed progressive scans 3", ReadImage("progressive-bad-scans-3.jpg"), "image/jpeg",
         BundleError::Damaged},
        {"malformed progressive scans 4", ReadImage("progressive-bad-scans-4.jpg"), "image/jpeg",
         BundleError::Damaged},
        {"a scan past the last coefficient", scan(2, 1, 200, 0x00), "image/jpeg",
         BundleError::Damaged},
        {"a scan refining bits never sent", scan(1, 0, 0, 0xD1), "image/jpeg",
         BundleError::Damaged},
        // Bogus and huge dimensions, refused from the header.
        {"a JPEG of no height", Edited(jpeg, claim(16, 0)), "image/jpeg", BundleError::Damaged},
        {"a JPEG claiming 60000 x 60000", Edited(jpeg, claim(60000, 60000)), "image/jpeg",
         BundleError::Unsupported, "60000 x 60000"},
        {"a JPEG claiming 8000 x 8000", Edited(jpeg, claim(8000, 8000)), "image/jpeg",
         BundleError::Unsupported, "8000 x 8000"},
        {"a PNG of no width", PngHeader(0, 16), "image/png", BundleError::Damaged},
        {"a PNG claiming 100000 x 2", PngHeader(100000, 2), "image/png", BundleError::Unsupported,
         "100000 x 2"},
        {"a PNG claiming 2^31 - 1 x 2^31 - 1", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), "image/png",
         BundleError::Damaged},
        {"a PNG claiming 8000 x 8000", PngHeader(8000, 8000), "image/png", BundleError::Unsupported,
         "8000 x 8000"},
        // Truncated and damaged.
        {"a JPEG cut short", Bytes(jpeg.begin(), jpeg.end() - 200), "image/jpeg",
         BundleError::Damaged},
        {"a JPEG cut after its headers",
         Bytes(jpeg.begin(), jpeg.begin() + long(Marker(jpeg, 0xDA))), "image/jpeg",
         BundleError::Damaged},
        {"a progressive JPEG cut short", Bytes(progressive.begin(), progressive.end() - 100),
         "image/jpeg", BundleError::Damaged},
        {"a PNG cut short", Bytes(png.begin(), png.end() - 20), "image/png", BundleError::Damaged},
        {"a PNG with a bad checksum", Edited(png, [](Bytes& b) { b[29] ^= 1; }), "image/png",
         BundleError::Damaged},
        {"only a magic number", Bytes(png.begin(), png.begin() + 8), "image/png",
         BundleError::Damaged},
        // Not what the type says.
        {"a PNG called a JPEG", png, "image/jpeg", BundleError::Damaged},
        {"a JPEG called a PNG", jpeg, "image/png", BundleError::Damaged},
        {"a GIF",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
         "image/gif",
         BundleError::Unsupported},
        {"nothing", {}, "image/png", BundleError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BundleFailure failure;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, c.type, &failure));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the decoder itself says nothing
        EXPECT_EQ(failure.kind, c.kind) << failure.reason;
        EXPECT_FALSE(failure.reason.empty());
        EXPECT_EQ(failure.reason.find('\n'), std::string::npos) << failure.reason;
        EXPECT_NE(failure.reason.find(c.says), std::string::npos) << failure.reason;
    }
}

TEST(ImageCodec, AnImageMustFitWhatTheBundleHasLeft) {
    const Bytes jpeg = ReadImage("gradient-16x16.jpg");
    BundleFailure failure;
    EXPECT_FALSE(ImageCodec::Decode(jpeg, "image/jpeg", &failure, 255));
    EXPECT_EQ(failure.kind, BundleError::Unsupported);
    EXPECT_TRUE(ImageCodec::Decode(jpeg, "image/jpeg", &failure, 256)) << failure.reason;
}

TEST(ImageCodec, ABundleWithAHostileTextureLoadsNothingAndNamesTheImage) {
    engine::TestWorld world;
    auto glb = bundletest::Glb::Parse(bundletest::WriteCar(bundletest::MakeCar()));
    // Image 0 becomes the JPEG with the overlong Huffman table.
    const Bytes hostile = ReadImage("huffman-table-overflow.jpg");
    while (glb.bin.size() % 4)
        glb.bin.push_back(0);
    glb.json["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", glb.bin.size()}, {"byteLength", hostile.size()}});
    glb.bin.insert(glb.bin.end(), hostile.begin(), hostile.end());
    glb.json["buffers"][0]["byteLength"] = glb.bin.size();
    glb.json["images"][0] = {{"bufferView", glb.json["bufferViews"].size() - 1},
                             {"mimeType", "image/jpeg"}};

    const size_t objects = world.engine().objects().size();
    BundleFailure failure;
    EXPECT_FALSE(engine::AssetBundle::LoadFromMemory(glb.Bytes(), &failure));
    EXPECT_EQ(failure.kind, BundleError::Damaged);
    EXPECT_EQ(failure.reason.rfind("image 0 is ", 0), 0u) << failure.reason;
    EXPECT_EQ(failure.reason.find('\n'), std::string::npos) << failure.reason;
    EXPECT_EQ(world.engine().objects().size(), objects);
}

}  // namespace
