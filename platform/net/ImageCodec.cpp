#include "platform/net/ImageCodec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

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

// The one line a decoder's message gives: libraries may end theirs with a line break.
std::string oneLine(std::string_view text) {
    std::string line(text.substr(0, text.find_first_of("\r\n")));
    return line.empty() ? "no reason given" : line;
}

// Why an image of width x height is refused, or empty when it fits: checked from the
// header, before a pixel is decoded or its memory taken.
std::string tooLarge(int64_t width, int64_t height, int64_t maxPixels) {
    if (width >= 1 && height >= 1 && width <= ImageCodec::kMaxSide &&
        height <= ImageCodec::kMaxSide && width * height <= maxPixels)
        return {};
    return "an image of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(maxPixels) + " left to it (and at most " +
           std::to_string(ImageCodec::kMaxSide) + " on a side)";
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

// JPEG through libjpeg-turbo. A warning (a truncated or corrupt stream the library would
// patch over) refuses the image, and so does a progressive file with an absurd number of
// scans.
std::shared_ptr<Texture> decodeJpeg(std::span<const uint8_t> bytes, BundleFailure* failure,
                                    int64_t maxPixels) {
    struct Close {
        void operator()(void* handle) const { tjDestroy(handle); }
    };
    const std::unique_ptr<void, Close> decoder(tjInitDecompress());
    if (!decoder) return fail(failure, BundleError::Damaged, "an image that cannot be decoded");
    const auto what = [&] { return oneLine(tjGetErrorStr2(decoder.get())); };
    const auto length = static_cast<unsigned long>(bytes.size());

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), bytes.data(), length, &width, &height, &subsampling,
                            &colorspace) != 0)
        return fail(failure, BundleError::Damaged, "an image that cannot be read (" + what() + ")");
    if (std::string why = tooLarge(width, height, maxPixels); !why.empty())
        return fail(failure, BundleError::Unsupported, std::move(why));

    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (tjDecompress2(decoder.get(), bytes.data(), length, pixels.data(), width, 0, height,
                      TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return fail(failure, BundleError::Damaged,
                    "an image that cannot be decoded (" + what() + ")");
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, std::move(pixels));
    return texture;
}

// PNG through libspng, row by row straight into the texture's bottom-up rows (an
// interlaced image fills each row over several passes).
std::shared_ptr<Texture> decodePng(std::span<const uint8_t> bytes, BundleFailure* failure,
                                   int64_t maxPixels) {
    struct Close {
        void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
    };
    const std::unique_ptr<spng_ctx, Close> ctx(spng_ctx_new(0));
    if (!ctx) return fail(failure, BundleError::Damaged, "an image that cannot be decoded");
    // No chunk, nor the text a compressed one unpacks to, may be larger than the file.
    spng_set_chunk_limits(ctx.get(), bytes.size(), bytes.size());
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    const auto what = [](int error) { return oneLine(spng_strerror(error)); };

    spng_ihdr header{};
    if (const int e = spng_get_ihdr(ctx.get(), &header))
        return fail(failure, BundleError::Damaged,
                    "an image that cannot be read (" + what(e) + ")");
    if (std::string why = tooLarge(header.width, header.height, maxPixels); !why.empty())
        return fail(failure, BundleError::Unsupported, std::move(why));

    const int width = int(header.width), height = int(header.height);
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> pixels(row * size_t(height));
    int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                              SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    while (e == 0) {
        spng_row_info info{};
        e = spng_get_row_info(ctx.get(), &info);
        if (e == 0 && info.row_num >= header.height) e = SPNG_EINTERNAL;
        if (e == 0)
            e = spng_decode_row(ctx.get(), pixels.data() + row * (header.height - 1 - info.row_num),
                                row);
    }
    if (e != SPNG_EOI)
        return fail(failure, BundleError::Damaged,
                    "an image that cannot be decoded (" + what(e) + ")");
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, std::move(pixels));
    return texture;
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes,
                                            std::string_view mimeType, BundleFailure* failure,
                                            int64_t maxPixels) {
    maxPixels = std::min(maxPixels, kMaxPixels);
    const bool png = mimeType == "image/png", jpeg = mimeType == "image/jpeg";
    if (!png && !jpeg)
        return fail(failure, BundleError::Unsupported,
                    "an image of type \"" + std::string(mimeType) + "\" (only PNG and JPEG)");
    if (png ? !startsWith(bytes, kPngMagic) : !startsWith(bytes, kJpegMagic))
        return fail(failure, BundleError::Damaged,
                    "an image that is not the " + std::string(png ? "PNG" : "JPEG") +
                        " file its type says");
    if (bytes.size() > size_t(INT32_MAX))
        return fail(failure, BundleError::Damaged, "an image of more than 2 GiB");
    return png ? decodePng(bytes, failure, maxPixels) : decodeJpeg(bytes, failure, maxPixels);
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
