#include "levels/LvlUI.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"
#include "profile/SaveManager.h"

// The profile's lvl is also raised by the bus run, so it can pass the strip's levels: the
// strip then shows every level open rather than failing half drawn.
void LvlUI::Start() {
    const int levels = static_cast<int>(galkil.size());
    const int open = std::min(SaveManager::instance->lvl, levels);
    for (int k = 0; k < std::min(open + 1, levels); ++k)
        galkil[k]->sceneObject().SetActive(false);
    complete->text = std::to_string(open) + "/" + std::to_string(levels);
}
