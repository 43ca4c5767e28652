#include "platform/storage/Prefs.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Saving.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// File layout: {"crumple-prefs": 1, "entries": {"<key>": {"<type>": <value>}, ...}} with
// the types "int", "float" (finite floats), "floatBits" (infinities and NaNs, as the
// IEEE bit pattern), "string" (UTF-8) and "stringHex" (strings that are not UTF-8).
constexpr int kFormatVersion = 1;

// The mutex is not recursive, so code that holds it must not call a public Prefs function. The
// map's transparent comparison lets a string_view be looked up without making a string.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path openedFolder;  // empty: the data folder
    std::filesystem::path file;          // the file the loaded values came from
    bool writable = true;                // false while an unreadable file sits in the store's place
    std::map<std::string, Value, std::less<>> values;
};

Store& store() {
    static Store s;
    return s;
}

// The folder is only resolved here, not created; save creates it when there is something to write.
std::filesystem::path fileFor(const Store& s) {
    std::filesystem::path folder = s.openedFolder.empty() ? DataFolder::Resolve() : s.openedFolder;
    return folder / Prefs::kFileName;
}

// dump() throws type_error on text that is not UTF-8, so the JSON library itself decides what it
// will later be able to write.
bool validUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes must be unsigned: a negative char would index outside digits. Byte 0xC3 gives
    // "c3".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Accepts both letter cases, though toHex writes lower case. An odd length or a foreign character
// refuses the whole string; "c3" gives 12 * 16 + 3 = 195.
std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

json encode(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&v)) {
        // JSON has no infinities or NaNs, so these go out as their bits. Positive infinity,
        // 0x7F800000, is stored as 2139095040.
        if (std::isfinite(*f)) return {{"float", *f}};
        return {{"floatBits", std::bit_cast<uint32_t>(*f)}};
    }
    const auto& s = std::get<std::string>(v);
    if (validUtf8(s)) return {{"string", s}};
    return {{"stringHex", toHex(s)}};
}

// One entry of the file, or an explanation of what is wrong with it.
Value decode(const std::string& key, const json& e) {
    auto bad = [&](const std::string& what) {
        return std::runtime_error("entry " + Outside(key) + " " + what);
    };
    if (!e.is_object() || e.size() != 1) throw bad("is not a single typed value");
    auto only = e.begin();
    const std::string& type = only.key();
    const json& v = only.value();
    if (type == "int") {
        if (v.is_number_unsigned() && v.get<uint64_t>() <= std::numeric_limits<int>::max())
            return v.get<int>();
        if (v.is_number_integer() && !v.is_number_unsigned() &&
            v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max())
            return v.get<int>();
        throw bad("is not a 32-bit integer");
    }
    if (type == "float") {
        if (!v.is_number()) throw bad("is not a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) throw bad("is out of a float's range");
        return static_cast<float>(d);
    }
    if (type == "floatBits") {
        if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xFFFFFFFFu)
            throw bad("is not a float bit pattern");
        return std::bit_cast<float>(static_cast<uint32_t>(v.get<uint64_t>()));
    }
    if (type == "string") {
        if (!v.is_string()) throw bad("is not a string");
        return v.get<std::string>();
    }
    if (type == "stringHex") {
        if (!v.is_string()) throw bad("is not a string");
        auto s = fromHex(v.get<std::string>());
        if (!s) throw bad("is not hexadecimal");
        return *s;
    }
    throw bad("has an unknown type " + Outside(type));
}

// Gives the complete map or throws; a single bad entry rejects the whole file, so load never works
// with half of the preferences.
std::map<std::string, Value, std::less<>> parse(const std::vector<uint8_t>& bytes) {
    json doc;
    try {
        doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    auto version = doc.find("crumple-prefs");
    // A file of another format version is treated as damaged, just like one without a version.
    if (version == doc.end() || !version->is_number_integer() ||
        version->get<int64_t>() != kFormatVersion)
        throw std::runtime_error("not a preference file of format " +
                                 std::to_string(kFormatVersion));
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object())
        throw std::runtime_error("no \"entries\" object");
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, e] : entries->items())
        values[key] = decode(key, e);
    return values;
}

