#pragma once
// Where the catalogue's car bundles are fetched from: a base URL that a bundle's file name
// is joined to. Chosen in this order: the --bundle-url given on the command line (through
// SetBaseUrl), $CRUMPLE_BUNDLE_URL, and the folder of bundles that the build wrote, as a
// file:// URL. An empty value counts as unset.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class BundleLocation {
public:
    static std::string BaseUrl();
    // An empty URL goes back to the environment's choice.
    static void SetBaseUrl(std::string url);

    // The base URL joined with a file name by exactly one '/'.
    static std::string UrlOf(std::string_view fileName);

    // The file:// URL of an absolute path, with the bytes that a URL may not hold
    // percent-encoded.
    static std::string FileUrl(const std::filesystem::path& path);
};

}  // namespace engine
