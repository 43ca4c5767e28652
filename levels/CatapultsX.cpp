#include "levels/CatapultsX.h"

#include "profile/StaticVar.h"
#include "profile/VarStatic.h"

std::optional<CatapultLauncher::Catapult> CatapultsX::Selected() const {
    const int n = VarStatic::nCatapults;
    if (n < 0 || n >= static_cast<int>(hj.size()) || n >= static_cast<int>(Trigger.size()))
        return std::nullopt;
    return Catapult{hj[n], Trigger[n]};
}

engine::Ref<engine::SceneObject> CatapultsX::StartButton() const {
    return StaticVar::butStart;
}
