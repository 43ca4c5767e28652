// Levels as data in the game: the level host built from the test ground's level file is the
// scene it was when built by hand, a level's props, pieces, controls and flags reach the
// scene, and a player's level files in the data folder are offered in the garage's choice
// of drive, where a damaged one starts nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/cars/CarLibrary.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "levels/StartGame.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "tests/content/SceneTestGame.h"
#include "tests/content/SceneTree.h"

using content::BuildIndex;
using content::LevelDescription;
using content::LevelToPlay;
using engine::Ref;
using engine::SceneObject;

namespace {

struct LevelBuilderTest : ::testing::Test, SceneTestGame {
    // A level file in the data folder's levels/.
    void PutLevel(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories(folder / "levels");
        std::ofstream(folder / "levels" / file) << text;
    }
    static std::string Fixture(const char* name) {
        std::ifstream in(std::filesystem::path(CRUMPLE_TESTDATA_DIR) / "levels" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Opens the garage and its choice of drive.
    void OpenChoiceOfDrive() {
        Open(BuildIndex::Garage);
        Click("Canvas/Garage/Actions/Play");
    }
};

}  // namespace

TEST_F(LevelBuilderTest, TheTestGroundFileBuildsTheLevelHostAsItWasBuiltByHand) {
    world.engine().LoadSceneNow(BuildIndex::LevelHost);
    EXPECT_EQ(scene_tree::OfActiveScene(), Fixture("level-host-scene.txt"));
    // And what the tree does not show: the lens, and the set-up's spawn pose and flags.
    const auto lens = At("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_EQ(lens->fieldOfView, 55);
    EXPECT_EQ(lens->farClipPlane, 600);
    const auto setUp = At("Set-up")->GetComponent<StartGame>();
    EXPECT_EQ(setUp->pos, engine::Vector3(0, 0.2f, 0));
    EXPECT_EQ(setUp->angle, 0);
    EXPECT_FALSE(setUp->driftCheck || setUp->scoreUI || setUp->driftRecordMode != 0);
    EXPECT_EQ(setUp->auto_.size(), size_t(content::CarLibrary::kCarCount));
}

TEST_F(LevelBuilderTest, BuildsTheChosenLevelsPropsPiecesControlsAndFlags) {
    LevelDescription level = content::LevelFile::Parse(R"({
      "format": 1, "name": "Yard", "ground": "none",
      "spawn": {"position": [5, 1, -3], "heading": 90},
      "controls": {"kit": false, "garage": false},
      "flags": {"driftCheck": true, "scoreUI": true, "driftRecordMode": 2},
      "props": [{"name": "Block", "shape": "box", "position": [1, 2, 3], "size": [2, 4, 6]}],
      "pieces": [{"kind": "spawnPoint", "name": "Pit", "position": [0, 0, 9]},
                 {"kind": "trigger", "name": "Zone", "action": "respawn", "target": "Pit",
                  "position": [0, 1, 30], "size": [10, 2, 1]}]
    })",
                                                       "yard.json");
    Open(BuildIndex::Garage);
    LevelToPlay::Choose(level);
    Open(BuildIndex::LevelHost);

    EXPECT_EQ(At("Block")->transform().localScale(), engine::Vector3(2, 4, 6));
    EXPECT_EQ(At("Pit")->transform().position(), engine::Vector3(0, 0, 9));
    const auto zone = At("Zone")->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->size, engine::Vector3(10, 2, 1));
    EXPECT_FALSE(SceneObject::Find("Ground"));
    // The drive shows what the level asks for, under the same paths.
    const Ref<SceneObject> drive = At("Canvas/Drive");
    EXPECT_TRUE(drive->transform().Find("Gas") && drive->transform().Find("Left"));
    EXPECT_FALSE(drive->transform().Find("Garage") || drive->transform().Find("Siren"));
    // The set-up has the flags; the record slot's stored record shows.
    const auto setUp = At("Set-up")->GetComponent<StartGame>();
    EXPECT_TRUE(setUp->driftCheck && setUp->scoreUI);
    EXPECT_EQ(setUp->driftRecordMode, 2);
    EXPECT_EQ(At("Canvas/Drive/Record")->GetComponent<engine::Text>()->text, "0");
    EXPECT_EQ(setUp->pos, engine::Vector3(5, 1, -3));
    EXPECT_EQ(setUp->angle, 90);
    EXPECT_TRUE(SceneObject::FindWithTag("Player"));
}

TEST_F(LevelBuilderTest, APlayersLevelFileIsOfferedInTheChoiceOfDriveAndDriven) {
    PutLevel("yard.json", R"({"format": 1, "name": "Yard", "spawn": {"position": [0, 0.2, 0]},
      "props": [{"name": "Block", "shape": "box", "position": [0, 1, 30], "size": [4, 2, 4]}]})");
    PutLevel("notes.txt", "not a level");
    OpenChoiceOfDrive();
    const Ref<SceneObject> own = At("Canvas/Levels/Own");
    EXPECT_TRUE(own->transform().Find("yard"));
    EXPECT_FALSE(own->transform().Find("notes"));

    Click("Canvas/Levels/Own/yard");
    world.Frame();
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::LevelHost);
    EXPECT_TRUE(At("Block"));
    EXPECT_TRUE(At("Canvas/Drive")->activeInHierarchy());

    // Back in the garage the choice starts over from the test ground.
    Click("Canvas/Drive/Garage");
    world.Frame();
    world.Frame();
    Click("Canvas/Garage/Actions/Play");
    Click("Canvas/Levels/Drive");
    world.Frame();
    world.Frame();
    EXPECT_TRUE(At("Crash Wall"));
}

TEST_F(LevelBuilderTest, ADamagedPlayersLevelStartsNothingAndSaysWhatIsWrong) {
    PutLevel("broken.json", R"({"format": 1, "name": "Broken", "spawn": {"position": [0, 0, 0]},
      "props": [{"name": "Block", "shape": "pyramid", "position": [0, 1, 30], "size": [4, 2, 4]}]})");
    OpenChoiceOfDrive();
    const size_t objects = world.engine().objects().size();
    Click("Canvas/Levels/Own/broken");
    world.Frame();
    world.Frame();
    EXPECT_EQ(scene(), BuildIndex::Garage);
    EXPECT_EQ(world.engine().objects().size(), objects);
    EXPECT_EQ(At("Canvas/Levels/Own/Message")->GetComponent<engine::Text>()->text,
              "levels/broken.json: /props/0/shape: unknown prop shape \"pyramid\" (known: ramp, "
              "box, cylinder)");
}

TEST_F(LevelBuilderTest, EveryScenesNameFindsItsBuildIndex) {
    for (const content::SceneEntry& entry : content::SceneTable())
        EXPECT_EQ(engine::SceneManager::BuildIndexOf(entry.name), entry.buildIndex) << entry.name;
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("Level host"), BuildIndex::LevelHost);
}
