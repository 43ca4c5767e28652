#pragma once
// The garage's sticker and flag materials, which the sticker panel (tuning's TunSticker)
// carries and the garage reads to show a car's stored sticker and flag.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

class StickerTables : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> Stcikers;  // the flags, numbers 0-14
    std::vector<std::shared_ptr<engine::Material>> Stick;     // the stickers, numbers 0-7
};
