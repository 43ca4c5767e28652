#include "platform/net/GlbContainer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Chunk types are compared as little-endian numbers, so the first letter is in the lowest byte:
// 0x4A is 'J'.
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

// Put together byte by byte, so that neither the alignment of p nor the byte order of the machine
// matters. The bytes 2C 01 00 00 give 300.
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// What the check needs of the JSON, read in one streaming pass without building the
// document: the buffers, buffer views and images with the members that say where their
// bytes are, and the required extensions. A member given twice counts with its last value,
// as a document would have it.
struct Scan final : json::json_sax_t {
    struct Member {
        bool present = false;
        std::optional<uint64_t> number;  // when it is an unsigned integer
        std::string text;                // when it is a string
    };
    struct Entry {  // one buffer, buffer view or image
        Member uri, byteLength, byteOffset, buffer, bufferView;
    };
    std::vector<Entry> buffers, views, images;
    std::vector<std::string> required;
    bool tooDeep = false;
    const GlbContainer::Bound* over = nullptr;  // the first bound the file goes beyond

private:
    static constexpr size_t kListBounds = 12, kPrimitives = 12, kExtras = 13, kValues = 14;
    static_assert(std::string_view(GlbContainer::kBounds[kPrimitives].what) == "primitives" &&
                  std::string_view(GlbContainer::kBounds[kExtras].what) == "extras values" &&
                  std::size(GlbContainer::kBounds) == kValues + 1);
    uint64_t counts_[std::size(GlbContainer::kBounds)] = {};

    // Counts one more of bound k; false once the file holds more than it allows.
    bool count(size_t k) {
        if (++counts_[k] <= GlbContainer::kBounds[k].most) return true;
        over = &GlbContainer::kBounds[k];
        return false;
    }

    struct Frame {
        bool array;
        size_t index = 0;     // elements started so far, in an array
        std::string key;      // the current member, in an object
        bool extras = false;  // inside an "extras" or "extensions" member
    };
    std::vector<Frame> stack_;

    // The list of root."buffers" / "bufferViews" / "images" that the stack is in.
    std::vector<Entry>* list() {
        if (stack_.empty() || stack_[0].array) return nullptr;
        const std::string& k = stack_[0].key;
        return k == "buffers"       ? &buffers
               : k == "bufferViews" ? &views
               : k == "images"      ? &images
                                    : nullptr;
    }

    // The member of an entry that a value at depth 3 is.
    Member* member() {
        // The three levels are the root object, a list and an entry. For images[2].uri the frames
        // hold the key "images", the index 3 and the key "uri".
        if (stack_.size() != 3 || !stack_[1].array || stack_[2].array) return nullptr;
        std::vector<Entry>* entries = list();
        if (!entries) return nullptr;
        // The index counts elements already started, the current one included, so it is one ahead
        // of the position.
        const size_t index = stack_[1].index - 1;
        if (entries->size() <= index) entries->resize(index + 1);
        Entry& e = (*entries)[index];
        const std::string& k = stack_[2].key;
        return k == "uri"          ? &e.uri
               : k == "byteLength" ? &e.byteLength
               : k == "byteOffset" ? &e.byteOffset
               : k == "buffer"     ? &e.buffer
               : k == "bufferView" ? &e.bufferView
                                   : nullptr;
    }

    // Whether a value starting now lies inside an "extras" or "extensions" member.
    bool inExtras() const {
        if (stack_.empty()) return false;
        const Frame& top = stack_.back();
        return top.extras || (!top.array && (top.key == "extras" || top.key == "extensions"));
    }
    // A value starts where the stack says; false once it is one too many.
    bool begin() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        if (!count(kValues)) return false;
        if (inExtras() && !count(kExtras)) return false;
        const size_t depth = stack_.size();
        if (depth == 2 && !stack_[0].array && stack_[1].array)
            for (size_t k = 0; k < kListBounds; ++k)
                if (stack_[0].key == GlbContainer::kBounds[k].what && !count(k)) return false;
        if (depth == 4 && !stack_[0].array && stack_[0].key == "meshes" && !stack_[2].array &&
            stack_[2].key == "primitives" && stack_[3].array && !count(kPrimitives))
            return false;
        return true;
    }
    bool scalar(Member** out = nullptr) {
        if (!begin()) return false;
        Member* m = member();
        if (m) *m = Member{true, std::nullopt, {}};
        if (out) *out = m;
        return true;
    }
    bool open(bool array) {
        const bool extras = inExtras();
        if (!begin()) return false;
        if (Member* m = member()) *m = Member{true, std::nullopt, {}};
        // A list or an entry given again replaces what came before, as in a document.
        if (std::vector<Entry>* entries = list()) {
            if (stack_.size() == 1 && array) entries->clear();
            if (stack_.size() == 2 && stack_[1].array && !array) {
                entries->resize(std::max(entries->size(), stack_[1].index));
                (*entries)[stack_[1].index - 1] = Entry{};
            }
        }
        stack_.push_back(Frame{array, 0, {}, extras});
        if (stack_.size() > size_t(GlbContainer::kMaxJsonDepth)) tooDeep = true;
        return !tooDeep;
    }

