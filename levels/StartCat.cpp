#include "levels/StartCat.h"

#include "profile/BAS_StaticVar.h"

void StartCat::Arm() {
    butStart->SetActive(true);
    BAS_StaticVar::nCatapults = nCatapults;
}

void StartCat::Disarm() {
    butStart->SetActive(false);
}
