#include "levels/CatTrigger.h"

#include "levels/CatapultScript.h"
#include "platform/core/SharedState.h"

engine::Ref<CatTrigger> CatTrigger::Instance;

namespace {
const engine::SharedState shared([] { CatTrigger::Instance = nullptr; });
}  // namespace

void CatTrigger::Start() {
    Instance = *this;
}

void CatTrigger::Arm() {
    CatapultScript::Instance->butStart->SetActive(true);
    Instance = *this;
}

void CatTrigger::Disarm() {
    CatapultScript::Instance->butStart->SetActive(false);
}
