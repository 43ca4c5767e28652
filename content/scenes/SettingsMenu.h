#pragma once
// The garage's settings menu and the button on the garage's top bar that opens it; with them
// the choice of the UI's language for the run (StartGetLang).
//
// Where scripts find things:
//   Canvas/Garage/Settings        the top bar's button that opens the menu
//   Canvas/Settings               the menu's holder, always there: VolumeSettings (the stored
//                                 volume, the master volume and the slider, as probes)
//   Canvas/Settings/Panel         the menu: Volume (the slider), Levels/Quality 0 .. Quality 5
//                                 (the six graphics levels, poorest first), Quality (the
//                                 name of the level in use), Consent (the analytics consent
//                                 switch), Close
//   Language                      StartGetLang
#include "platform/core/SceneObject.h"

namespace content {

// The menu on `canvas`, drawn over what is made before it; its button on `garageUi`'s top bar.
void BuildSettingsMenu(engine::Transform& canvas, const engine::Ref<engine::SceneObject>& garageUi);

}  // namespace content
