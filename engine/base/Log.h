#pragma once
// Levelled logging to stderr and, once a data directory is known, to a log file in it. Extra sinks
// (a test's capture, the in-game console) can be added.
//
// The log keeps itself small: a line written again straight after itself is counted rather than
// written (stderr and the file get "... repeated N more times" when another line comes, at every
// kRepeatReport repeats and at the end), and the file is rotated when it passes maxFileBytes: the
// full file becomes "<file>.1" (replacing an older one) and a fresh file starts. Sinks get every line.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

std::optional<LogLevel> parseLogLevel(std::string_view name);
const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void setLevel(LogLevel level) { level_ = level; }
    LogLevel level() const { return level_; }
    void setStderr(bool on) { stderr_ = on; }

    // 1 MiB: some thousand frames' worth of a message a frame; two files of it fit any phone.
    static constexpr size_t kDefaultMaxFileBytes = size_t{1} << 20;
    static constexpr long kRepeatReport = 10000;

    // Opens (appends to) a log file; failure is reported on the other sinks and otherwise ignored.
    // A file already past the size limit is rotated first.
    bool openFile(const std::string& path);
    void setMaxFileBytes(size_t bytes) { maxFileBytes_ = bytes; }
    const std::string& filePath() const { return filePath_; }

    int addSink(Sink sink);
    void removeSink(int id);

    void write(LogLevel level, const std::string& message);

    template <class... Args> void debug(const Args&... args) { emit(LogLevel::Debug, args...); }
    template <class... Args> void info(const Args&... args) { emit(LogLevel::Info, args...); }
    template <class... Args> void warn(const Args&... args) { emit(LogLevel::Warning, args...); }
    template <class... Args> void error(const Args&... args) { emit(LogLevel::Error, args...); }

private:
    template <class... Args> void emit(LogLevel level, const Args&... args) {
        if (level < level_)
            return;
        std::ostringstream out;
        (out << ... << args);
        write(level, out.str());
    }

    // Writes to stderr and the file (not the sinks).
    void print(LogLevel level, const std::string& message);
    void reportRepeats();
    void rotate();

    LogLevel level_ = LogLevel::Info;
    bool stderr_ = true;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    size_t maxFileBytes_ = kDefaultMaxFileBytes;
    size_t fileBytes_ = 0;
    LogLevel lastLevel_ = LogLevel::Off;
    std::string lastMessage_;
    long repeats_ = 0;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
};

} // namespace engine
