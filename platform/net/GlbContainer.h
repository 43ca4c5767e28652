#pragma once
// The outer layer of a bundle file, checked before tinygltf reads any of it. A .glb file
// is a 12-byte header, a JSON chunk and an optional binary chunk; this makes sure that
// every length in it stays inside the file, that the JSON is shallow enough to read
// safely, and that the JSON refers to nothing outside the file: no buffer or image has a
// uri (a path, a web address or a data: URI), there is at most the one buffer that the
// binary chunk holds, and every image lies inside that buffer. A bundle is untrusted
// input, and tinygltf trusts the lengths of a file and of its images' buffer views.
//
// Every kind of element is counted too, and a file with more of any than a car can use is
// refused before anything is built from it: a few megabytes of empty elements would
// otherwise unfold into gigabytes of parsed documents and engine assets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/BundleError.h"

namespace engine {

class GlbContainer {
public:
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    static constexpr int kMaxJsonDepth = 64;

    // The most of one kind of element a bundle may hold, named as in a failure line.
    struct Bound {
        const char* what;  // "nodes", "materials", ...
        uint64_t most;
    };
    // The lists at the top of the document, by their glTF names, then the primitives of
    // all meshes, the values inside "extras" and "extensions" (kept as free JSON), and the
    // values of the whole document.
    static constexpr Bound kBounds[] = {
        {"nodes", 4096},
        {"materials", 256},
        {"meshes", 1024},
        {"accessors", 16384},
        {"bufferViews", 16384},
        {"images", 64},
        {"textures", 256},
        {"samplers", 64},
        {"scenes", 16},
        {"animations", 256},
        {"skins", 64},
        {"cameras", 64},
        {"primitives", 4096},
        {"extras values", 65536},
        {"JSON values", 1u << 19},
    };

    // A failure of kind NotGltf, TooLarge, Damaged or Unsupported, or none when the file
    // may be handed to tinygltf.
    static BundleFailure Check(std::span<const uint8_t> bytes);
};

}  // namespace engine
