#pragma once
// Reads the bytes of a .glb bundle into BundleContents. The file is untrusted: its outer
// layer is checked first (GlbContainer), tinygltf then reads it with file-system callbacks
// that refuse every file, and every accessor, buffer view, index, node link and material
// reference is checked against what it points into before anything is read through it.
// The decoded meshes and images together may take at most kMaxDecodedBytes, so a small
// file cannot unfold into more memory than the game has.
#include <cstdint>
#include <span>

#include "platform/net/BundleContents.h"
#include "platform/net/BundleError.h"

namespace engine {

class GltfImport {
public:
    static constexpr uint64_t kMaxDecodedBytes = uint64_t{256} << 20;
    static constexpr int kMaxNodeDepth = 100;

    // The contents, or a failure (NotGltf, TooLarge, Damaged, Unsupported) with `out` left
    // as it was.
    static BundleFailure Read(std::span<const uint8_t> bytes, BundleContents& out);
};

}  // namespace engine
