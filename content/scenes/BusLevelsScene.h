#pragma once
// The bus run's level chooser (build index BuildIndex::BusLevels), opened from the garage's
// choice of drive with the chosen car: a page of six level buttons (four pages, levels 1 to
// 24), open up to the highest level the profile has opened and among the levels that exist,
// the record run, and the way back to the garage (UILevelSelect). A level or the record run
// starts in the level host.
//
// Where scripts find things:
//   Canvas/BusLevels/Level 1 .. Level 6    the page's buttons (Label: the level's number)
//   Canvas/BusLevels/Previous, Next        the pages
//   Canvas/BusLevels/Record run, Back      the record run; back to the garage
//   Bus Levels                             the chooser's UILevelSelect (i: the page's first)
#include "platform/core/Scene.h"

namespace content {

void BuildBusLevelsScene(engine::Scene& scene);

}  // namespace content
