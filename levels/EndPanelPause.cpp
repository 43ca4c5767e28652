#include "levels/EndPanelPause.h"

#include "platform/core/Time.h"

void EndPanelPause::OnActivate() {
    engine::Time::timeScale = 0;
}
