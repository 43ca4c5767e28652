#include "levels/LoadSelectLvlUI.h"

#include "profile/SaveManager.h"

void LoadSelectLvlUI::OnActivate() {
    const int a = SaveManager::instance->lvl;
    if (a < 2) return;
    const float w = contentElement->rect().width;
    content->SetOffsetMin({-(w * 0.5f + w * float(a - 1) + 15), content->offsetMin().y});
}
