#include "shell/StartGetLang.h"

#include "platform/core/SharedState.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "shell/SetLang.h"

bool StartGetLang::TwoStart;

namespace {
const engine::SharedState shared([] { StartGetLang::TwoStart = false; });
}  // namespace

void StartGetLang::OnCreate() {
    engine::Time::timeScale = 1;
    ChooseOnce();
}

void StartGetLang::ChooseOnce() {
    if (TwoStart) return;
    TwoStart = true;
    SetLang::lang = engine::Device::systemLanguage() == engine::SystemLanguage::Russian ? 0 : 1;
}
