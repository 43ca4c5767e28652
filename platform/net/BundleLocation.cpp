/*
 * Works out the URL that a bundle is fetched from. UrlOf asks BaseUrl for the base on each call,
 * so a later SetBaseUrl affects the URLs built after it. The explicit URL is shared state, read
 * and written under its mutex.
 */
#include "platform/net/BundleLocation.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#ifndef CRUMPLE_BUILD_BUNDLE_DIR
#error "CRUMPLE_BUILD_BUNDLE_DIR names the folder the build writes its bundles to"
#endif

namespace engine {
namespace {

std::mutex& urlMutex() {
    static std::mutex m;
    return m;
}

std::string& explicitUrl() {
    static std::string url;
    return url;
}

}  // namespace

void BundleLocation::SetBaseUrl(std::string url) {
    std::lock_guard lock(urlMutex());
    explicitUrl() = std::move(url);
}

std::string BundleLocation::BaseUrl() {
    {
        // Held over both the test and the copy, so that no SetBaseUrl can change the string
        // between them.
        std::lock_guard lock(urlMutex());
        if (!explicitUrl().empty()) return explicitUrl();
    }
    if (const char* env = std::getenv("CRUMPLE_BUNDLE_URL"); env && *env) return env;
    return FileUrl(CRUMPLE_BUILD_BUNDLE_DIR);
}

std::string BundleLocation::UrlOf(std::string_view fileName) {
    std::string base = BaseUrl();
    // The base "cars//" and the name "/a.glb" give "cars/a.glb".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    while (!fileName.empty() && fileName.front() == '/')
        fileName.remove_prefix(1);
    return base + "/" + std::string(fileName);
}

std::string BundleLocation::FileUrl(const std::filesystem::path& path) {
    std::string url = "file://";
    // Unsigned, so that byte 0xC3 prints as %C3; a negative char would widen to FFFFFFC3 and be
    // cut short.
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            url += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

}  // namespace engine
