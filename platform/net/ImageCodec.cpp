/*
 * Decodes PNG and JPEG bytes into RGBA textures and writes textures back as PNG, with stb doing
 * the compression work. Decode goes from cheap checks to costly ones: type, signature, length, the
 * size in the header, and only then the pixels. Both directions pass through flipRows, because
 * image files store the top row first and textures the bottom row.
 */
#include "platform/net/ImageCodec.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// stb's own limit is a macro and the codec's a constant; the build stops if they drift apart.
static_assert(STBI_MAX_DIMENSIONS == ImageCodec::kMaxSide);

constexpr uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegMagic[] = {0xFF, 0xD8, 0xFF};

template <size_t N>
bool startsWith(std::span<const uint8_t> bytes, const uint8_t (&magic)[N]) {
    // The length is tested first, so memcmp never reads past a short or empty input.
    return bytes.size() >= N && std::memcmp(bytes.data(), magic, N) == 0;
}

// Lets Decode report and return null in one statement; a caller that wants no reason may pass null
// for `failure`.
std::shared_ptr<Texture> fail(BundleFailure* failure, BundleError kind, std::string reason) {
    if (failure) *failure = {kind, std::move(reason)};
    return nullptr;
}

// Rows top down (image files) to bottom up (textures) and back.
std::vector<uint8_t> flipRows(const uint8_t* rgba, int width, int height) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> out(row * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + row * size_t(height - 1 - y), rgba + row * size_t(y), row);
    return out;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    // The writer may deliver its output in several pieces, so each is added to the end.
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes,
                                            std::string_view mimeType, BundleFailure* failure,
                                            int64_t maxPixels) {
    // A caller can lower the limit but not raise it.
    maxPixels = std::min(maxPixels, kMaxPixels);
    const bool png = mimeType == "image/png", jpeg = mimeType == "image/jpeg";
    if (!png && !jpeg)
        return fail(failure, BundleError::Unsupported,
                    "an image of type \"" + std::string(mimeType) + "\" (only PNG and JPEG)");
    if (png ? !startsWith(bytes, kPngMagic) : !startsWith(bytes, kJpegMagic))
        return fail(failure, BundleError::Damaged,
                    "an image that is not the " + std::string(png ? "PNG" : "JPEG") +
                        " file its type says");
    // stb takes lengths as int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(INT32_MAX))
        return fail(failure, BundleError::Damaged, "an image of more than 2 GiB");

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the size can be refused before memory for the pixels is taken.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(failure, BundleError::Damaged,
                    std::string("an image that cannot be read (") + stbi_failure_reason() + ")");
    // The product is formed in 64 bits, and the sides are limited as well: a 10000 x 1 image has
    // few pixels but is still too wide.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        int64_t{width} * height > maxPixels)
        return fail(failure, BundleError::Unsupported,
                    "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, more than the " + std::to_string(maxPixels) +
                        " left to it (and at most " + std::to_string(kMaxSide) + " on a side)");

    // The last argument asks for four channels whatever the file holds, which flipRows relies on;
    // `channels` still reports the file's own number.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels)
        return fail(failure, BundleError::Damaged,
                    std::string("an image that cannot be decoded (") + stbi_failure_reason() + ")");
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, flipRows(pixels, width, height));
    // stb's buffer must be released by hand, and only after flipRows has copied it.
    stbi_image_free(pixels);
    return texture;
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    // A texture without pixels gives an empty result.
    if (texture.width() < 1 || texture.height() < 1 || texture.pixels().empty()) return out;
    const std::vector<uint8_t> rows =
        flipRows(texture.pixels().data(), texture.width(), texture.height());
    // The row length is passed in bytes, four for each pixel with no padding, matching what
    // flipRows produces.
    stbi_write_png_to_func(&appendBytes, &out, texture.width(), texture.height(), 4, rows.data(),
                           texture.width() * 4);
    return out;
}

}  // namespace engine
