#include "app/BundleServer.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "BundleToolTestSupport.h"
#include "platform/core/Log.h"
#include "platform/net/AssetBundleDownload.h"
#include "platform/net/WebRequest.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so both folders start with the same content and a file
// added by one test does not reach another.
class BundleServerTest : public ::testing::Test {
protected:
    StorageTestFolder outside;
    StorageTestFolder root;

    void SetUp() override {
        // Keeps requests to the loopback direct on a machine whose environment names a proxy;
        // otherwise the proxy would answer instead of the server under test.
        setenv("no_proxy", "127.0.0.1", 1);
        fs::create_directories(root / "cars");
        Put(root / "cars" / "Van.glb", "van");
        Put(root / "top.glb", "top");
        Put(outside / "secret.txt", "secret");
        // The two links that lead out cover both forms: leak.txt is itself a link to a file, while
        // away is a linked folder in the middle of a path.
        fs::create_symlink(outside / "secret.txt", root / "leak.txt");
        fs::create_symlink(outside.path(), root / "away");
        fs::create_symlink(root / "cars" / "Van.glb", root / "alias.glb");
    }
};

TEST_F(BundleServerTest, ServesOnlyRegularFilesInsideItsFolder) {
    BundleServer server(root.path());
    // Dot segments are refused even when they end inside the folder, as "/cars/../top.glb" does.
    // "//etc/passwd" matters because joining an absolute path to a folder with std::filesystem
    // drops the folder.
    struct Case {
        const char* path;
        bool served;
    } cases[] = {
        {"/top.glb", true},
        {"/cars/Van.glb", true},
        {"/alias.glb", true},  // a link that stays inside
        {"/leak.txt", false},
        {"/away/secret.txt", false},
        {"/cars/../top.glb", false},
        {"/../secret.txt", false},
        {"//etc/passwd", false},
        {"/cars//Van.glb", false},
        {"/./top.glb", false},
        {"/cars", false},
        {"/", false},
        {"/missing.glb", false},
        {"top.glb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(server.Resolve(c.path)), c.served) << c.path;

    // Over the wire, percent-encoding changes nothing of that.
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // %2e is a dot and %2f a slash, so "/cars/%2e%2e/top.glb" decodes to the "/cars/../top.glb"
    // refused above. A refusal is a plain 404, the same as for a missing file.
    struct Request {
        std::string path;
        long status;
        const char* body;
    } requests[] = {
        {"/cars/Van.glb", 200, "van"},
        {"/leak.txt", 404, nullptr},
        {"/cars/%2e%2e/top.glb", 404, nullptr},
        {"/cars/..%2ftop.glb", 404, nullptr},
        {"/%2e%2e/%2e%2e/etc/passwd", 404, nullptr},
        {"/away%2fsecret.txt", 404, nullptr},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.path);
        auto res = engine::WebRequest::Get(base + r.path).SetTimeout(2s).Send();
        EXPECT_EQ(res.statusCode, r.status) << res.error;
        if (r.body) {
            EXPECT_EQ(res.text(), r.body);
        }
        // Holds for the refusals too: an error page must not carry the outside file's text.
        EXPECT_EQ(res.text().find("secret"), std::string::npos);
    }
    const auto type = engine::WebRequest::Head(base + "/top.glb").SetTimeout(2s).Send();
    EXPECT_EQ(type.GetResponseHeader("Content-Type"), "model/gltf-binary");
}

TEST_F(BundleServerTest, ListensOnTheLoopbackOnly) {
    BundleServer server(root.path());
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    // Any other address of this machine finds nobody listening.
    ifaddrs* addresses = nullptr;
    ASSERT_EQ(getifaddrs(&addresses), 0);
    std::vector<std::string> others;
    for (ifaddrs* a = addresses; a; a = a->ifa_next) {
        // Interfaces can be listed without an address, and ifa_addr is then null. The test keeps
        // to IPv4, as the cast to sockaddr_in below needs that family.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text,
                  sizeof text);
        if (!std::string(text).starts_with("127.")) others.push_back(text);
    }
    freeifaddrs(addresses);
    if (others.empty()) GTEST_SKIP() << "this machine has no address but the loopback";
    for (const std::string& address : others) {
        // The address joins the proxy exceptions, so a failure comes from the machine itself and
        // not from a proxy.
        ScopedEnv direct("no_proxy", "127.0.0.1," + address);
        auto res =
            engine::WebRequest::Get("http://" + address + ":" + std::to_string(port) + "/top.glb")
                .SetTimeout(2s)
                .Send();
        // A network error means that no HTTP answer came at all; even a 404 would show that
        // somebody is listening there.
        EXPECT_TRUE(res.isNetworkError()) << address << ": " << res.statusCode;
    }
}

