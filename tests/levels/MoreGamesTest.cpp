#include "levels/MoreGames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct MoreGamesTest : LevelTestWorld {
    std::vector<std::string> opened;
    MoreGamesTest() {
        engine::Device::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~MoreGamesTest() override { engine::Device::SetUrlHandler({}); }
};

TEST_F(MoreGamesTest, AWebAddressOpensAndNothingElseIsHandedOn) {
    auto button = world.Create("More games")->AddComponent<MoreGames>();
    button->URL_Open("https://example.com/games");
    button->URL_Open("market://details?id=com.example.other");
    button->URL_Open("file:///etc/passwd");
    button->URL_Open("https://example.com/a b");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/games",
                                                "market://details?id=com.example.other"}));
}

}  // namespace
