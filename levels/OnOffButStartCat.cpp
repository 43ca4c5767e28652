#include "levels/OnOffButStartCat.h"

#include "profile/VarStatic.h"

void OnOffButStartCat::Arm() {
    butStart->SetActive(true);
    VarStatic::nCatapults = nCatapults;
}

void OnOffButStartCat::Disarm() {
    butStart->SetActive(false);
}
