#pragma once
// The gun level's UI: the drive UI (Canvas/Drive, the level's game controller, hidden until
// the set-up shows it) with the fight's HUD on it, and the win and lose panels beside it.
// Under Canvas/Drive, besides the pedals, the steering and Garage (to the gun garage):
// Health (the car's armour in per cent), Kills (robots killed / robots in the arena), Damage
// (the damage counter, hidden until a hit) and KillNotice (hidden until a robot dies); the
// fire buttons Fire, RocketQ and RocketE, which fire as the mouse button and the keys do.
// Win (Next, when another arena follows; Restart; Gun garage) and Lose (Restart, Gun garage)
// are modals that stop the game while they show.
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace content {

struct GunLevelUi {
    engine::Ref<engine::SceneObject> drive;  // the game controller
    engine::Ref<engine::Text> hp, kills, damage, killNotice;
    engine::Ref<engine::SceneObject> win, lose;
};

// The UI of arena `arena` of `arenas`, whose win pays `reward`.
GunLevelUi BuildGunLevelUi(int arena, int arenas, int reward);

}  // namespace content
