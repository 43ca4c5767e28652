#include "platform/net/GlbContainer.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
namespace {

using nlohmann::json;

constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

BundleFailure damaged(std::string reason) {
    return {BundleError::Damaged, std::move(reason)};
}

// A short, printable rendering of text from the file, for a log line.
std::string shown(std::string_view text) {
    std::string out = "\"";
    for (char c : text.substr(0, 80))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > 80) out += "...";
    return out + "\"";
}

// Deepest nesting of arrays and objects, counted outside strings; stops counting once past
// `limit`. JSON that nests deeper than the limit is refused before any parser recurses.
int jsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The unsigned integer member `key` of an object, or `fallback` when absent; false when
// present but not an unsigned integer.
bool unsignedMember(const json& object, const char* key, uint64_t fallback, uint64_t& out) {
    auto it = object.find(key);
    if (it == object.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number_unsigned()) return false;
    out = it->get<uint64_t>();
    return true;
}

const json* arrayMember(const json& root, const char* key, BundleFailure& failure) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) failure = damaged(std::string("\"") + key + "\" is not a list");
    return it->is_array() ? &*it : nullptr;
}

BundleFailure checkJson(const json& root, uint64_t binLength) {
    if (!root.is_object()) return damaged("its JSON is not an object");
    BundleFailure failure;

    if (auto it = root.find("extensionsRequired"); it != root.end()) {
        if (!it->is_array()) return damaged("\"extensionsRequired\" is not a list");
        if (!it->empty())
            return {BundleError::Unsupported,
                    "it needs the extension " +
                        shown((*it)[0].is_string() ? (*it)[0].get<std::string>() : "?")};
    }

    uint64_t bufferLength = 0;
    const json* buffers = arrayMember(root, "buffers", failure);
    if (failure) return failure;
    if (buffers) {
        for (const json& b : *buffers) {
            if (!b.is_object()) return damaged("a buffer is not an object");
            if (auto uri = b.find("uri"); uri != b.end())
                return {BundleError::Unsupported,
                        "it refers to an external resource " +
                            shown(uri->is_string() ? uri->get<std::string>() : "?")};
        }
        // Only the first buffer can be the binary chunk; any other would need a uri.
        if (buffers->size() > 1) return damaged("it has buffers outside its binary chunk");
        if (buffers->size() == 1) {
            if (!unsignedMember((*buffers)[0], "byteLength", 0, bufferLength) ||
                !(*buffers)[0].contains("byteLength"))
                return damaged("its buffer has no valid length");
            if (bufferLength > binLength)
                return damaged("its buffer is longer than its binary chunk");
        }
    }

    const json* images = arrayMember(root, "images", failure);
    if (failure) return failure;
    if (!images) return {};
    const json* views = arrayMember(root, "bufferViews", failure);
    if (failure) return failure;
    for (const json& image : *images) {
        if (!image.is_object()) return damaged("an image is not an object");
        if (auto uri = image.find("uri"); uri != image.end())
            return {BundleError::Unsupported,
                    "it refers to an external resource " +
                        shown(uri->is_string() ? uri->get<std::string>() : "?")};
        uint64_t viewIndex = 0;
        if (!image.contains("bufferView") || !unsignedMember(image, "bufferView", 0, viewIndex) ||
            !views || viewIndex >= views->size())
            return damaged("an image has no valid buffer view");
        const json& view = (*views)[viewIndex];
        uint64_t buffer = 0, offset = 0, length = 0;
        if (!view.is_object() || !view.contains("buffer") || !view.contains("byteLength") ||
            !unsignedMember(view, "buffer", 0, buffer) ||
            !unsignedMember(view, "byteOffset", 0, offset) ||
            !unsignedMember(view, "byteLength", 0, length))
            return damaged("an image's buffer view is malformed");
        if (!buffers || buffer >= buffers->size() || offset > bufferLength ||
            length > bufferLength - offset)
            return damaged("an image lies outside its buffer");
    }
    return {};
}

}  // namespace

BundleFailure GlbContainer::Check(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0)
        return {BundleError::NotGltf, "it is not a glTF binary file"};
    const uint32_t version = readU32(&bytes[4]);
    if (version != 2)
        return {BundleError::NotGltf,
                "it is a glTF binary file of version " + std::to_string(version) + ", not 2"};
    if (bytes.size() > kMaxBytes)
        return {BundleError::TooLarge,
                "it is larger than " + std::to_string(kMaxBytes >> 20) + " MiB"};
    const uint64_t length = readU32(&bytes[8]);
    if (length != bytes.size())
        return damaged("it is " + std::to_string(bytes.size()) + " bytes long, its header says " +
                       std::to_string(length));
    if (length < 20) return damaged("it has no JSON chunk");

    const uint64_t jsonLength = readU32(&bytes[12]);
    if (readU32(&bytes[16]) != kJsonChunk) return damaged("its first chunk is not JSON");
    if (jsonLength == 0 || jsonLength % 4 != 0 || jsonLength > length - 20)
        return damaged("its JSON chunk does not fit the file");

    uint64_t binLength = 0;
    const uint64_t binStart = 20 + jsonLength;
    if (binStart < length) {
        if (length - binStart < 8) return damaged("it ends inside a chunk header");
        binLength = readU32(&bytes[binStart]);
        if (readU32(&bytes[binStart + 4]) != kBinChunk)
            return damaged("its second chunk is not binary data");
        if (binLength % 4 != 0 || binLength > length - binStart - 8)
            return damaged("its binary chunk does not fit the file");
    }

    const std::string_view text(reinterpret_cast<const char*>(&bytes[20]), jsonLength);
    if (jsonDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        return damaged("its JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return damaged("its JSON cannot be read");
    return checkJson(root, binLength);
}

}  // namespace engine
