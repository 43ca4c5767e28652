#include "levels/MoreGames.h"

#include "platform/device/Device.h"

void MoreGames::URL_Open(const std::string& URL) {
    engine::Device::OpenURL(URL);
}
