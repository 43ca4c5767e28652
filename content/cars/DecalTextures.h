#pragma once
// The bonnet stickers and window flags, drawn here: simple shapes and stripes. Stickers lie
// on a clear background (the paint shows round them); flags fill their window, a little see-
// through. Texture v runs towards the car's front on the bonnet and upwards on the window.
#include <memory>

#include "platform/graphics/Texture.h"

namespace content {

inline constexpr int kStickerCount = 8;
inline constexpr int kFlagCount = 15;

std::shared_ptr<engine::Texture> MakeStickerTexture(int number);  // 0..7
std::shared_ptr<engine::Texture> MakeFlagTexture(int number);     // 0..14

}  // namespace content
