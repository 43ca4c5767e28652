#include "levels/SetStickAndFlag.h"

#include <string>

#include "levels/StartGame.h"
#include "platform/core/Log.h"
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"
#include "showroom/CarMaterials.h"

void SetStickAndFlag::Start() {
    const SaveManager& profile = *SaveManager::instance;
    const int c = BAS_StaticVar::selectCar;
    const int flag = profile.StickerAutoGlass.at(c);
    engine::Log(std::to_string(flag));
    // A number equal to the table's length is "none": the template's own material stays.
    if (flag != static_cast<int>(StartGame::Flags.size()) && MeshRendGlass)
        PutMaterial(*MeshRendGlass, iFlag, StartGame::Flags.at(flag));
    const int sticker = profile.StickerAutoHood.at(c);
    if (sticker != static_cast<int>(StartGame::Stickers.size()) && MeshRendHood)
        PutMaterial(*MeshRendHood, iStick, StartGame::Stickers.at(sticker));
}
