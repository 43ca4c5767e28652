#include "levels/SetStickAndFlag.h"

#include <string>

#include "levels/StartGame.h"
#include "platform/core/Log.h"
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"
#include "showroom/StoredLook.h"

void SetStickAndFlag::Start() {
    const SaveManager& profile = *SaveManager::instance;
    const int c = BAS_StaticVar::selectCar;
    // A number equal to a table's length is "none": the template's own material stays.
    const auto& flags = StartGame::Flags;
    const int flag = profile.StickerAutoGlass.at(c);
    engine::Log(std::to_string(flag));
    const auto f =
        StoredLook::Entry(flag, flags.size(), static_cast<int>(flags.size()), "window flag", c);
    if (f && MeshRendGlass) PutMaterial(*MeshRendGlass, iFlag, flags[*f]);
    const auto& stickers = StartGame::Stickers;
    const auto s = StoredLook::Entry(profile.StickerAutoHood.at(c), stickers.size(),
                                     static_cast<int>(stickers.size()), "bonnet sticker", c);
    if (s && MeshRendHood) PutMaterial(*MeshRendHood, iStick, stickers[*s]);
}
