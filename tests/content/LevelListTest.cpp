// The level list and its levels in the game: the list opens exactly as many levels as the
// "levels" preference counts, each button starts its own level's scene, every listed level
// builds with its panels and the unlock offset on its winning pieces, and a level's pieces
// are wired to what they act on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/levels/LevelToPlay.h"
#include "content/levels/ListedLevels.h"
#include "levels/CarReset.h"
#include "levels/DeadZone.h"
#include "levels/DestroyObject.h"
#include "levels/EnemyCarSpawn.h"
#include "levels/FinishTrigger.h"
#include "levels/LoadLevel.h"
#include "levels/ObjectCollision.h"
#include "levels/ParkingZone.h"
#include "levels/RespawnZone.h"
#include "levels/RoadTrigger.h"
#include "levels/Timer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/Prefs.h"
#include "tests/content/SceneTestGame.h"

using content::BuildIndex;
using content::LevelDescription;
using content::Piece;
using content::PieceKind;
using content::TriggerAction;
using engine::Ref;
using engine::SceneObject;

namespace {

struct LevelListTest : ::testing::Test, SceneTestGame {
    bool Usable(int level) const {
        return At("Canvas/LevelList/Level " + std::to_string(level))
            ->GetComponent<engine::Button>()
            ->interactable;
    }
};

}  // namespace

TEST_F(LevelListTest, OpensExactlyTheCountedLevelsAndEachButtonStartsItsOwnScene) {
    struct Case {
        std::optional<int> levels;  // the preference; none: a new player
        int open;
    };
    for (const Case c : {Case{std::nullopt, 1}, Case{2, 2}, Case{5, 5}, Case{8, 8}, Case{12, 8}}) {
        if (c.levels)
            engine::Prefs::SetInt("levels", *c.levels);
        else
            engine::Prefs::DeleteKey("levels");
        Open(BuildIndex::LevelList);
        for (int level = 1; level <= BuildIndex::ListedLevels; ++level)
            EXPECT_EQ(Usable(level), level <= c.open)
                << "level " << level << " with levels = " << c.levels.value_or(-1);
    }
    Open(BuildIndex::LevelList);
    Click("Canvas/LevelList/Level 5");
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::FirstLevel + 4);
}

TEST_F(LevelListTest, EveryListedLevelBuildsWithItsPanelsAndTheUnlockOffset) {
    Open(BuildIndex::Garage);  // the profile, which the level's car set-up reads
    for (int k = 0; k < BuildIndex::ListedLevels; ++k) {
        const int index = BuildIndex::FirstLevel + k;
        const std::string level = std::string(content::kListedLevels[size_t(k)]);
        Open(index);
        ASSERT_EQ(scene(), index) << level << " did not build";
        EXPECT_TRUE(At("Canvas/Drive/Pause")) << level;
        EXPECT_TRUE(At("Canvas/Drive/Reset")) << level;
        for (const char* panel : {"Canvas/Win", "Canvas/Lose", "Canvas/Pause"}) {
            const auto found = At(panel);
            ASSERT_TRUE(found) << level;
            EXPECT_FALSE(found->activeSelf()) << level << " " << panel;
            EXPECT_EQ(found->GetComponent<LoadLevel>()->mainMenuScene, BuildIndex::Garage);
        }
        // The last level has no next one to go to.
        const bool next = engine::ScenePath::Find("Canvas/Win/Next") != nullptr;
        EXPECT_EQ(next, index < BuildIndex::LastLevel) << level;
        int winning = 0;
        for (const Ref<SceneObject>& root : engine::ScenePath::Roots()) {
            const auto check = [&](auto component) {
                if (!component) return;
                ++winning;
                EXPECT_EQ(component->firstLevelScene, BuildIndex::FirstLevel) << level;
            };
            check(root->GetComponent<FinishTrigger>());
            check(root->GetComponent<ParkingZone>());
            check(root->GetComponent<DeadZone>());
            for (int c = 0; c < root->transform().childCount(); ++c)
                check(root->transform().GetChild(c).sceneObject().GetComponent<RoadTrigger>());
        }
        EXPECT_GT(winning, 0) << level << " cannot be won";
    }
}

