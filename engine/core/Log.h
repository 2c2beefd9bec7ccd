#pragma once
// Levelled logging to stderr and, once a data directory is known, to a log file in it. Extra sinks
// (a test's capture, the in-game console) can be added.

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

    // Opens (appends to) a log file; failure is reported on the other sinks and otherwise ignored.
    bool openFile(const std::string& path);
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

    LogLevel level_ = LogLevel::Info;
    bool stderr_ = true;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
};

} // namespace engine
