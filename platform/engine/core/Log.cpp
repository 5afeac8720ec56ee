/*
 * Formats printf-style lines and hands each one to stderr and to an optional sink. The variadic
 * entry points meet in logv, which reads the sink and the verbose flag under one mutex, formats
 * with the mutex released, then takes it again just to print. The sink runs last and outside the
 * lock, so it may call back into the logger without deadlock.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool verbose = false;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string formatLine(const char* format, va_list args) {
    // Measuring consumes an argument list, so it works on a copy and args stays fresh for the real
    // write below.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is empty text and a negative result is a formatting error; both give an empty line,
    // which logv still passes on.
    if (needed <= 0) return {};
    // One byte more than the text for the terminating null: "abc" needs 3, so the buffer has 4.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<size_t>(needed));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace

void logv(LogLevel level, const char* format, va_list args) {
    LogState& s = state();
    LogSink sink;
    bool printed = true;
    {
        std::lock_guard lock(s.mutex);
        // Only Debug depends on verbose. A debug line with verbose off but a sink set goes to the
        // sink alone.
        printed = level != LogLevel::Debug || s.verbose;
        sink = s.sink;
    }
    // A debug line that nothing receives is not even formatted: frames and table loads write many of them.
    if (!printed && !sink) return;
    const std::string line = formatLine(format, args);
    if (printed) {
        std::lock_guard lock(s.mutex);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (sink) sink(level, line);
}

#define ENGINE_LOG_BODY(level) \
    va_list args;              \
    va_start(args, format);    \
    logv(level, format, args); \
    va_end(args)

void log(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Info); }
void logError(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Error); }
void logDebug(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Debug); }

void setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogVerbose(bool verbose) {
    std::lock_guard lock(state().mutex);
    state().verbose = verbose;
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    logError("[ERROR]%s function:%s line:%d", file, function, line);
}

}  // namespace engine
