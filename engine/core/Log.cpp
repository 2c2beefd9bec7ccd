/*
 * Filters messages by level and passes those that remain to stderr, the log file and the added
 * sinks, in that order. The templates in the header format their arguments and end in write(),
 * which openFile also uses to report its own failure.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

namespace engine {

// Names must match exactly, in lower case. "warn" is a second spelling; logLevelName gives back
// "warning".
std::optional<LogLevel> parseLogLevel(std::string_view name) {
    if (name == "debug")
        return LogLevel::Debug;
    if (name == "info")
        return LogLevel::Info;
    if (name == "warning" || name == "warn")
        return LogLevel::Warning;
    if (name == "error")
        return LogLevel::Error;
    if (name == "off")
        return LogLevel::Off;
    return std::nullopt;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    default:
        return "off";
    }
}

Log::Log() = default;

Log::~Log() {
    if (file_)
        std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        // Copied before write() runs, since its output calls may change errno.
        std::string reason = std::strerror(errno);
        write(LogLevel::Error, "cannot open the log file " + path + ": " + reason);
        return false;
    }
    // The old file is closed only once the new one is open, so a failed open leaves logging to the
    // old file in place.
    if (file_)
        std::fclose(file_);
    file_ = f;
    filePath_ = path;
    return true;
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    // Ids count up from 1 and are not given back on removal, so an old id does not remove a newer
    // sink.
    return nextSink_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

void Log::write(LogLevel level, const std::string& message) {
    // At level Warning, Info is dropped and Error passes. emit() makes the same test earlier to
    // save the formatting.
    if (level < level_)
        return;
    const char* tag = logLevelName(level);
    if (stderr_)
        std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
    if (file_) {
        std::fprintf(file_, "[%s] %s\n", tag, message.c_str());
        std::fflush(file_);
    }
    // Sinks get the message without its tag. A sink must not add or remove sinks here, as that
    // would invalidate the loop.
    for (auto& [id, sink] : sinks_)
        sink(level, message);
}

} // namespace engine
