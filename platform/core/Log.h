#pragma once
// The engine log: Log(text) hands the exact text, as one line, to every sink. Sinks
// decorate as they like (stderr, a file); the capture sink keeps the bare lines.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Writes the line to every sink. Safe to call from any thread.
void Log(std::string_view text);

// Sinks are shared: the log keeps them until they are removed.
void AddLogSink(std::shared_ptr<LogSink> sink);
void RemoveLogSink(const std::shared_ptr<LogSink>& sink);

// "[crumple] <line>" on standard error. Installed by default; RemoveLogSink(StderrSink())
// silences it.
const std::shared_ptr<LogSink>& StderrSink();

// Appends "<line>\n" to a file, flushing each line.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool ok() const { return file_ != nullptr; }
    void Write(std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line, for tests and diagnostics panels.
class CaptureLogSink : public LogSink {
public:
    void Write(std::string_view line) override;
    std::vector<std::string> lines() const;
    bool Contains(std::string_view line) const;  // a whole line, exactly
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace engine
