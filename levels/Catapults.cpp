#include "levels/Catapults.h"

#include "profile/BAS_StaticVar.h"

std::optional<CatapultLauncher::Catapult> Catapults::Selected() const {
    return Element(hj, Trigger, BAS_StaticVar::nCatapults);
}