TEST_F(LevelListTest, APiecePlaysWithWhatItActsOn) {
    LevelDescription level;
    level.name = "Pieces";
    level.timeLimit = 30;
    const auto piece = [&](PieceKind kind, std::string name, TriggerAction action = {}) {
        Piece p;
        p.kind = kind, p.name = std::move(name), p.action = action;
        p.size = {4, 2, 6};
        p.position = {40 + 20.0f * float(level.pieces.size()), 1, 60};  // away from the car
        level.pieces.push_back(p);
        return &level.pieces.back();
    };
    piece(PieceKind::Trigger, "Gate A", TriggerAction::Lap)->target = "Gate B";
    Piece* gateB = piece(PieceKind::Trigger, "Gate B", TriggerAction::Lap);
    gateB->target = "Gate A", gateB->laps = 2;
    piece(PieceKind::Trigger, "Wall", TriggerAction::Lose);
    piece(PieceKind::Trigger, "Bay", TriggerAction::Park)->cones = true;
    piece(PieceKind::Trigger, "Pit", TriggerAction::Fall)->enemies = 2;
    piece(PieceKind::EnemyCar, "Standing")->standing = true;
    piece(PieceKind::EnemyCar, "Waiting");
    piece(PieceKind::Debris, "Heap")->lifetime = 4;
    piece(PieceKind::SpawnPoint, "Back");
    piece(PieceKind::Trigger, "Hole", TriggerAction::Respawn)->target = "Back";
    Open(BuildIndex::Garage);
    content::LevelToPlay::Choose(level);
    Open(BuildIndex::LevelHost);

    const auto a = At("Lap Gates/Gate A"), b = At("Lap Gates/Gate B");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());  // it waits for the first
    EXPECT_EQ(a->GetComponent<RoadTrigger>()->otherTrigger, b);
    EXPECT_EQ(b->GetComponent<RoadTrigger>()->otherTrigger, a);
    EXPECT_EQ(b->GetComponent<RoadTrigger>()->CircleCounter, 2);
    EXPECT_EQ(b->GetComponent<RoadTrigger>()->FinishPanel, At("Canvas/Win"));

    const auto wall = At("Wall");
    EXPECT_FALSE(wall->GetComponent<engine::BoxCollider>()->isTrigger);  // the car hits it
    EXPECT_EQ(wall->GetComponent<ObjectCollision>()->RoadTrigger, At("Lap Gates"));
    EXPECT_EQ(wall->GetComponent<ObjectCollision>()->LoserPanel, At("Canvas/Lose"));

    const auto bay = At("Bay")->GetComponent<ParkingZone>();
    EXPECT_EQ(bay->Konus, At("Bay Cones"));
    EXPECT_GT(At("Bay Cones")->transform().childCount(), 4);

    const auto pit = At("Pit")->GetComponent<DeadZone>();
    EXPECT_EQ(pit->CounterEnemyDeath, 2);
    EXPECT_EQ(pit->LosePanel, At("Canvas/Lose"));
    EXPECT_EQ(At("Standing")->tag, "Enemy");
    EXPECT_TRUE(At("Standing")->activeSelf());
    const auto spawn = At("Enemy Cars")->GetComponent<EnemyCarSpawn>();
    ASSERT_EQ(spawn->carModels.size(), 1u);
    EXPECT_EQ(spawn->carModels[0], At("Enemy Cars/Waiting"));
    EXPECT_TRUE(At("Enemy Cars/Waiting")->activeSelf());  // the only one, picked

    EXPECT_EQ(At("Heap")->GetComponent<DestroyObject>()->DestroyTime, 4);
    EXPECT_EQ(At("Hole")->GetComponent<RespawnZone>()->RespawnPoint, At("Back"));

    const auto timer = At("Canvas/Drive")->GetComponent<Timer>();
    EXPECT_EQ(timer->time, 30);
    EXPECT_EQ(timer->GameOverPanel, At("Canvas/Lose"));
    EXPECT_EQ(timer->HUDPanel, At("Canvas/Drive"));
    // Not a level of the list: no next level to offer.
    EXPECT_FALSE(engine::ScenePath::Find("Canvas/Win/Next"));
}
