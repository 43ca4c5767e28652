/*
 * Checks the pixels, encodes them to PNG in memory and only then writes the file, so a failed
 * encoding never touches the path.
 */
#include "platform/window/PngFile.h"

#include <stb_image_write.h>

#include "platform/storage/AtomicFile.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel: 2 by 3 needs exactly 24. The product is taken in size_t so large images
    // do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
        error = "no image to write";
        return false;
    }
    std::vector<uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the image could not be encoded";
        return false;
    }
    return WriteFileAtomic(path, png, &error);
}

}  // namespace engine
