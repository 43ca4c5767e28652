#pragma once
// The images a bundle carries: PNG and JPEG files turned into engine textures and back.
// Decoding takes untrusted bytes, so it goes through libraries made and fuzzed for them
// (libjpeg-turbo, libspng): only PNG and JPEG are read, a damaged or truncated file is
// refused rather than patched over, and an image larger than kMaxSide on a side or
// maxPixels in all is refused from its header, before any pixel is decoded.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Texture.h"
#include "platform/net/BundleError.h"

namespace engine {

class ImageCodec {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t{1} << 24;  // 64 MiB of RGBA

    // The image in `bytes`, of the glTF mime type given ("image/png" or "image/jpeg"), as
    // a texture with its rows bottom up. Null on failure, with the reason in *failure:
    // Unsupported for another type or for more than maxPixels, Damaged when the bytes are
    // not what the type says.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes,
                                           std::string_view mimeType, BundleFailure* failure,
                                           int64_t maxPixels = kMaxPixels);

    // The texture as a PNG file (rows top down, as image files have them).
    static std::vector<uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
