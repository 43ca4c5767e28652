#pragma once
// What the game asks of the device: its language, whether the internet is reachable, the
// application's identifier, and opening a web or store link in the system's handler.
// Everything here is quick and safe to call every frame or physics step.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/NetworkReachability.h"
#include "platform/device/SystemLanguage.h"

namespace engine {

class Device {
public:
    // From the locale, in POSIX order: $LC_ALL, else $LC_MESSAGES, else $LANG (the first
    // that is set and not empty); Unknown when none is.
    static SystemLanguage systemLanguage();
    // Replaces the locale's answer (tests, a command-line choice); nullopt goes back.
    static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);

    // Re-checked at most once per refresh interval (1 s unless set); between checks the
    // last answer is returned.
    static NetworkReachability internetReachability();
    static bool IsInternetReachable() {
        return internetReachability() != NetworkReachability::NotReachable;
    }
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> value);
    // The check itself; empty restores ProbeNetworkReachability.
    static void SetReachabilityProbe(std::function<NetworkReachability()> probe);
    static void SetReachabilityRefreshInterval(std::chrono::milliseconds interval);
    // What the refresh interval is measured on (tests step it); empty restores the steady
    // clock.
    using ReachabilityClock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetReachabilityClock(ReachabilityClock now);

    // The application's identifier in the stores, "com.crumple.game" unless set.
    static std::string applicationIdentifier();
    static void SetApplicationIdentifier(std::string id);

    // Opens a link. Only these are handed on: http:// and https:// addresses with a host,
    // and market:// store links; at most 8192 bytes, with no spaces or control characters.
    // Anything else is refused and logged. True when the handler took the link.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would hand url on; the reason in *why when not.
    static bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);

    // Receives every accepted link; returns whether it could open it.
    using UrlHandler = std::function<bool(const std::string& url)>;
    // Empty restores the default: SpawnUrlHandler("xdg-open").
    static void SetUrlHandler(UrlHandler handler);
    // Starts program (searched on $PATH) with the link as its one argument, directly and
    // not through a shell, and does not wait for it to finish.
    static UrlHandler SpawnUrlHandler(std::string program = "xdg-open");
};

}  // namespace engine
