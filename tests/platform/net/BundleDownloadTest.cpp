#include "platform/net/AssetBundleDownload.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "BundleTestSupport.h"
#include "LoopbackServer.h"
#include "platform/core/Behaviour.h"
#include "platform/net/BundleLocation.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using namespace std::chrono_literals;
using engine::AssetBundleDownload;
using engine::BundleDownloadOptions;
using engine::BundleError;

// Polls the download until it is done, as the frame loop would, keeping each progress
// value that differs from the one before.
std::vector<float> Finish(AssetBundleDownload& download) {
    // Starting with the first value means that back() below has an element to read.
    std::vector<float> seen{download.progress()};
    // The deadline turns a download that never ends into failed checks in the calling test instead
    // of a hang.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!download.isDone() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(1ms);
        if (float p = download.progress(); p != seen.back()) seen.push_back(p);
    }
    // The download can finish between the last sample and the isDone check, so the final value is
    // sampled once more. Tests rely on this when they compare the last value with 1.
    if (float p = download.progress(); p != seen.back()) seen.push_back(p);
    return seen;
}

// Runs frames until `done` says so, for at most 10 s.
template <class Done>
void FramesUntil(engine::TestWorld& world, Done done) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < until) {
        world.Frame();
        std::this_thread::sleep_for(1ms);
    }
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the function returns. It creates no folders; the parent must exist.
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), long(bytes.size()));
}

class BundleDownloadTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    StorageTestFolder cache;
    LoopbackServer http;
    // car meets everything carOptions asks for. van carries its template under another name, and
    // unpainted is written without giving the writer any materials, so each lacks one required
    // thing while still being a readable bundle.
    std::vector<uint8_t> car, van, unpainted;

    void SetUp() override {
        car = bundletest::WriteCar(bundletest::MakeCar());
        van = bundletest::WriteCar(bundletest::MakeCar("Van"), "Van");
        engine::BundleWriter writer;
        writer.templates = {{"Car", bundletest::MakeCar().root}};
        unpainted = writer.Write().value();
        serve("/car.glb", car);
        serve("/van.glb", van);
        serve("/unpainted.glb", unpainted);
        http.server.Get("/trickle.glb", [this](const httplib::Request&, httplib::Response& res) {
            // Eight parts, a little apart, each announced by the length sent first.
            res.set_content_provider(car.size(), "model/gltf-binary",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Rounding up makes eight calls enough. For 1000 bytes a
                                         // part is 126; seven parts send 882 and the last is
                                         // trimmed to the remaining 118. The server calls again
                                         // with a higher offset until the announced length is
                                         // sent.
                                         const size_t part = car.size() / 8 + 1;
                                         // The pause is much longer than the 1 ms between polls in
                                         // Finish, so the polls can catch several values between 0
                                         // and 1.
                                         std::this_thread::sleep_for(15ms);
                                         sink.write((const char*)car.data() + offset,
                                                    std::min(part, car.size() - offset));
                                         return true;
                                     });
        });
        http.server.Get("/broken.glb", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        http.server.Get("/page.glb", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>Moved</body></html>", "text/html");
        });
        http.server.Get("/cut.glb", [this](const httplib::Request&, httplib::Response& res) {
            auto glb = bundletest::Glb::Parse(car);
            // Only the binary chunk is halved. The JSON still describes the full data, so the file
            // arrives complete over HTTP and fails only when it is read as a bundle.
            glb.bin.resize(glb.bin.size() / 2);
            const auto bytes = glb.Bytes();
            res.set_content(std::string(bytes.begin(), bytes.end()), "model/gltf-binary");
        });
        http.server.Get("/huge.glb", [](const httplib::Request&, httplib::Response& res) {
            // One byte more than 64 MiB, that is 67,108,865 bytes, announced up front and sent in
            // pieces of 64 KiB so that the server never builds the whole body.
            res.set_content_provider((size_t{64} << 20) + 1, "model/gltf-binary",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         static const std::string zeros(1 << 16, '\0');
                                         return sink.write(zeros.data(), zeros.size());
                                     });
        });
        http.server.Get("/slow.glb", [this](const httplib::Request&, httplib::Response& res) {
            // The hold outlasts both the 2 s timeout of carOptions and the 200 ms one in the
            // failure table, so with either of them the timeout runs out first.
            http.Hold(3s);
            res.set_content("late", "text/plain");
        });
        // The server starts after the last route is registered, so no request is matched against a
        // table that is still being filled.
        http.Start();
    }

    void serve(const std::string& path, const std::vector<uint8_t>& bytes) {
        // The handler keeps its own copy of the bytes. The handlers that capture this read car
        // when the request comes in.
        http.server.Get(path, [bytes](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bytes.begin(), bytes.end()), "model/gltf-binary");
        });
    }

    BundleDownloadOptions carOptions() const {
        BundleDownloadOptions o;
        // The writer names the template "Car". The unpainted bundle fails on its material and not
        // on this name, so the suffix does not stop the two from matching.
        o.templates = {"Car.prefab"};
        o.materials = {"ColorAuto"};
        o.cacheFolder = cache.path();
        o.timeout = 2s;
        return o;
    }
};