public:
    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t v) override {
        Member* m = nullptr;
        if (!scalar(&m)) return false;
        if (m) m->number = v;
        return true;
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t& s) override {
        if (stack_.size() == 2 && !stack_[0].array && stack_[0].key == "extensionsRequired" &&
            stack_[1].array)
            required.push_back(s);
        Member* m = nullptr;
        if (!scalar(&m)) return false;
        if (m) m->text = s;
        return true;
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        stack_.back().key = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

BundleFailure external(const Scan::Member& uri) {
    return {BundleError::Unsupported, "it refers to an external resource " + Outside(uri.text)};
}

BundleFailure checkScan(const Scan& scan, uint64_t binLength) {
    if (!scan.required.empty())
        return {BundleError::Unsupported, "it needs the extension " + Outside(scan.required[0])};
    for (const Scan::Entry& b : scan.buffers)
        if (b.uri.present) return external(b.uri);
    // Only the first buffer can be the binary chunk; any other would need a uri.
    if (scan.buffers.size() > 1) return Damaged("it has buffers outside its binary chunk");
    uint64_t bufferLength = 0;
    if (scan.buffers.size() == 1) {
        if (!scan.buffers[0].byteLength.number) return Damaged("its buffer has no valid length");
        bufferLength = *scan.buffers[0].byteLength.number;
        if (bufferLength > binLength) return Damaged("its buffer is longer than its binary chunk");
    }
    for (const Scan::Entry& image : scan.images) {
        if (image.uri.present) return external(image.uri);
        const auto& index = image.bufferView.number;
        if (!index || *index >= scan.views.size())
            return Damaged("an image has no valid buffer view");
        const Scan::Entry& view = scan.views[*index];
        const uint64_t offset =
            view.byteOffset.present ? view.byteOffset.number.value_or(~0ull) : 0;
        const auto& length = view.byteLength.number;
        if (!view.buffer.number || !length || offset == ~0ull)
            return Damaged("an image's buffer view is malformed");
        if (*view.buffer.number >= scan.buffers.size() || offset > bufferLength ||
            *length > bufferLength - offset)
            return Damaged("an image lies outside its buffer");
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
        return Damaged("it is " + std::to_string(bytes.size()) + " bytes long, its header says " +
                       std::to_string(length));
    if (length < 20) return Damaged("it has no JSON chunk");

    const uint64_t jsonLength = readU32(&bytes[12]);
    if (readU32(&bytes[16]) != kJsonChunk) return Damaged("its first chunk is not JSON");
    if (jsonLength == 0 || jsonLength % 4 != 0 || jsonLength > length - 20)
        return Damaged("its JSON chunk does not fit the file");

    uint64_t binLength = 0;
    const uint64_t binStart = 20 + jsonLength;
    if (binStart < length) {
        if (length - binStart < 8) return Damaged("it ends inside a chunk header");
        binLength = readU32(&bytes[binStart]);
        if (readU32(&bytes[binStart + 4]) != kBinChunk)
            return Damaged("its second chunk is not binary data");
        if (binLength % 4 != 0 || binLength > length - binStart - 8)
            return Damaged("its binary chunk does not fit the file");
    }

    const auto* text = reinterpret_cast<const char*>(&bytes[20]);
    Scan scan;
    if (!json::sax_parse(text, text + jsonLength, &scan)) {
        if (scan.tooDeep)
            return Damaged("its JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                           " levels");
        if (scan.over)
            return {BundleError::Unsupported,
                    "it has more than " + std::to_string(scan.over->most) + " " + scan.over->what};
        return Damaged("its JSON cannot be read");
    }
    return checkScan(scan, binLength);
}

}  // namespace engine
