#include "levels/CatapultsX.h"

#include "profile/StaticVar.h"
#include "profile/VarStatic.h"

std::optional<CatapultLauncher::Catapult> CatapultsX::Selected() const {
    return Element(hj, Trigger, VarStatic::nCatapults);
}

engine::Ref<engine::SceneObject> CatapultsX::StartButton() const {
    return StaticVar::butStart;
}
