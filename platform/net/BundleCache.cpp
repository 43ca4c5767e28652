#include "platform/net/BundleCache.h"

#include <cstdio>
#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Saving.h"

namespace engine {
namespace {

uint64_t fnv1a(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Taken as unsigned so that bytes above 127 are not sign-extended, which would change the hash
    // between platforms.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The URL's last path segment, without query or fragment, kept to safe file-name letters.
std::string readablePart(std::string_view url) {
    // Query and fragment go first, as they may contain slashes: "cars/Mustang.glb?v=a/b" yields
    // "Mustang".
    url = url.substr(0, url.find_first_of("?#"));
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole text.
    url = url.substr(url.find_last_of('/') + 1);
    if (url.size() > 4 && url.substr(url.size() - 4) == ".glb") url.remove_suffix(4);
    std::string out;
    // The limit of 40 applies before filtering, so the result may be shorter. A dot is dropped
    // while the name is empty, so the file name cannot start with one.
    for (char c : url.substr(0, 40))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || (c == '.' && !out.empty()))
            out += c;
    return out.empty() ? "bundle" : out;
}

}  // namespace

BundleCache::BundleCache() : folder_(DataFolder::Resolve() / "bundles") {}

std::filesystem::path BundleCache::EntryPath(std::string_view url, uint32_t version) const {
    // Sixteen hex digits and the terminator. The hash covers the whole URL, so addresses differing
    // only in folder or query get separate entries.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(url)));
    return folder_ / (readablePart(url) + "-" + hash + "-v" + std::to_string(version) + ".glb");
}

bool BundleCache::Has(std::string_view url, uint32_t version) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(EntryPath(url, version), ec);
}

std::optional<std::vector<uint8_t>> BundleCache::Read(std::string_view url, uint32_t version,
                                                      size_t maxBytes) const {
    const auto path = EntryPath(url, version);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before reading, so an oversized file is not loaded into memory.
    if (ec || size > maxBytes) return std::nullopt;
    return ReadFile(path);
}

bool BundleCache::Store(std::string_view url, uint32_t version, std::span<const uint8_t> bytes,
                        std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        if (error) *error = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    return Saving::Write(EntryPath(url, version), bytes, error);
}

void BundleCache::Discard(std::string_view url, uint32_t version) const {
    std::error_code ec;
    // The error is ignored: a missing entry is fine, and one that cannot be removed stays without
    // notice.
    std::filesystem::remove(EntryPath(url, version), ec);
}

void BundleCache::RemoveStale() const {
    RemoveStaleTemporaries(folder_);
}

}  // namespace engine
