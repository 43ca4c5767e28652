#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

class StderrLogSink : public LogSink {
public:
    void Write(std::string_view line) override {
        std::fprintf(stderr, "[crumple] %.*s\n", static_cast<int>(line.size()), line.data());
    }
};

struct Sinks {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> list{StderrSink()};
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

void LogAt(LogLevel level, std::string_view text) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    for (auto& sink : s.list)
        sink->WriteEntry(level, text);
}

}  // namespace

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
    if (std::find(s.list.begin(), s.list.end(), sink) == s.list.end())
        s.list.push_back(std::move(sink));
}

void RemoveLogSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase(s.list, sink);
}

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
