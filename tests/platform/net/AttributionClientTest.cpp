#include "platform/net/AttributionClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using engine::AttributionClient;

// An endpoint that counts what reaches it: each event id with how often it came, and the
// last batch as it was sent. `answer` says how it answers.
struct Endpoint {
    enum class Answer { Take, Unavailable, Hold, Huge, Error };
    LoopbackServer loopback;
    std::atomic<Answer> answer = Answer::Take;
    std::atomic<int> requests = 0, answered = 0;
    std::mutex mutex;
    std::map<std::string, int> ids;
    nlohmann::json last;

    Endpoint() {
        loopback.server.Post("/events",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 ++requests;
                                 switch (answer.load()) {
                                     case Answer::Take: {
                                         std::lock_guard lock(mutex);
                                         last = nlohmann::json::parse(req.body);
                                         for (const auto& e : last["events"])
                                             ++ids[e["id"].get<std::string>()];
                                         res.status = 200;
                                         break;
                                     }
                                     case Answer::Unavailable:
                                         res.status = 503;
                                         break;
                                     case Answer::Hold:
                                         loopback.Hold(std::chrono::seconds(30));
                                         break;
                                     case Answer::Huge:
                                         res.set_content(std::string(4 << 20, 'x'), "text/plain");
                                         break;
                                     case Answer::Error:
                                         res.status = 500;
                                         break;
                                 }
                                 ++answered;
                             });
        loopback.Start();
    }
    std::string url() const { return loopback.url("/events"); }
};

struct AttributionClientTest : ::testing::Test {
    StorageTestFolder folder;
    engine::TestWorld world;

    AttributionClientTest() {
        engine::DataFolder::SetPath(folder.path());
        engine::Prefs::Open(folder.path());
    }
    ~AttributionClientTest() override {
        AttributionClient::SetEndpoint("");
        engine::Prefs::Close();
        engine::DataFolder::ClearPath();
    }

    std::shared_ptr<AttributionClient> Connected(const std::string& endpoint, bool optIn = true) {
        AttributionClient::SetEndpoint(endpoint);
        auto client = AttributionClient::ForKey("test-key");
        client->SetAppStore(engine::AppStore::GooglePlay);
        client->SetOptIn(optIn);
        client->SetTimeout(std::chrono::milliseconds(500));
        client->Connect();
        return client;
    }

    // Frames until the batch in flight has its answer (the frames themselves never wait).
    void UntilAnswered(const AttributionClient& client) {
        world.Frame();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (client.sending() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            world.Frame();
        }
        ASSERT_FALSE(client.sending());
    }
};

TEST(AttributionEndpoint, OnlySecureAddressesOrTheLoopbackAreUsed) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://attribution.example.com/v1/events", true},
        {"http://127.0.0.1:8080/events", true},
        {"http://localhost/events", true},
        {"http://attribution.example.com/events", false},
        {"http://127.0.0.1@evil.example.com/events", false},
        {"ftp://attribution.example.com/", false},
        {"file:///tmp/events", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, usable] : cases)
        EXPECT_EQ(AttributionClient::IsUsableEndpoint(url), usable) << url;
}

TEST_F(AttributionClientTest, NothingLeavesWithoutConsentOrWithoutAnEndpoint) {
    Endpoint endpoint;
    for (const auto& [url, consent] : std::vector<std::pair<std::string, bool>>{
             {endpoint.url(), false}, {"", true}, {"http://attribution.example.com/", true}}) {
        auto client = Connected(url, consent);
        world.Frames(3);
        EXPECT_FALSE(client->sending()) << url;
        EXPECT_EQ(client->queued(), 0u) << url;
    }
    EXPECT_EQ(endpoint.requests, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "attribution.json"));
}

