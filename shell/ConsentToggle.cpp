#include "shell/ConsentToggle.h"

#include "platform/storage/Prefs.h"

void ConsentToggle::Start() {
    toggle->SetIsOnWithoutNotify(Given());
    toggle->onValueChanged.AddListener(
        [](bool on) { engine::Prefs::SetInt(ConsentKey, on ? 1 : 0); });
}

bool ConsentToggle::Given() {
    return engine::Prefs::GetInt(ConsentKey, 0) == 1;
}
