/*
 * Takes messages through write(), which filters by level and compares each with the previous one.
 * A new message goes to print() for stderr and the file, while an equal one raises a counter; both
 * then go on to the sinks. reportRepeats() turns the counter into a line before a different
 * message, a change of file or destruction, so that it lands below the line it refers to. print()
 * also adds up the file's size and calls rotate() at the limit.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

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
    reportRepeats();
    if (file_)
        std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    reportRepeats();
    std::error_code ec;
    // A missing file sets ec instead of throwing, and then there is nothing to rotate.
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= maxFileBytes_)
        std::filesystem::rename(path, path + ".1", ec);
    std::FILE* f = std::fopen(path.c_str(), "a");
    // An earlier file is still open at this point, so the error below is written there too.
    if (!f) {
        std::string reason = std::strerror(errno);
        write(LogLevel::Error, "cannot open the log file " + path + ": " + reason);
        return false;
    }
    if (file_)
        std::fclose(file_);
    file_ = f;
    filePath_ = path;
    long at = std::ftell(f);
    fileBytes_ = at > 0 ? static_cast<size_t>(at) : 0;
    return true;
}

// Needs an open file. If reopening fails, file_ is null and print() skips the file from then on.
void Log::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(filePath_, filePath_ + ".1", ec);
    // Without the rename the file starts again anyway: a log must not grow without end.
    file_ = std::fopen(filePath_.c_str(), "w");
    fileBytes_ = 0;
}

void Log::print(LogLevel level, const std::string& message) {
    const char* tag = logLevelName(level);
    if (stderr_)
        std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
    if (file_) {
        int n = std::fprintf(file_, "[%s] %s\n", tag, message.c_str());
        std::fflush(file_);
        // fprintf returns a negative number on failure, which the cast would turn into a huge
        // size.
        fileBytes_ += n > 0 ? static_cast<size_t>(n) : 0;
        if (fileBytes_ >= maxFileBytes_)
            rotate();
    }
}

void Log::reportRepeats() {
    if (repeats_ == 0)
        return;
    // Going through print() leaves lastMessage_ alone, so equal lines after the note are still
    // counted: 10001 equal lines give the line once and one note of 10000.
    print(lastLevel_, "(the line above was repeated " + std::to_string(repeats_) + " more time" +
                          (repeats_ == 1 ? "" : "s") + ")");
    repeats_ = 0;
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    return nextSink_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

void Log::write(LogLevel level, const std::string& message) {
    if (level < level_)
        return;
    if (level == lastLevel_ && message == lastMessage_) {
        if (++repeats_ >= kRepeatReport)
            reportRepeats();
    } else {
        reportRepeats();
        lastLevel_ = level;
        lastMessage_ = message;
        print(level, message);
    }
    for (auto& [id, sink] : sinks_)
        sink(level, message);
}

} // namespace engine