TEST_F(BundleDownloadTest, ProgressMovesWithTheBytesAndTheNextTimeTheCacheServes) {
    const std::string url = http.url("/trickle.glb");
    auto download = AssetBundleDownload::Start(url, 5, carOptions());
    const auto progress = Finish(*download);
    ASSERT_TRUE(download->succeeded()) << download->failure().reason;
    EXPECT_FALSE(download->fromCache());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GE(
        std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }), 3)
        << "progress seen: " << testing::PrintToString(progress);
    auto root = download->bundle()->LoadTemplate("Car.prefab");
    ASSERT_TRUE(root);
    EXPECT_TRUE(engine::Instantiate(root));

    // Only the finished entry is in the cache: no temporary file is left behind.
    const engine::BundleCache entries(cache.path());
    EXPECT_EQ(cache.names(), std::vector<std::string>{entries.EntryPath(url, 5).filename()});
    EXPECT_EQ(*entries.Read(url, 5, AssetBundleDownload::kMaxBytes), car);

    // With the server gone: the same version comes from the cache, another does not.
    http.Stop();
    auto again = AssetBundleDownload::Start(url, 5, carOptions());
    Finish(*again);
    EXPECT_TRUE(again->succeeded()) << again->failure().reason;
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(again->progress(), 1.0f);
    auto other = AssetBundleDownload::Start(url, 6, carOptions());
    Finish(*other);
    EXPECT_EQ(other->failure().kind, BundleError::NoAnswer) << other->failure().reason;
    EXPECT_TRUE(world.log().lines().empty());
}

// In a run that repeats exactly, a bundle the cache holds is read in the frame it is asked
// for, not on whichever later frame the worker allows.
TEST_F(BundleDownloadTest, InARunThatRepeatsExactlyTheCacheServesInTheFrameItIsAsked) {
    const std::string url = http.url("/car.glb");
    auto first = AssetBundleDownload::Start(url, 1, carOptions());
    Finish(*first);
    ASSERT_TRUE(first->succeeded()) << first->failure().reason;
    world.engine().SetDeterministic(true);
    auto again = AssetBundleDownload::Start(url, 1, carOptions());
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(again->succeeded()) << again->failure().reason;
    EXPECT_TRUE(again->fromCache());
}

