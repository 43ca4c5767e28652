#pragma once
// Downloaded bundles kept on disk, so that fetching the same bundle and version again
// needs no network. One file per URL and version in the cache folder (the data folder's
// "bundles/" unless told otherwise): "<last part of the URL>-<16 hex digits of the URL's
// FNV-1a hash>-v<version>.glb". Entries are written atomically: a reader sees a whole
// entry or none. What an entry holds is untrusted like any download; its reader checks it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleCache {
public:
    // The data folder's "bundles/".
    BundleCache();
    explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path EntryPath(std::string_view url, uint32_t version) const;

    bool Has(std::string_view url, uint32_t version) const;
    // The entry's bytes; nullopt when there is none, or when it is larger than maxBytes or
    // cannot be read.
    std::optional<std::vector<uint8_t>> Read(std::string_view url, uint32_t version,
                                             size_t maxBytes) const;
    // Writes the entry, making the folder when needed; false with the reason in *error.
    bool Store(std::string_view url, uint32_t version, std::span<const uint8_t> bytes,
               std::string* error = nullptr) const;
    // Removes the entry if there is one.
    void Discard(std::string_view url, uint32_t version) const;
    // Removes what writes cut short (the game killed while keeping a download) left behind.
    // Run when the game starts.
    void RemoveStale() const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
