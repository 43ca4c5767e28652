#pragma once
// The engine log: Log(text) hands the exact text, as one line, to every sink. Sinks
// decorate as they like (stderr, a file); the capture sink keeps the bare lines. Each line
// carries a severity: information (the game's own diagnostics) or an error (a callback that
// threw, a call the engine could not carry out), so that a strict run can stop at errors
// while the texts stay exactly as the game logs them.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
    // Every line comes here first; a sink that tells errors apart overrides it.
    virtual void WriteEntry(LogLevel level, std::string_view line) {
        (void)level;
        Write(line);
    }
};

// Writes the line to every sink, as information or as an error. Safe to call from any
// thread.
void Log(std::string_view text);
void LogError(std::string_view text);

// Text from outside the game (a file, a download, a network peer) made fit for a log line:
// every control character and every byte that is no valid UTF-8 shown escaped ("\n",
// "\t", "\x1b"), backslash and double quote escaped, and at most `most` characters of it
// kept, "..." marking a cut. Outside quotes the result in double quotes, Escaped does not
// (for text a caller frames itself). Every log line carrying outside text goes through them.
inline constexpr size_t kOutsideMost = 120;
std::string Escaped(std::string_view text, size_t most = kOutsideMost);
std::string Outside(std::string_view text, size_t most = kOutsideMost);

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
    void WriteEntry(LogLevel level, std::string_view line) override;
    std::vector<std::string> lines() const;
    std::vector<std::string> errors() const;     // the lines logged as errors
    bool Contains(std::string_view line) const;  // a whole line, exactly
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;  // one per line
};

}  // namespace engine
