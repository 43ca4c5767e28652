#include "levels/CatapultScript.h"

#include "levels/CatTrigger.h"
#include "platform/core/SharedState.h"

engine::Ref<CatapultScript> CatapultScript::Instance;

namespace {
const engine::SharedState shared([] { CatapultScript::Instance = nullptr; });
}  // namespace

void CatapultScript::Start() {
    Instance = *this;
}

std::optional<CatapultLauncher::Catapult> CatapultScript::Selected() const {
    // A zone of a level that has been left reads as none.
    const engine::Ref<CatTrigger> zone = CatTrigger::Instance;
    if (!zone) return std::nullopt;
    return Catapult{zone->hj, zone->Trigger};
}
