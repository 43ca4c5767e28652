#pragma once
// The garage's sticker panel: a sticker on the bonnet and a flag on the windows, each from a
// fixed list of materials. For now it carries the two lists, which the garage reads to show
// a car's stored sticker and flag.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

class TunSticker : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> Stcikers;  // the flags, numbers 0-14
    std::vector<std::shared_ptr<engine::Material>> Stick;     // the stickers, numbers 0-7
};
