/*
 * Until OnMode is called, the back action shows PanMain.
 */
#include "tuning/OnOffTuning.h"

void OnOffTuning::OnMode(int m) {
    mode = m;
}

void OnOffTuning::BackModeTun() {
    (mode != 0 ? PanAuto : PanMain)->SetActive(true);
}
