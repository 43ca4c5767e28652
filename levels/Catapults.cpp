#include "levels/Catapults.h"

#include "profile/BAS_StaticVar.h"

std::optional<CatapultLauncher::Catapult> Catapults::Selected() const {
    const int n = BAS_StaticVar::nCatapults;
    if (n < 0 || n >= static_cast<int>(hj.size()) || n >= static_cast<int>(Trigger.size()))
        return std::nullopt;
    return Catapult{hj[n], Trigger[n]};
}
