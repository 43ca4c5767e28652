#pragma once
// The outer layer of a bundle file, checked before tinygltf reads any of it. A .glb file
// is a 12-byte header, a JSON chunk and an optional binary chunk; this makes sure that
// every length in it stays inside the file, that the JSON is shallow enough to read
// safely, and that the JSON refers to nothing outside the file: no buffer or image has a
// uri (a path, a web address or a data: URI), there is at most the one buffer that the
// binary chunk holds, and every image lies inside that buffer. A bundle is untrusted
// input, and tinygltf trusts the lengths of a file and of its images' buffer views.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/BundleError.h"

namespace engine {

class GlbContainer {
public:
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    static constexpr int kMaxJsonDepth = 64;

    // A failure of kind NotGltf, TooLarge, Damaged or Unsupported, or none when the file
    // may be handed to tinygltf.
    static BundleFailure Check(std::span<const uint8_t> bytes);
};

}  // namespace engine
