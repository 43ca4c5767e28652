#pragma once
// Why a bundle could not be had. Each failure carries one kind and one line of text that
// says what went wrong, fit to be logged as it stands.
#include <string>

namespace engine {

enum class BundleError {
    None,
    BadAddress,       // the URL is malformed or of a scheme other than http, https and file
    NoAnswer,         // no server or file answered: refused, unreachable, no such host or file
    HttpError,        // the server answered with an error status
    Timeout,          // the transfer took longer than the download's time-out
    TooLarge,         // more than the 64 MiB a bundle may have
    NotGltf,          // the bytes are not a glTF 2.0 binary file
    Damaged,          // a glTF binary file whose structure or buffers do not hold together
    Unsupported,      // refers to an external resource, or needs what the engine cannot read
    MissingTemplate,  // no car template of the name asked for
    MissingMaterial,  // no material of the name asked for
    Aborted,          // the download was dropped before it finished
};

struct BundleFailure {
    BundleError kind = BundleError::None;
    std::string reason;

    explicit operator bool() const { return kind != BundleError::None; }
};

inline BundleFailure Damaged(std::string reason) {
    return {BundleError::Damaged, std::move(reason)};
}

}  // namespace engine
