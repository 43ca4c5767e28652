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
#include "platform/graphics/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "shell/Reflection.h"
#include "tests/content/SceneTestGame.h"
#include "tests/content/SceneTree.h"

using content::BuildIndex;
using content::LevelDescription;
using content::LevelToPlay;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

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

TEST_F(LevelBuilderTest, ALevelMadeInCodeBuildsEveryPropSolidAsItsShapeAndSize) {
    using content::Finish;
    using content::Prop;
    using content::PropShape;
    // Off to the side of the spawn, on no ground, each prop alone on its own line of x.
    LevelDescription level;
    level.name = "Made in code";
    level.ground = false;
    const auto prop = [](const char* name, PropShape shape, float x, Vector3 size, float y = 0) {
        return Prop{.name = name, .shape = shape, .position = {x, y, 40}, .size = size};
    };
    level.props = {prop("Cone", PropShape::Cone, 20, {0.4f, 0.7f, 0.4f}),
                   prop("Crate", PropShape::Crate, 25, {1.2f, 1.2f, 1.2f}, 0.6f),
                   prop("Barrier", PropShape::Barrier, 30, {0.6f, 0.8f, 3}),
                   prop("Road", PropShape::Road, 38, {8, 0.03f, 40}),
                   prop("Kerb", PropShape::Kerb, 45, {0.8f, 0.15f, 12}),
                   prop("Drum", PropShape::Cylinder, 50, {2, 1, 2})};
    level.props[2].heading = 90;  // the barrier across z
    Open(BuildIndex::Garage);
    LevelToPlay::Choose(level);
    Open(BuildIndex::LevelHost);
    world.Frame();

    // Where a ray from above meets the level; none: it misses everything.
    const auto top = [](float x, float z) -> std::optional<float> {
        const auto hit = engine::Physics::Raycast({x, 50, z}, {0, -1, 0});
        if (!hit) return std::nullopt;
        return hit->point.y;
    };
    struct Probe {
        const char* what;
        float x, z;
        std::optional<float> height;
    };
    const Probe probes[] = {
        {"the cone's tip", 20, 40, 0.7f},
        {"beside the cone's foot", 20.25f, 40, std::nullopt},
        {"the crate's lid", 25.5f, 40.5f, 1.2f},
        {"beside the crate", 25.65f, 40, std::nullopt},
        {"the barrier's top near its end", 31.4f, 40, 0.8f},
        {"past the barrier's end", 31.6f, 40, std::nullopt},
        {"beside the barrier's foot", 30, 40.35f, std::nullopt},
        {"the road at its far end", 41, 59.9f, 0.03f},
        {"the kerb's top", 45, 45, 0.15f},
        {"the kerb's bevel", 45.36f, 40, 0.15f * 0.25f},
        {"inside the drum's rim", 50.95f, 40, 1.0f},
        {"outside the drum's rim", 51.1f, 40, std::nullopt},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const std::optional<float> found = top(p.x, p.z);
        ASSERT_EQ(found.has_value(), p.height.has_value());
        if (p.height) {  // a hull's collision margin stands a little proud of it
            EXPECT_NEAR(*found, *p.height, 0.02f);
        }
    }
    // Each in its own finish.
    const std::pair<const char*, const char*> looks[] = {
        {"Cone", "Cone"}, {"Crate", "Crate"}, {"Barrier", "Concrete"},
        {"Road", "Road"}, {"Kerb", "Kerb"},   {"Drum", "Concrete"}};
    for (const auto& [object, material] : looks)
        EXPECT_EQ(At(object)->GetComponent<engine::MeshRenderer>()->sharedMaterials[0]->name,
                  material)
            << object;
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
              "box, cylinder, cone, crate, barrier, road, kerb, water)");
}

TEST_F(LevelBuilderTest, EveryScenesNameFindsItsBuildIndex) {
    for (const content::SceneEntry& entry : content::SceneTable())
        EXPECT_EQ(engine::SceneManager::BuildIndexOf(entry.name), entry.buildIndex) << entry.name;
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("Level host"), BuildIndex::LevelHost);
}

TEST_F(LevelBuilderTest, StillWaterMirrorsTheSceneOnTheWaterLayerAndStopsNoCar) {
    LevelDescription level = content::LevelFile::Parse(R"({
      "format": 1, "name": "Pond", "spawn": {"position": [0, 0.2, 0]},
      "props": [{"name": "Pond", "shape": "water", "position": [4, 0, 9], "size": [6, 0.05, 8]},
                {"name": "Puddle", "shape": "water", "finish": "asphalt",
                 "position": [-4, 0, 9], "size": [2, 0.05, 2]}]
    })",
                                                       "pond.json");
    Open(BuildIndex::Garage);
    LevelToPlay::Choose(level);
    Open(BuildIndex::LevelHost);

    const Ref<SceneObject> pond = At("Pond");
    // The mirror plane is the surface: the top of its size.
    EXPECT_EQ(pond->transform().position(), engine::Vector3(4, 0.05f, 9));
    EXPECT_EQ(pond->layer, Reflection::kWaterLayer);
    EXPECT_TRUE(pond->GetComponent<Reflection>());
    EXPECT_TRUE(
        pond->GetComponent<engine::Renderer>()->sharedMaterial()->HasProperty("_ReflectionTex"));
    EXPECT_FALSE(pond->GetComponent<engine::Collider>());
    EXPECT_EQ(pond->GetComponent<engine::Renderer>()->bounds().size(), engine::Vector3(6, 0, 8));
    // In another finish it is a sheet of that finish, mirroring nothing.
    EXPECT_FALSE(At("Puddle")->GetComponent<Reflection>());
}
