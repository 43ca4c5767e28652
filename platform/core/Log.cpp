#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

class StderrLogSink : public LogSink {
public:
    void Write(std::string_view line) override {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "[crumple] %.*s\n", static_cast<int>(line.size()), line.data());
    }
};

struct Sinks {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> list{StderrSink()};
};

Sinks& sinks() {
    // Built on first use, so static initialisers in other files can log too.
    static Sinks s;
    return s;
}

// The length of the valid UTF-8 sequence at the start of `s` that is no control character
// (C1 included), or 0.
size_t printableSequence(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    const size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
    if (n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    if (lead == 0xC2 && b(1) < 0xA0) return 0;   // U+0080..U+009F: C1 controls
    if (lead == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && b(1) >= 0xA0) return 0;  // surrogates
    if (lead == 0xF0 && b(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && b(1) >= 0x90) return 0;  // beyond U+10FFFF
    return n;
}

void LogAt(LogLevel level, std::string_view text) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    for (auto& sink : s.list)
        sink->WriteEntry(level, text);
}

}  // namespace

std::string Escaped(std::string_view text, size_t most) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    size_t shown = 0;  // characters, as they read
    for (size_t at = 0; at < text.size();) {
        if (shown >= most) return out + "...";
        const char c = text[at];
        const size_t n = printableSequence(text.substr(at));
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (n > 0) {
            out.append(text.substr(at, n));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
        at += n > 0 ? n : 1;
        ++shown;
    }
    return out;
}

std::string Outside(std::string_view text, size_t most) {
    return "\"" + Escaped(text, most) + "\"";
}

const std::shared_ptr<LogSink>& StderrSink() {
    static const std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
    return sink;
}

void Log(std::string_view text) {
    LogAt(LogLevel::Info, text);
}

void LogError(std::string_view text) {
    LogAt(LogLevel::Error, text);
}

void AddLogSink(std::shared_ptr<LogSink> sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // Compares pointers: adding a sink twice keeps one entry, so no line is doubled and one
    // removal is enough.
    if (std::find(s.list.begin(), s.list.end(), sink) == s.list.end())
        s.list.push_back(std::move(sink));
}

void RemoveLogSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase(s.list, sink);
}

// Append mode keeps earlier contents. If the open fails, file_ stays null and Write drops its
// lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}
void FileLogSink::Write(std::string_view line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void CaptureLogSink::Write(std::string_view line) {
    WriteEntry(LogLevel::Info, line);
}
void CaptureLogSink::WriteEntry(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    levels_.push_back(level);
}
std::vector<std::string> CaptureLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
std::vector<std::string> CaptureLogSink::errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (levels_[i] == LogLevel::Error) out.push_back(lines_[i]);
    return out;
}
bool CaptureLogSink::Contains(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    levels_.clear();
}

}  // namespace engine
