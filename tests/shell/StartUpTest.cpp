// The attribution start-up, the store page and the no-connection panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "shell/Network.h"
#include "shell/TInit.h"
#include "shell/URL.h"
#include "tests/shell/ShellTestWorld.h"

namespace {

using engine::AttributionClient;

struct StartUpTest : ::testing::Test {
    ShellTestWorld shell;

    // The start-up object as the garage has it, with an endpoint where nothing answers, so
    // what the client records stays queued.
    engine::Ref<TInit> StartUp(std::optional<int> consent) {
        if (consent) engine::Prefs::SetInt(TInit::kConsentKey, *consent);
        AttributionClient::SetEndpoint("http://127.0.0.1:1/events");
        auto init = shell.world.Create("Start-up")->AddComponent<TInit>();
        init->attributionKey = "key";
        return init;
    }
    int Lines(const std::string& text) {
        const auto& lines = shell.world.log().lines();
        return int(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(StartUpTest, ALaterCopyGoesAndTheFirstStays) {
    auto first = StartUp(1);
    auto second = shell.world.Create("Start-up")->AddComponent<TInit>();
    shell.world.Frame();
    EXPECT_EQ(TInit::Instance, first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
}

TEST(StartUpConsent, TheClientStartsWithTheStoreThenTheConsentThenConnects) {
    struct Case {
        std::optional<int> consent;
        bool optedIn;
        size_t queued;  // the install and the session, recorded only with consent
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, false, 0}, {0, false, 0}, {1, true, 2}}) {
        ShellTestWorld fresh;
        if (c.consent) engine::Prefs::SetInt(TInit::kConsentKey, *c.consent);
        AttributionClient::SetEndpoint("http://127.0.0.1:1/events");
        auto init = fresh.world.Create("Start-up")->AddComponent<TInit>();
        EXPECT_FALSE(init->client());
        init->InitAttribution();
        const std::string what = c.consent ? std::to_string(*c.consent) : "no answer";
        ASSERT_TRUE(init->client()) << what;
        EXPECT_EQ(init->client()->appStore(), engine::AppStore::GooglePlay) << what;
        EXPECT_EQ(init->client()->optedIn(), c.optedIn) << what;
        EXPECT_EQ(init->client()->connected(), c.optedIn) << what;
        EXPECT_EQ(init->client()->queued(), c.queued) << what;
        EXPECT_EQ(fresh.world.log().lines().back(), "Crumple Attribution initialized successfully");
    }
}

TEST_F(StartUpTest, EachResumeReconnectsOnceAndAPauseDoesNothing) {
    auto init = StartUp(1);
    init->OnApplicationPause(false);  // before the start-up: nothing
    EXPECT_EQ(Lines("Crumple Attribution reconnect on resume"), 0);
    init->InitAttribution();
    const size_t queued = init->client()->queued();
    shell.world.engine().SendApplicationPause(true);
    EXPECT_EQ(init->client()->queued(), queued);
    shell.world.engine().SendApplicationPause(false);
    EXPECT_EQ(init->client()->queued(), queued + 1);  // a new session
    EXPECT_EQ(Lines("Crumple Attribution reconnect on resume"), 1);
    shell.world.engine().SendApplicationPause(true);
    shell.world.engine().SendApplicationPause(false);
    EXPECT_EQ(Lines("Crumple Attribution reconnect on resume"), 2);
}

TEST_F(StartUpTest, ConsentChangedInTheSettingsIsFollowedAtTheNextFrame) {
    auto init = StartUp(1);
    init->InitAttribution();
    ASSERT_GT(init->client()->queued(), 0u);
    engine::Prefs::SetInt(TInit::kConsentKey, 0);
    shell.world.Frame();
    EXPECT_FALSE(init->client()->optedIn());
    EXPECT_EQ(init->client()->queued(), 0u);
    engine::Prefs::SetInt(TInit::kConsentKey, 1);
    shell.world.Frame();
    EXPECT_TRUE(init->client()->optedIn());
    EXPECT_EQ(init->client()->queued(), 1u);  // a session from here; the install was sent
}

TEST_F(StartUpTest, TheStorePageIsBuiltFromTheHostAndTheIdentifier) {
    engine::Device::SetApplicationIdentifier("com.example.crash");
    struct Case {
        std::string host;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"", "https://play.google.com/store/apps/details?id=com.example.crash"},
        {"store.example.org:8443",
         "https://store.example.org:8443/store/apps/details?id=com.example.crash"},
        // Not a host name: the default host, so the path and the query stay as they are.
        {"evil.example.org/x?id=other#",
         "https://play.google.com/store/apps/details?id=com.example.crash"},
        {"a b", "https://play.google.com/store/apps/details?id=com.example.crash"},
    };
    for (const Case& c : cases) {
        URL::SetStoreHost(c.host);
        EXPECT_EQ(URL::StorePage(), c.page) << c.host;
    }
    URL::SetStoreHost("");
    auto links = shell.world.Create("Links")->AddComponent<URL>();
    links->APP_Page_Open();
    links->URL_Open("https://example.com/more-games");
    links->URL_Open("javascript:alert(1)");  // refused, with a log line
    EXPECT_EQ(shell.opened, (std::vector<std::string>{
                                "https://play.google.com/store/apps/details?id=com.example.crash",
                                "https://example.com/more-games"}));
    EXPECT_TRUE(shell.world.log().lines().back().starts_with("OpenURL refused"));
    engine::Device::SetApplicationIdentifier("com.crumple.game");
}

TEST_F(StartUpTest, TheOfflinePanelFollowsReachabilityAtEachPhysicsStep) {
    auto panel = shell.world.Create("Offline");
    auto network = shell.world.Create("Network")->AddComponent<Network>();
    network->panelNetwork = panel;
    for (auto [reachability, shown] : std::vector<std::pair<engine::NetworkReachability, bool>>{
             {engine::NetworkReachability::NotReachable, true},
             {engine::NetworkReachability::ReachableViaLocalAreaNetwork, false},
             {engine::NetworkReachability::NotReachable, true},
             {engine::NetworkReachability::ReachableViaCarrierDataNetwork, false}}) {
        engine::Device::SetInternetReachabilityOverride(reachability);
        shell.world.Advance(0.02);
        EXPECT_EQ(panel->activeSelf(), shown);
    }
    engine::Device::SetInternetReachabilityOverride(std::nullopt);
}

}  // namespace