// Starts from a clean state: values emptied, saving allowed and the file chosen afresh. This is
// how Reload and Open lift an earlier block on saving.
void load(Store& s) {
    s.values.clear();
    s.writable = true;
    s.file = fileFor(s);
    // Set before the file is read, so a failure is logged once and not repeated at each access.
    s.loaded = true;

    std::error_code ec;
    // Links are not followed, so a dangling link counts as a file that cannot be read and is not
    // replaced by a later save. When nothing is there, the store is simply empty and no file is
    // made until the first change.
    auto status = std::filesystem::symlink_status(s.file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;

    std::string error;
    auto bytes = ReadFile(s.file, &error);
    if (!bytes) {
        // The file may still hold good values, so an empty store must not be written over it.
        s.writable = false;
        Log("Preference file " + s.file.string() + " cannot be read (" + error +
            "); preferences start empty and are not saved until it can be read");
        return;
    }
    try {
        s.values = parse(*bytes);
    } catch (const std::exception& e) {
        s.values.clear();
        std::string moveError;
        // After a successful move the name is free and writable stays true, so the next change
        // writes a new file.
        if (auto aside = MoveAside(s.file, &moveError)) {
            Log("Preference file " + s.file.string() + " is damaged (" + e.what() +
                "); moved it to " + aside->string() + " and started with no preferences");
        } else {
            s.writable = false;
            Log("Preference file " + s.file.string() + " is damaged (" + e.what() +
                ") and could not be moved aside (" + moveError +
                "); preferences start empty and are not saved until it is");
        }
    }
}

// Callers hold the mutex, so two threads cannot both run the first load.
Store& loaded() {
    Store& s = store();
    if (!s.loaded) load(s);
    return s;
}

bool save(Store& s) {
    if (!s.writable) {
        Log("Preferences not saved: " + s.file.string() + " is kept for inspection");
        return false;
    }
    json entries = json::object();
    for (const auto& [key, v] : s.values)
        entries[key] = encode(v);
    json doc = {{"crumple-prefs", kFormatVersion}, {"entries", std::move(entries)}};
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    std::string error;
    if (!Saving::Write(s.file, doc.dump(1) + "\n", &error)) {
        Log("Preferences could not be saved: " + error);
        return false;
    }
    return true;
}

bool set(std::string_view key, Value v) {
    // Such a key would make dump() throw in save. String values need no such test, because encode
    // turns them into hexadecimal.
    if (!validUtf8(key)) {
        Log("Preference key is not valid UTF-8; not stored");
        return false;
    }
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // The old entries must be in memory before the change, since save writes the whole map and
    // would otherwise drop them.
    loaded();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    // A failed save does not undo the change: the value stays readable, and a later successful
    // save writes it too.
    return save(s);
}

// Gives null both for a missing key and for a value of another type, so GetFloat on a stored int 1
// returns the default. The pointer leads into the map and holds only while the mutex is held.
template <class T>
const T* find(Store& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return loaded().values.contains(key);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const int* v = find<int>(loaded(), key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const float* v = find<float>(loaded(), key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const std::string* v = find<std::string>(loaded(), key);
    // The copy is made before the lock is released, so the caller's string does not depend on the
    // map.
    return v ? *v : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, int value) {
    return set(key, value);
}
bool Prefs::SetFloat(std::string_view key, float value) {
    return set(key, value);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
    // Copied, because the view may not outlive the call.
    return set(key, std::string(value));
}

bool Prefs::DeleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded();
    auto it = s.values.find(key);
    // Nothing changes for a missing key, so the file is not rewritten.
    if (it == s.values.end()) return true;
    s.values.erase(it);
    return save(s);
}

bool Prefs::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded();
    s.values.clear();
    return save(s);
}

void Prefs::Open(const std::filesystem::path& folder) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Made absolute so that a later change of working directory does not move the store.
    s.openedFolder = std::filesystem::absolute(folder);
    load(s);
}

void Prefs::Reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    load(s);
}

void Prefs::Close() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.openedFolder.clear();
    s.values.clear();
    // The next use runs load, which also sets file and writable again, so their old values can
    // stay.
    s.loaded = false;
}

std::filesystem::path Prefs::FilePath() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Before the first load this is where the file would be looked for now; afterwards it is the
    // file in use, even if the data folder has changed since.
    return s.loaded ? s.file : fileFor(s);
}

}  // namespace engine
