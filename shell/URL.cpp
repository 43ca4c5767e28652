#include "shell/URL.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace {

constexpr std::string_view kDefaultStoreHost = "play.google.com";

std::mutex& hostMutex() {
    static std::mutex m;
    return m;
}

std::string& explicitHost() {
    static std::string host;
    return host;
}

bool IsPlainHost(std::string_view host) {
    const std::string_view name = host.substr(0, host.find(':'));
    if (name.empty() || name.size() > 253) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return false;
    if (name.size() == host.size()) return true;
    const std::string_view port = host.substr(name.size() + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void URL::SetStoreHost(std::string host) {
    std::lock_guard lock(hostMutex());
    explicitHost() = std::move(host);
}

std::string URL::StoreHost() {
    std::string host;
    {
        std::lock_guard lock(hostMutex());
        host = explicitHost();
    }
    if (host.empty())
        if (const char* env = std::getenv("CRUMPLE_STORE_HOST"); env && *env) host = env;
    if (host.empty()) return std::string(kDefaultStoreHost);
    if (IsPlainHost(host)) return host;
    engine::Log("The store host \"" + host + "\" is not a host name; using " +
                std::string(kDefaultStoreHost));
    return std::string(kDefaultStoreHost);
}

std::string URL::StorePage() {
    return "https://" + StoreHost() +
           "/store/apps/details?id=" + engine::Device::applicationIdentifier();
}

void URL::URL_Open(const std::string& address) {
    engine::Device::OpenURL(address);
}

void URL::APP_Page_Open() {
    engine::Device::OpenURL(StorePage());
}
