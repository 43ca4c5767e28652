/*
 * Sends real requests over loopback sockets and checks how each outcome is reported. The fixture
 * starts a fresh server for each of its tests, while the plain tests set up their own server or a
 * bare socket. Two kinds of failure are kept apart: an answer with an error status keeps its body
 * and leaves the error text empty, while a request without a usable answer has an error kind.
 * Blocking calls and polled operations are judged by the same response fields, which the polling
 * tests read once the operation is done.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "LoopbackServer.h"
#include "platform/net/BundleLocation.h"
#include "tests/platform/storage/StorageTestFolder.h"

namespace {

using namespace std::chrono_literals;
using engine::WebError;
using engine::WebRequest;
using Clock = std::chrono::steady_clock;

constexpr const char* kDate = "Wed, 23 Dec 2026 04:46:17 GMT";

// Tearing the fixture down stops the server, which also wakes a handler still waiting in /slow, so
// a test whose client gave up early does not sit out the full three seconds.
class WebRequestTest : public ::testing::Test {
protected:
    LoopbackServer http;

    void SetUp() override {
        http.server.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("hello", "text/plain");
        });
        http.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_header("Date", kDate);
            res.set_content("broken", "text/plain");
        });
        http.server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            // Set on the redirect alone, so its presence in a response tells whose headers the
            // client kept.
            res.set_header("X-Hop", "first");
            res.set_redirect("/date");
        });
        http.server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        http.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Car"), "text/plain");
        });
        http.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            http.Hold(3s);
            res.set_content("late", "text/plain");
        });
        http.Start();
    }
};

TEST_F(WebRequestTest, AnswersCarryStatusHeadersAndBody) {
    struct Case {
        const char* path;
        long status;
        bool httpError;
        const char* body;
    };
    // No route matches /nowhere, so the server library answers 404 by itself. The null body skips
    // the body and Date checks for that answer, which the routes here do not define.
    for (const Case& c : {Case{"/date", 200, false, "hello"}, Case{"/fail", 500, true, "broken"},
                          Case{"/nowhere", 404, true, nullptr}}) {
        SCOPED_TRACE(c.path);
        auto res = WebRequest::Get(http.url(c.path)).SetTimeout(2s).Send();
        EXPECT_FALSE(res.isNetworkError()) << res.error;
        EXPECT_TRUE(res.error.empty());
        EXPECT_EQ(res.statusCode, c.status);
        EXPECT_EQ(res.isHttpError(), c.httpError);
        EXPECT_EQ(res.succeeded(), !c.httpError);
        if (c.body) {
            EXPECT_EQ(res.text(), c.body);
            EXPECT_EQ(res.GetResponseHeader("Date"), kDate);
        }
    }
}

TEST_F(WebRequestTest, HeaderNamesMatchWhateverTheirCase) {
    auto res = WebRequest::Get(http.url("/date")).SetTimeout(2s).Send();
    for (const char* name : {"Date", "date", "DATE", "dAtE"})
        EXPECT_EQ(res.GetResponseHeader(name), kDate) << name;
    EXPECT_EQ(res.GetResponseHeader("Content-Type"), "text/plain");
    // A missing header is nullopt, which a caller can tell from a header that is present but has
    // no value.
    EXPECT_EQ(res.GetResponseHeader("X-Missing"), std::nullopt);
    EXPECT_EQ(res.GetResponseHeader("Dat"), std::nullopt);  // no prefix match
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndOnlyTheLastAnswerCounts) {
    auto res = WebRequest::Get(http.url("/hop")).SetTimeout(2s).Send();
    EXPECT_EQ(res.statusCode, 200);
    EXPECT_EQ(res.text(), "hello");
    // Headers gathered from the redirect must be dropped when the next answer begins, or they
    // would mix with those of /date.
    EXPECT_EQ(res.GetResponseHeader("X-Hop"), std::nullopt);

    // With a limit of zero the redirect is itself the answer, with its 302 and its headers. A
    // positive limit that runs out, as in the loop below, is an error instead.
    auto unfollowed = WebRequest::Get(http.url("/hop")).SetMaxRedirects(0).SetTimeout(2s).Send();
    EXPECT_EQ(unfollowed.statusCode, 302);
    EXPECT_EQ(unfollowed.GetResponseHeader("X-Hop"), "first");

    auto loop = WebRequest::Get(http.url("/loop")).SetMaxRedirects(3).SetTimeout(2s).Send();
    EXPECT_EQ(loop.errorKind, WebError::TooManyRedirects);
}

TEST_F(WebRequestTest, HeadGetsTheHeadersWithoutTheBody) {
    // The server library runs GET handlers for HEAD requests too, so /date needs no route of its
    // own.
    auto res = WebRequest::Head(http.url("/date")).SetTimeout(2s).Send();
    EXPECT_EQ(res.statusCode, 200);
    EXPECT_EQ(res.GetResponseHeader("Date"), kDate);
    EXPECT_TRUE(res.body.empty());
}

TEST_F(WebRequestTest, RequestHeadersAreSentAndLineBreaksRefused) {
    auto res = WebRequest::Get(http.url("/echo")).SetRequestHeader("X-Car", "Mustang").Send();
    EXPECT_EQ(res.text(), "Mustang");

    // Sent as it stands, this value would end the X-Car line and start a second header. The status
    // of 0 shows that no answer was received.
    auto injected =
        WebRequest::Get(http.url("/echo")).SetRequestHeader("X-Car", "a\r\nX-Other: b").Send();
    EXPECT_EQ(injected.errorKind, WebError::BadRequest);
    EXPECT_EQ(injected.statusCode, 0);
}

TEST_F(WebRequestTest, ASlowServerRunsIntoTheTimeout) {
    auto start = Clock::now();
    auto res = WebRequest::Get(http.url("/slow")).SetTimeout(200ms).Send();
    auto took = Clock::now() - start;
    EXPECT_EQ(res.errorKind, WebError::Timeout) << res.error;
    EXPECT_FALSE(res.error.empty());
    EXPECT_TRUE(res.body.empty());
    // The lower bound leaves 10 ms for timer granularity and shows that the client did wait. The
    // upper one lies well under the three seconds /slow may hold, so the client must have given up
    // by itself.
    EXPECT_GE(took, 190ms);
    EXPECT_LT(took, 1500ms);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // The file address is here because reading files has to be asked for with AllowFileUrls;
    // without it such an address is refused like any other foreign scheme.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", ""}) {
        auto res = WebRequest::Get(url).SetTimeout(1s).Send();
        EXPECT_EQ(res.errorKind, WebError::BadRequest) << url << ": " << res.error;
        EXPECT_TRUE(res.body.empty());
    }
}

TEST_F(WebRequestTest, FileAddressesAreReadOnlyWhereAllowedAndNeverThroughARedirect) {
    StorageTestFolder folder;
    const auto path = folder / "car.glb";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // any request reads it.
    std::ofstream(path) << "bundle";
    const std::string url = engine::BundleLocation::FileUrl(path);
    http.server.Get("/to-file", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(url);
    });

    auto refused = WebRequest::Get(url).Send();
    EXPECT_EQ(refused.errorKind, WebError::BadRequest) << refused.error;
    auto read = WebRequest::Get(url).AllowFileUrls().Send();
    EXPECT_FALSE(read.isNetworkError()) << read.error;
    // A file has no HTTP status, so a successful read leaves 0 here. Callers that allow files
    // cannot take 0 alone as a sign of failure.
    EXPECT_EQ(read.statusCode, 0);
    EXPECT_EQ(read.text(), "bundle");
    auto missing = WebRequest::Get(url + ".old").AllowFileUrls().Send();
    EXPECT_EQ(missing.errorKind, WebError::FileUnreadable) << missing.error;
    // The permission covers the address the caller gave, not one a server answers with; otherwise
    // a remote server could choose which local file is read. The text is checked as well as the
    // error, so that the content cannot slip through beside a reported failure.
    auto redirected = WebRequest::Get(http.url("/to-file")).AllowFileUrls().SetTimeout(2s).Send();
    EXPECT_TRUE(redirected.isNetworkError());
    EXPECT_NE(redirected.text(), "bundle");
}

TEST(WebRequest, ARefusedConnectionIsANetworkError) {
    // A bound socket that never listens: connecting to its port is refused at once.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroing the address leaves the port at 0, which makes bind pick a free one; getsockname then
    // reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    auto res = WebRequest::Get(url).SetTimeout(2s).Send();
    // The socket stays open until the request has ended, so that no other process can take the
    // port and answer on it.
    close(fd);
    EXPECT_EQ(res.errorKind, WebError::ConnectionFailed) << res.error;
    EXPECT_TRUE(res.isNetworkError());
    EXPECT_FALSE(res.isHttpError());
    EXPECT_EQ(res.statusCode, 0);
}

// Bodies at and beyond the limit, with and without an announced length.
TEST(WebRequest, BodiesPastTheLimitAreRefused) {
    LoopbackServer http;
    http.server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // set_content announces the length, so the client can know the size before the body
        // arrives. The chunked route below announces none, and the limit can only be noticed by
        // counting what comes in.
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    http.server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        size_t total = std::stoul(req.matches[1]);
        res.set_chunked_content_provider(
            "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // The offset grows by what was written, so 4097 bytes go out as four pieces of
                // 1000 and one of 97. The last piece carries the body over the limit.
                std::string piece(std::min<size_t>(1000, total - offset), 'x');
                return sink.write(piece.data(), piece.size());
            });
    });
    http.Start();

    struct Case {
        const char* path;
        bool fits;
    };
    // The limit is inclusive: 4096 bytes fit and 4097 do not, whichever way the body is sent.
    for (const Case& c : {Case{"/sized/4096", true}, Case{"/sized/4097", false},
                          Case{"/sized/100000", false}, Case{"/chunked/4096", true},
                          Case{"/chunked/4097", false}, Case{"/chunked/100000", false}}) {
        SCOPED_TRACE(c.path);
        auto res = WebRequest::Get(http.url(c.path)).SetMaxBodyBytes(4096).SetTimeout(2s).Send();
        if (c.fits) {
            EXPECT_TRUE(res.succeeded()) << res.error;
            EXPECT_EQ(res.body.size(), 4096u);
        } else {
            EXPECT_EQ(res.errorKind, WebError::ResponseTooLarge) << res.error;
            // The part received before the limit was hit is not handed out, so a truncated body
            // cannot be mistaken for a whole one.
            EXPECT_TRUE(res.body.empty());
        }
    }
}

// A server that answers late, sends half of a body and then waits for the test: the
// client is polled frame by frame meanwhile.
TEST(WebRequest, PollingNeverBlocksAndReportsProgressToTheEnd) {
    LoopbackServer http;
    constexpr size_t kPiece = 16 * 1024, kPieces = 16;
    std::mutex gateMutex;
    std::condition_variable gate;
    bool open = false;
    http.server.Get("/bundle", [&](const httplib::Request&, httplib::Response& res) {
        // Keeps the client without an answer long enough to collect polls, and longer than the 150
        // ms a single poll may take below.
        http.Hold(300ms);
        res.set_content_provider(kPiece * kPieces, "application/octet-stream",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Each call writes one full piece, so the offset lands
                                     // exactly on the half, 131,072 of 262,144 bytes, when the
                                     // ninth piece is asked for. The wait is bounded so that a
                                     // failing test cannot hang the server.
                                     if (offset == kPiece * kPieces / 2) {
                                         std::unique_lock lock(gateMutex);
                                         gate.wait_for(lock, 5s, [&] { return open; });
                                     }
                                     // Each piece has its own letter, from 'a' for the first to
                                     // 'p' for the sixteenth, so lost or swapped pieces show in
                                     // the final check.
                                     std::string piece(kPiece, char('a' + offset / kPiece));
                                     return sink.write(piece.data(), piece.size());
                                 });
    });
    http.Start();

    auto op = WebRequest::Get(http.url("/bundle")).SetTimeout(10s).SendAsync();
    std::chrono::nanoseconds longestPoll{0};
    std::vector<float> seen;
    // Stands for one frame. Only isDone is timed, since the sleep would otherwise count as
    // blocking, and progress is sampled after it, so the last sample follows completion.
    auto poll = [&] {
        auto before = Clock::now();
        bool done = op->isDone();
        longestPoll = std::max(longestPoll, Clock::now() - before);
        seen.push_back(op->progress());
        std::this_thread::sleep_for(1ms);  // the rest of a frame
        return done;
    };

    auto until = Clock::now() + 5s;
    // Ends at the half, on an early finish or at the deadline; the checks below tell which it was.
    while (op->progress() < 0.5f && !op->isDone() && Clock::now() < until)
        poll();
    EXPECT_FALSE(op->isDone());  // half the body is in, the rest is held back
    EXPECT_GE(op->progress(), 0.5f);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_GT(seen.size(), 10u);  // frames went on while the server kept the client waiting
    {
        // The flag changes under the mutex the handler waits with, so the wake-up cannot fall
        // between its test of the flag and its sleep.
        std::lock_guard lock(gateMutex);
        open = true;
    }
    gate.notify_all();
    // The deadline is the one set before the first loop, so both halves together have five
    // seconds.
    while (!poll() && Clock::now() < until) {
    }
    ASSERT_TRUE(op->isDone());
    // A poll that waited for the server's first answer would take about 300 ms and fail here.
    EXPECT_LT(longestPoll, 150ms);
    // Progress may stand still but must not fall back, or a progress bar would jump.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(op->progress(), 1.0f);

    const auto& res = op->response();
    EXPECT_TRUE(res.succeeded()) << res.error;
    ASSERT_EQ(res.body.size(), kPiece * kPieces);
    for (size_t i = 0; i < kPieces; ++i)
        EXPECT_EQ(res.body[i * kPiece], 'a' + i);
}

TEST_F(WebRequestTest, AsynchronousRequestsTimeOutAndAbortToo) {
    auto timed = WebRequest::Get(http.url("/slow")).SetTimeout(200ms).SendAsync();
    auto until = Clock::now() + 2s;
    while (!timed->isDone() && Clock::now() < until)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(timed->response().errorKind, WebError::Timeout);

    // The timeout is longer than the server's hold, so it cannot be what ends this request.
    auto aborted = WebRequest::Get(http.url("/slow")).SetTimeout(5s).SendAsync();
    EXPECT_FALSE(aborted->isDone());
    aborted->Abort();
    // Checked without polling: Abort has to leave the operation finished by the time it returns,
    // with the response ready to read.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->response().errorKind, WebError::Aborted);

    // Dropping a request in flight is safe.
    WebRequest::Get(http.url("/slow")).SendAsync().reset();
}

}  // namespace