// A connection that sends a request a byte at a time, never finishing it.
struct SlowClient {
    int fd = -1;
    explicit SlowClient(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
            (void)!write(fd, "GET /top.glb HTTP/1.1\r\nX-Slow: ", 31);
    }
    void Trickle() const { (void)!send(fd, "a", 1, MSG_NOSIGNAL); }
    ~SlowClient() { close(fd); }
};

// Twenty clients keeping their connections busy, each sending a byte now and then, leave
// room for a real request, answered within a second.
TEST_F(BundleServerTest, SlowClientsLeaveRoomForARealRequest) {
    BundleServer server(root.path());
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int k = 0; k < 20; ++k)
        slow.push_back(std::make_unique<SlowClient>(port));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/top.glb";
    // The first request waits out any connection the listening queue turned away.
    for (const auto timeout : {10000ms, 1000ms}) {
        SCOPED_TRACE(timeout.count());
        const auto request = engine::WebRequest::Get(url).SetTimeout(timeout).SendAsync();
        for (int polls = 0; !request->isDone(); ++polls) {
            if (polls % 100 == 0)
                for (const auto& client : slow)
                    client->Trickle();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(request->response().statusCode, 200) << request->response().error;
        EXPECT_EQ(request->response().text(), "top");
    }
}

// The request log shows the decoded path escaped: a path cannot forge a second line.
TEST_F(BundleServerTest, TheRequestLogShowsAPathEscaped) {
    BundleServer server(root.path());
    std::mutex mutex;
    std::vector<std::string> lines;
    server.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    engine::WebRequest::Get(base + "/x%0aGET%20/injected%20200").SetTimeout(2s).Send();
    engine::WebRequest::Get(base + "/%1b%5b2J" + std::string(1000, 'a')).SetTimeout(2s).Send();
    server.Stop();
    // A request's line is written once it is answered, by whichever worker served it, so the
    // two may come in either order.
    EXPECT_THAT(lines,
                ::testing::UnorderedElementsAre(
                    "GET /x\\nGET /injected 200 404",
                    "GET /\\x1b[2J" + std::string(engine::kOutsideMost - 5, 'a') + "... 404"));
}

// Export, serve, download with progress, copy the car; restart with the server gone and
// the car still comes, from the cache.
TEST_F(BundleServerTest, ABundleGoesFromTheExportToTheCacheAndBack) {
    Tool tool;
    ASSERT_EQ(tool.Run({"export", "4", (root / "Van.glb").string()}), 0) << tool.err.str();
    StorageTestFolder data;
    engine::BundleDownloadOptions options;
    options.templates = {"Van.prefab"};
    options.materials = {"ColorAuto"};
    options.cacheFolder = data / "bundles";

    std::string url;
    {
        BundleServer server(root.path());
        const int port = server.Start(0);
        ASSERT_GT(port, 0);
        url = "http://127.0.0.1:" + std::to_string(port) + "/Van.glb";
        engine::TestWorld world;
        auto download = engine::AssetBundleDownload::Start(url, 4, options);
        std::vector<float> progress{download->progress()};
        while (!download->isDone()) {
            std::this_thread::sleep_for(1ms);
            progress.push_back(download->progress());
        }
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 1.0f);
        ASSERT_TRUE(download->succeeded()) << download->failure().reason;
        EXPECT_FALSE(download->fromCache());
        auto car = engine::Instantiate(download->bundle()->LoadTemplate("Van.prefab"),
                                       engine::Vector3{0, 0, 0}, engine::kIdentityRotation);
        EXPECT_EQ(car->transform().childCount(), 3);
    }
    engine::TestWorld restarted;
    auto download = engine::AssetBundleDownload::Start(url, 4, options);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!download->isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(download->succeeded()) << download->failure().reason;
    EXPECT_TRUE(download->fromCache());
    EXPECT_TRUE(download->bundle()->LoadTemplate("Van.prefab"));
}

}  // namespace