TEST_F(BundleDownloadTest, EachFailureSaysWhyAndLeavesNothingBehind) {
    struct Case {
        std::string url;
        BundleError kind;
        std::chrono::milliseconds timeout = 2s;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/car.glb", BundleError::NoAnswer},
        {engine::BundleLocation::FileUrl(cache / "nowhere.glb"), BundleError::NoAnswer},
        {"ftp://127.0.0.1/car.glb", BundleError::BadAddress},
        {http.url("/nowhere.glb"), BundleError::HttpError},
        {http.url("/broken.glb"), BundleError::HttpError},
        {http.url("/slow.glb"), BundleError::Timeout, 200ms},
        {http.url("/huge.glb"), BundleError::TooLarge},
        {http.url("/page.glb"), BundleError::NotGltf},
        {http.url("/cut.glb"), BundleError::Damaged},
        {http.url("/van.glb"), BundleError::MissingTemplate},
        {http.url("/unpainted.glb"), BundleError::MissingMaterial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Counted before the download so that the check below shows whether a failed bundle left
        // engine objects behind.
        const size_t objects = world.engine().objects().size();
        auto options = carOptions();
        options.timeout = c.timeout;
        auto download = AssetBundleDownload::Start(c.url, 1, options);
        Finish(*download);
        EXPECT_FALSE(download->succeeded());
        EXPECT_FALSE(download->bundle());
        EXPECT_EQ(download->failure().kind, c.kind) << download->failure().reason;
        // The reason has to begin with the URL, so a caller can log it as it stands.
        EXPECT_EQ(download->failure().reason.rfind(c.url + ": ", 0), 0u)
            << download->failure().reason;
        // Progress reaches 1 on failure too. It tells that the download is over, not that it
        // worked.
        EXPECT_EQ(download->progress(), 1.0f);
        // This holds even for van.glb and unpainted.glb, which arrive whole: a bundle lacking a
        // required name must leave no entry.
        EXPECT_TRUE(cache.names().empty());
        EXPECT_EQ(world.engine().objects().size(), objects);
    }
    // The caller's line is the only one.
    EXPECT_TRUE(world.log().lines().empty()) << testing::PrintToString(world.log().lines());
}

TEST_F(BundleDownloadTest, ACacheEntryThatCannotServeIsDiscardedAndFetchedAgain) {
    const std::string url = http.url("/car.glb");
    const engine::BundleCache entries(cache.path());
    auto cut = bundletest::Glb::Parse(car);
    cut.bin.resize(16);
    // Three ways for an entry to be useless: not a bundle at all, a bundle whose binary chunk is
    // cut to 16 bytes, and a sound bundle without the required template.
    const std::vector<uint8_t> stale[] = {{1, 2, 3}, cut.Bytes(), van};
    for (const auto& bytes : stale) {
        // Cleared in each round so that the count of exactly one line below belongs to this entry
        // alone.
        world.log().Clear();
        std::filesystem::create_directories(cache.path());
        // Writing straight to the entry's path goes around Store and replaces the good entry left
        // by the round before.
        WriteFile(entries.EntryPath(url, 2), bytes);
        auto download = AssetBundleDownload::Start(url, 2, carOptions());
        Finish(*download);
        EXPECT_TRUE(download->succeeded()) << download->failure().reason;
        // The cache was tried first, but the bytes that served came from the server, and they also
        // replace the bad entry.
        EXPECT_FALSE(download->fromCache());
        EXPECT_EQ(*entries.Read(url, 2, AssetBundleDownload::kMaxBytes), car);
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_EQ(world.log().lines()[0].rfind("bundle cache: discarded ", 0), 0u)
            << world.log().lines()[0];
    }
}

// A routine in the garage waits for the download; leaving the garage destroys the routine's
// object, which drops the download with it.
class Fetcher : public engine::Behaviour {
public:
    std::string url;
    std::filesystem::path cache;
    // Empty until the wait is over, which keeps "still waiting" apart from "failed".
    std::optional<bool> result;

    // The test fills in url and cache after AddComponent and before the first frame, so the
    // routine may read them only from here on.
    void Start() override { StartRoutine(Fetch()); }

    engine::Routine Fetch() {
        BundleDownloadOptions options;
        options.cacheFolder = cache;
        // No materials are listed, so the template is the only name this download requires.
        options.templates = {"Car.prefab"};
        auto download = AssetBundleDownload::Start(url, 3, options);
        co_await *download;
        result = download->succeeded();
    }
};

TEST_F(BundleDownloadTest, ARoutineWaitsForTheDownloadAndLeavingDropsIt) {
    auto garage = world.Create("Garage");
    auto slow = garage->AddComponent<Fetcher>();
    slow->url = http.url("/slow.glb");
    slow->cache = cache.path();
    world.Frames(3);
    EXPECT_FALSE(slow->result);
    engine::Destroy(garage);
    world.Frame();  // the routine and its download are gone
    EXPECT_TRUE(cache.names().empty());

    // Started again later, from a file this time.
    const auto file = cache / "car.glb";
    WriteFile(file, car);
    auto fetcher = world.Create("Garage")->AddComponent<Fetcher>();
    fetcher->url = engine::BundleLocation::FileUrl(file);
    fetcher->cache = cache.path() / "bundles";
    FramesUntil(world, [&] { return fetcher->result.has_value(); });
    EXPECT_EQ(fetcher->result, true);
    EXPECT_EQ(std::filesystem::exists(cache.path() / "bundles"), true);
}

TEST_F(BundleDownloadTest, AbortingEndsTheTransferAsAborted) {
    auto download = AssetBundleDownload::Start(http.url("/slow.glb"), 1, carOptions());
    EXPECT_FALSE(download->isDone());
    download->Abort();
    // Checked without polling: Abort must finish the download before it returns.
    EXPECT_TRUE(download->isDone());
    EXPECT_EQ(download->failure().kind, BundleError::Aborted);
    EXPECT_TRUE(cache.names().empty());
}

}  // namespace
