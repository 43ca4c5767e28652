#include "platform/device/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachabilityOverride;
    std::function<NetworkReachability()> probe;
    std::chrono::milliseconds refresh{1000};
    std::optional<Clock::time_point> probedAt;
    Device::ReachabilityClock now;  // empty: the steady clock
    NetworkReachability lastReachability = NetworkReachability::NotReachable;
    std::string applicationId = "com.crumple.game";
    Device::UrlHandler urlHandler;
};

State& state() {
    // Built on first use, so it also works when called from another file's static initialiser; C++
    // makes that first construction thread-safe.
    static State s;
    return s;
}

// The time on the reachability's clock; the state's lock is held.
Clock::time_point Now(const State& s) {
    return s.now ? s.now() : Clock::now();
}

constexpr size_t kMaxUrlBytes = 8192;

// The URL as it may appear in a log line: control characters shown as '?', cut short.
std::string printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        // Works on bytes: those from 0x80 up pass through, so UTF-8 text survives, though the cut
        // at 200 bytes may split a character.
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    if (url.size() > 200) out += "...";
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SystemLanguage Device::systemLanguage() {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.language) return *s.language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even if its language is unknown: LC_ALL=C with
        // LANG=ru_RU gives Unknown.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Device::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.language = language;
}

NetworkReachability Device::internetReachability() {
    State& s = state();
    std::function<NetworkReachability()> probe;
    {
        std::lock_guard lock(s.mutex);
        if (s.reachabilityOverride) return *s.reachabilityOverride;
        if (s.probedAt && Now(s) - *s.probedAt < s.refresh) return s.lastReachability;
        probe = s.probe;
    }
    NetworkReachability now = probe ? probe() : ProbeNetworkReachability();
    std::lock_guard lock(s.mutex);
    s.lastReachability = now;
    s.probedAt = Now(s);
    return now;
}

void Device::SetInternetReachabilityOverride(std::optional<NetworkReachability> value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.reachabilityOverride = value;
}

void Device::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.probe = std::move(probe);
    s.probedAt.reset();
}

void Device::SetReachabilityRefreshInterval(std::chrono::milliseconds interval) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.refresh = interval;
    s.probedAt.reset();
}

void Device::SetReachabilityClock(ReachabilityClock now) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.now = std::move(now);
    s.probedAt.reset();
}

std::string Device::applicationIdentifier() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.applicationId;
}

void Device::SetApplicationIdentifier(std::string id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.applicationId = std::move(id);
}

bool Device::IsOpenableUrl(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty address");
    if (url.size() > kMaxUrlBytes) return refuse("address too long");
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return refuse("space or control character in the address");
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return refuse("no scheme");
    // Schemes ignore case, so "HTTPS" is accepted like "https".
    std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//")) return refuse("no host");
        // From "//u@h:80/x" this takes "u@h:80", and the next line leaves "h:80". With no '/', '?'
        // or '#', the count is huge and substr stops at the end of the text.
        std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        std::string_view host = authority.substr(authority.rfind('@') + 1);  // npos + 1 = 0
        // A leading ':' means a port with no host before it.
        if (host.empty() || host.front() == ':') return refuse("no host");
        return true;
    }
    if (scheme == "market") {
        if (!rest.starts_with("//") || rest.size() == 2) return refuse("empty store link");
        return true;
    }
    return refuse("scheme not allowed (http, https and market only)");
}

bool Device::OpenURL(std::string_view url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        Log("OpenURL refused \"" + printable(url) + "\": " + why);
        return false;
    }
    UrlHandler handler;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        handler = s.urlHandler;
    }
    if (!handler) handler = SpawnUrlHandler();
    return handler(std::string(url));
}

void Device::SetUrlHandler(UrlHandler handler) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.urlHandler = std::move(handler);
}

Device::UrlHandler Device::SpawnUrlHandler(std::string program) {
    // The program name is captured by value because the handler outlives this call.
    return [program = std::move(program)](const std::string& url) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child reads from /dev/null, so it cannot take input meant for the game.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                                   const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself, which is why strerror gets err and not
        // errno.
        int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0) {
            Log("OpenURL could not start " + program + ": " + std::strerror(err));
            return false;
        }
        // Collect the opener's exit so that it leaves no zombie, without the game waiting.
        std::thread([pid] {
            int status = 0;
            // A signal can interrupt the wait, so it is retried; other errors end it.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        // True means that the program started, not that it managed to open the link.
        return true;
    };
}

}  // namespace engine
