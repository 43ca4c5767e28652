#pragma once
// The gun mode's explosion effects, as templates for Explosion::At to copy where a shot
// ends: a burst of fire that gives way to slower, longer smoke, a short bright flash, and
// the blast's sound (its AudioSource plays on the copy's start). Nothing loops, so a copy
// has nothing left to show by the time Explosion::At removes it.
//
//   rocket->Explosion = content::Blast::Template(content::Blast::Size::Large);
#include "platform/core/SceneObject.h"

namespace content {

class Blast {
public:
    enum class Size {
        Large,  // rockets, a robot's death
        Small,  // a bullet's hit or a robot's shot: a spark and a puff, a quieter crack
    };

    // A new template named "Explosion" (Large) or "Hit spark" (Small); made while a scene
    // is built, it goes with that scene. Children "Fire", "Smoke", "Flash" carry the
    // particle systems.
    // Their sounds are the weapon sounds' explosion and hit (content/sounds/WeaponSounds.h).
    static engine::Ref<engine::SceneObject> Template(Size size = Size::Large);
};

}  // namespace content
