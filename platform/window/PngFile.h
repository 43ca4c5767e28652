#pragma once
// Writes RGBA8 pixels (rows from the top) to a PNG file, whole or not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
