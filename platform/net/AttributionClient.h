#pragma once
// The game's install-attribution client: it records the install (once per data folder) and
// each session, and sends them as JSON to the configured endpoint, only while the player
// has consented and an endpoint is set; by default nothing leaves the machine.
//
// Events wait in the data folder ("attribution.json", rewritten atomically, at most
// kMaxQueued of them, the oldest dropped first) until the endpoint answers a batch with a
// 2xx status, so none is lost while offline, while the server fails or after a restart.
// Every event carries an id of its own, so an endpoint can tell a resent batch whose answer
// was lost. Sending never blocks a frame: once connected, the client moves its one request
// on in the engine's Update phase by what the socket allows, and retries a failed batch
// after a delay that grows up to five minutes.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequestOperation;

enum class AppStore { Unset, GooglePlay };

class AttributionClient {
public:
    // The service's name in the log.
    static constexpr std::string_view kName = "Crumple Attribution";
    static constexpr std::string_view kQueueFileName = "attribution.json";
    static constexpr size_t kMaxQueued = 500;
    static constexpr size_t kBatch = 50;
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;

    // The endpoint: the --attribution-url given on the command line (SetEndpoint), else
    // $CRUMPLE_ATTRIBUTION_URL, else none. Only https:// addresses are used, and http:// to
    // the loopback address (a server on this machine); any other is ignored with a log line.
    static std::string Endpoint();
    static void SetEndpoint(std::string url);
    static bool IsUsableEndpoint(std::string_view url);

    // The client for the application key (sent with each batch, never logged); it reads
    // what an earlier run left queued in the data folder.
    static std::shared_ptr<AttributionClient> ForKey(std::string appKey);
    ~AttributionClient();
    AttributionClient(const AttributionClient&) = delete;
    AttributionClient& operator=(const AttributionClient&) = delete;

    void SetAppStore(AppStore store) { store_ = store; }
    // Opting out stops the request in flight and forgets everything queued: nothing recorded
    // with consent is sent after it is withdrawn.
    void SetOptIn(bool optIn);
    // Records a session (and the install, at the first connect with consent on this data
    // folder) and sends from now on. Without consent or an endpoint it records nothing.
    void Connect();
    // Moves the request on and starts the next one when one is due; `now` in seconds of the
    // engine's real-time clock. Never waits.
    void Poll(double now);
    // The whole transfer of one batch; a server that takes longer fails it.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    AppStore appStore() const { return store_; }
    bool optedIn() const { return optedIn_; }
    bool connected() const { return connected_; }
    bool sending() const { return request_ != nullptr; }
    size_t queued() const { return events_.size(); }

private:
    struct Event {
        std::string id, type, time;
    };
    explicit AttributionClient(std::string appKey);
    void Load();
    void Save();
    void Record(std::string type);
    void Finish(double now);
    std::string Batch() const;

    std::string appKey_, endpoint_, installId_;
    AppStore store_ = AppStore::Unset;
    bool optedIn_ = false, connected_ = false, installed_ = false, attached_ = false;
    bool failing_ = false;  // the last batch failed (logged once per run of failures)
    unsigned long long next_ = 0;
    std::vector<Event> events_;
    std::vector<std::string> inFlight_;  // the ids of the batch being sent
    std::shared_ptr<WebRequestOperation> request_;
    std::chrono::milliseconds timeout_{15000};
    double retryAt_ = 0, retryDelay_ = 5;
    std::weak_ptr<AttributionClient> self_;
};

}  // namespace engine
