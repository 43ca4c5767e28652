#include "platform/net/AttributionClient.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Saving.h"

namespace engine {
namespace {

constexpr double kLongestRetry = 300;

std::mutex& endpointMutex() {
    static std::mutex m;
    return m;
}

std::string& explicitEndpoint() {
    static std::string url;
    return url;
}

std::string prefix() {
    return std::string(AttributionClient::kName) + ": ";
}

// A random id for this install of the game: not derived from anything about the player.
std::string NewInstallId() {
    std::random_device device;
    std::string id;
    for (int k = 0; k < 4; ++k) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::filesystem::path QueueFile() {
    return DataFolder::Path() / AttributionClient::kQueueFileName;
}

// The host of an http(s) address, without port or user part; empty when there is none.
std::string_view HostOf(std::string_view url, std::string_view scheme) {
    url.remove_prefix(scheme.size());
    url = url.substr(0, url.find_first_of("/?#"));
    if (url.find('@') != std::string_view::npos) return {};
    if (url.starts_with('[')) return url.substr(0, url.find(']') + 1);
    return url.substr(0, url.find(':'));
}

}  // namespace

std::string AttributionClient::Endpoint() {
    {
        std::lock_guard lock(endpointMutex());
        if (!explicitEndpoint().empty()) return explicitEndpoint();
    }
    if (const char* env = std::getenv("CRUMPLE_ATTRIBUTION_URL"); env && *env) return env;
    return {};
}

void AttributionClient::SetEndpoint(std::string url) {
    std::lock_guard lock(endpointMutex());
    explicitEndpoint() = std::move(url);
}

bool AttributionClient::IsUsableEndpoint(std::string_view url) {
    if (!Device::IsOpenableUrl(url) || url.starts_with("market:")) return false;
    if (url.starts_with("https://")) return !HostOf(url, "https://").empty();
    if (!url.starts_with("http://")) return false;
    const std::string_view host = HostOf(url, "http://");
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::shared_ptr<AttributionClient> AttributionClient::ForKey(std::string appKey) {
    std::shared_ptr<AttributionClient> client(new AttributionClient(std::move(appKey)));
    client->self_ = client;
    return client;
}

AttributionClient::AttributionClient(std::string appKey) : appKey_(std::move(appKey)) {
    const std::string endpoint = Endpoint();
    if (IsUsableEndpoint(endpoint))
        endpoint_ = endpoint;
    else if (!endpoint.empty())
        Log(prefix() + "not sending: the endpoint must be an https address");
    Load();
}

AttributionClient::~AttributionClient() = default;

void AttributionClient::Load() {
    std::string error;
    const auto bytes = ReadFile(QueueFile(), &error);
    if (!bytes) return;  // nothing queued yet
    const nlohmann::json file = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    try {
        if (file.is_discarded() || !file.is_object()) throw std::runtime_error("not JSON");
        installId_ = file.at("install").get<std::string>();
        installed_ = file.at("installed").get<bool>();
        next_ = file.at("next").get<unsigned long long>();
        for (const auto& e : file.at("events"))
            events_.push_back({e.at("id").get<std::string>(), e.at("type").get<std::string>(),
                               e.at("time").get<std::string>()});
        if (events_.size() > kMaxQueued)
            events_.erase(events_.begin(), events_.end() - std::ptrdiff_t(kMaxQueued));
    } catch (const std::exception&) {
        events_.clear();
        installId_.clear();
        installed_ = false;
        next_ = 0;
        const auto aside = MoveAside(QueueFile(), &error);
        Log(prefix() + "the queued events could not be read; the file was moved to " +
            (aside ? aside->filename().string() : "nowhere (" + error + ")"));
    }
}

void AttributionClient::Save() {
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : events_)
        events.push_back({{"id", e.id}, {"type", e.type}, {"time", e.time}});
    const nlohmann::json file = {
        {"install", installId_}, {"installed", installed_}, {"next", next_}, {"events", events}};
    std::string error;
    if (!Saving::Write(QueueFile(), file.dump(), &error))
        Log(prefix() + "the queued events could not be saved: " + error);
}

void AttributionClient::Record(std::string type) {
    if (installId_.empty()) installId_ = NewInstallId();
    events_.push_back({installId_ + "-" + std::to_string(next_++), std::move(type), UtcNow()});
    if (events_.size() > kMaxQueued) events_.erase(events_.begin());
}

void AttributionClient::SetOptIn(bool optIn) {
    optedIn_ = optIn;
    if (optIn) return;
    request_.reset();  // stops the transfer
    inFlight_.clear();
    if (!events_.empty()) {
        events_.clear();
        Save();
    }
}

void AttributionClient::Connect() {
    if (!optedIn_ || endpoint_.empty()) return;
    connected_ = true;
    if (!installed_) {
        Record("install");
        installed_ = true;
    }
    Record("session");
    Save();
    retryAt_ = 0;  // a new session tries at once
    if (!attached_) {
        attached_ = true;
        Engine::current().Attach(Phase::Update, std::string(kName), [weak = self_] {
            if (auto client = weak.lock()) client->Poll(Engine::current().realtimeSinceStartup());
        });
    }
}

std::string AttributionClient::Batch() const {
    nlohmann::json events = nlohmann::json::array();
    for (size_t k = 0; k < std::min(kBatch, events_.size()); ++k)
        events.push_back(
            {{"id", events_[k].id}, {"type", events_[k].type}, {"time", events_[k].time}});
    return nlohmann::json{{"app_key", appKey_},
                          {"app_id", Device::applicationIdentifier()},
                          {"store", store_ == AppStore::GooglePlay ? "google_play" : "unset"},
                          {"install", installId_},
                          {"events", events}}
        .dump();
}

void AttributionClient::Finish(double now) {
    const WebResponse& answer = request_->response();
    if (answer.succeeded()) {
        std::erase_if(events_, [this](const Event& e) {
            return std::find(inFlight_.begin(), inFlight_.end(), e.id) != inFlight_.end();
        });
        Save();
        failing_ = false;
        retryDelay_ = 5;
        retryAt_ = now;
    } else {
        if (!failing_)
            Log(prefix() + "sending failed, will try again: " +
                (answer.isNetworkError() ? answer.error
                                         : "status " + std::to_string(answer.statusCode)));
        failing_ = true;
        retryAt_ = now + retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
    }
    inFlight_.clear();
    request_.reset();
}

void AttributionClient::Poll(double now) {
    if (request_) {
        if (!request_->isDone()) return;
        Finish(now);
    }
    if (!connected_ || !optedIn_ || events_.empty() || now < retryAt_) return;
    for (size_t k = 0; k < std::min(kBatch, events_.size()); ++k)
        inFlight_.push_back(events_[k].id);
    request_ = WebRequest::Post(endpoint_, Batch(), "application/json")
                   .SetTimeout(timeout_)
                   .SetMaxBodyBytes(kMaxAnswerBytes)
                   .SetMaxRedirects(0)
                   .SendAsync();
}

}  // namespace engine
