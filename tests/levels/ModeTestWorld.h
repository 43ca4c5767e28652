#pragma once
// The level test world with the player's profile (kept across scene loads) and the player's
// car as the mode levels see it: a car object tagged "Player" whose body part carries the
// collider that trigger volumes report.
#include <vector>

#include "profile/PlayerDataCodec.h"
#include "profile/SaveManager.h"
#include "tests/levels/LevelTestWorld.h"
#include "tests/profile/ProfileTestWorld.h"

namespace level_test {

class ModeTestWorld : public LevelTestWorld {
public:
    Ref<SaveManager> profile = ProfileTestWorld::CreateProfileIn(world);

    // A part of the player's car: a collider on a child of the car tagged "Player".
    Ref<engine::Collider> CarPart(const char* part = "Body") {
        auto car = world.Create("Car");
        car->tag = "Player";
        return world.Create(part, car)->AddComponent<engine::BoxCollider>();
    }

    // The profile as the save file holds it.
    PlayerData_Storage Saved() const {
        return PlayerDataCodec::Decode(FileBytes(folder / "playerInfo.dat"))
            .record.value_or(PlayerData_Storage{});
    }
    std::vector<uint8_t> SavedBytes() const { return FileBytes(folder / "playerInfo.dat"); }
};

// A fixture made inside a test of its own, one per case of a table.
template <class Fixture>
struct CaseWorld : Fixture {
    void TestBody() override {}
};

}  // namespace level_test
