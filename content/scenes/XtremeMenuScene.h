#pragma once
// The Xtreme mode's menu (build index BuildIndex::XtremeMenu), opened from the garage's
// choice of drive: the display cars on a stage, flipped through with the arrows and painted
// with the colour picker (free, and not kept), one button per stunt level, the progress
// strip (a lock over every level not yet opened, "opened/levels" beside it) and the sound
// button. A level button starts that level in the level host, whatever is opened.
//
// Where scripts find things:
//   Menu                                   SelectCarX
//   Cars/<car name>                        the display cars, the one on show active
//   Canvas/Prev, Canvas/Next               the arrows
//   Canvas/Paint                           the colour picker
//   Canvas/Levels/Level 1 .. Level 19      the levels
//   Canvas/Progress/Lock 1 .. Lock 19      the locks; Canvas/Progress/Complete the count
//   Canvas/Sound                           the sound button (its child Icon)
//   Canvas/Back                            back to the garage
#include "platform/core/Scene.h"

namespace content {

void BuildXtremeMenuScene(engine::Scene& scene);

}  // namespace content
