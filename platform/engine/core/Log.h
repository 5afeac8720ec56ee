#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Error };

// Printf-style log lines, callable from any thread. Format strings are the program's own, never outside text.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(LogLevel level, const char* format, va_list args);

// Extra receiver of every line (tests read the log through it); an empty function removes it.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
// Debug lines reach stderr only when verbose.
void setLogVerbose(bool verbose);

// A failed assertion logs "Assert failed: <message>" and an error line with its place, then execution goes on.
void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                                  \
    do {                                                                                   \
        if (!(condition)) ::engine::assertFailed((message), __FILE__, __func__, __LINE__); \
    } while (false)