TEST_F(AttributionClientTest, SendsTheInstallOnceAndEachSessionWithTheStore) {
    Endpoint endpoint;
    auto client = Connected(endpoint.url());
    UntilAnswered(*client);
    EXPECT_EQ(client->queued(), 0u);
    EXPECT_EQ(endpoint.last["store"], "google_play");
    EXPECT_EQ(endpoint.last["app_key"], "test-key");
    ASSERT_EQ(endpoint.last["events"].size(), 2u);
    EXPECT_EQ(endpoint.last["events"][0]["type"], "install");
    EXPECT_EQ(endpoint.last["events"][1]["type"], "session");

    // The next run on the same folder: a session, no second install.
    client.reset();
    world.Restart();
    client = Connected(endpoint.url());
    UntilAnswered(*client);
    ASSERT_EQ(endpoint.last["events"].size(), 1u);
    EXPECT_EQ(endpoint.last["events"][0]["type"], "session");
    EXPECT_EQ(endpoint.ids.size(), 3u);
}

TEST_F(AttributionClientTest, EventsWaitWhileTheServerIsDownAndArriveOnceWhenItIsBack) {
    Endpoint endpoint;
    // Nothing listens on port 1: the first run's events stay in the data folder.
    auto client = Connected("http://127.0.0.1:1/events");
    UntilAnswered(*client);
    EXPECT_EQ(client->queued(), 2u);
    client.reset();
    world.Restart();

    // The next run: the server is there but not taking anything yet.
    endpoint.answer = Endpoint::Answer::Unavailable;
    client = Connected(endpoint.url());
    UntilAnswered(*client);
    EXPECT_EQ(client->queued(), 3u);
    EXPECT_TRUE(endpoint.ids.empty());

    // Back: the retry after its delay delivers everything, each event once.
    endpoint.answer = Endpoint::Answer::Take;
    world.Advance(6);
    UntilAnswered(*client);
    EXPECT_EQ(client->queued(), 0u);
    ASSERT_EQ(endpoint.ids.size(), 3u);
    for (const auto& [id, times] : endpoint.ids)
        EXPECT_EQ(times, 1) << id;
    world.Advance(400);  // nothing is left to send again
    UntilAnswered(*client);
    EXPECT_EQ(endpoint.requests, 2);
}

TEST_F(AttributionClientTest, ASlowOrHostileServerNeitherHoldsTheFrameNorLosesAnEvent) {
    for (auto answer : {Endpoint::Answer::Hold, Endpoint::Answer::Huge, Endpoint::Answer::Error}) {
        Endpoint endpoint;
        endpoint.answer = answer;
        auto client = Connected(endpoint.url());
        const size_t queued = client->queued();
        while (endpoint.requests == 0 && client->sending())
            world.Frame();  // each frame returns at once, with the request in flight
        if (answer == Endpoint::Answer::Hold) {
            world.Frames(5);
            EXPECT_TRUE(client->sending());
            EXPECT_EQ(endpoint.answered, 0);  // the frames ran while the server held the answer
        }
        UntilAnswered(*client);
        EXPECT_EQ(client->queued(), queued) << int(answer);
        client.reset();
        world.Restart();  // the queue is in the folder for the next round: start it afresh
        std::filesystem::remove(folder / "attribution.json");
    }
}

TEST_F(AttributionClientTest, WithdrawingConsentForgetsTheQueue) {
    auto client = Connected("http://127.0.0.1:1/events");
    UntilAnswered(*client);
    ASSERT_EQ(client->queued(), 2u);
    client->SetOptIn(false);
    EXPECT_EQ(client->queued(), 0u);
    client.reset();
    EXPECT_EQ(AttributionClient::ForKey("test-key")->queued(), 0u);
}

TEST_F(AttributionClientTest, ADamagedQueueFileIsSetAsideAndTheClientStartsAfresh) {
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "attribution.json", std::string_view("{oops")));
    auto client = Connected("http://127.0.0.1:1/events");
    EXPECT_EQ(client->queued(), 2u);  // the install and the session
    const auto names = folder.names();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.starts_with("attribution.json.damaged-");
    }));
}

}  // namespace
