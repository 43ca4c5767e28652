// Car bundles end to end in the game: a built-in car exported by the bundle tool and served
// on the loopback, downloaded by the garage and registered there; then, with the server
// gone, the game starts again and the same car comes from the data folder's cache.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/BundleServer.h"
#include "app/BundleTool.h"
#include "content/BuildIndex.h"
#include "content/Scenes.h"
#include "content/cars/CarLibrary.h"
#include "garage/SelectCar.h"
#include "platform/core/ScenePath.h"
#include "platform/net/BundleLocation.h"
#include "platform/ui/Button.h"
#include "profile/PlayerDataCodec.h"
#include "showroom/DataAsset.h"
#include "tests/app/BundleToolTestSupport.h"
#include "tests/profile/ProfileTestWorld.h"

namespace {

constexpr int kStrix = 9;  // the car the garage offers for download here

void Click(const char* path) {
    ASSERT_TRUE(engine::ScenePath::Find(path)->GetComponent<engine::Button>()->Click()) << path;
}

// Opens the garage, steps to the car to download and presses Download; true once the
// car is in the garage, within `wait` of real time (the transfer takes its own time,
// however fast the frames of the test's clock come).
bool DownloadInTheGarage(ProfileTestWorld& game, std::chrono::milliseconds wait) {
    content::RegisterScenes();
    game.world.engine().LoadSceneNow(content::BuildIndex::Garage);
    game.world.Frame();
    for (int k = 0; k < content::CarLibrary::kCarCount - kStrix; ++k)
        Click("Canvas/Garage/Previous");
    EXPECT_EQ(SelectCar::i, kStrix);
    EXPECT_TRUE(engine::ScenePath::Find("Canvas/Garage/Picture")->activeInHierarchy());
    Click("Canvas/Garage/Download");
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!SaveManager::instance->DownloadedCars[kStrix] &&
           std::chrono::steady_clock::now() < until) {
        game.world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SaveManager::instance->DownloadedCars[kStrix];
}

}  // namespace

TEST(GarageDownload, ACarServedOnTheLoopbackIsRegisteredAndComesFromTheCacheAfterARestart) {
    StorageTestFolder served;
    Tool tool;
    ASSERT_EQ(tool.Run({"export", std::to_string(kStrix), served.path().string()}, BuiltInCar), 0)
        << tool.err.str();

    ProfileTestWorld game;
    setenv("CRUMPLE_TIME_SERVER", "http://127.0.0.1:1/", 1);
    PlayerData_Storage profile = FirstStartPlayerData();
    (*profile.DownloadedCars)[kStrix] = false;
    WriteBytes(game.saveFile(), PlayerDataCodec::Encode(profile));
    {
        setenv("no_proxy", "127.0.0.1", 1);
        BundleServer server(served.path());
        const int port = server.Start(0);
        ASSERT_GT(port, 0);
        engine::BundleLocation::SetBaseUrl("http://127.0.0.1:" + std::to_string(port));

        ASSERT_TRUE(DownloadInTheGarage(game, std::chrono::seconds(20)));
        const DataAsset& catalogue = *DataAsset::instance;
        EXPECT_EQ(catalogue.cars[kStrix]->name, "Strix.prefab(Clone)");
        EXPECT_TRUE(catalogue.cars[kStrix]->activeInHierarchy());
        EXPECT_EQ(catalogue.cars[kStrix]->transform().parent(),
                  &engine::ScenePath::Find("Showroom")->transform());
        EXPECT_FALSE(engine::ScenePath::Find("Canvas/Garage/Picture")->activeInHierarchy());
        EXPECT_FALSE(engine::ScenePath::Find("Canvas/Garage/Downloading")->activeInHierarchy());
    }
    // Nothing was saved since the download: the restarted game asks for the car again, and
    // has it without the server.
    game.world.Restart();
    EXPECT_TRUE(DownloadInTheGarage(game, std::chrono::seconds(20)));
    EXPECT_EQ(DataAsset::instance->cars[kStrix]->name, "Strix.prefab(Clone)");

    engine::BundleLocation::SetBaseUrl("");
    unsetenv("CRUMPLE_TIME_SERVER");
}
