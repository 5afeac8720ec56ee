/*
 * Formats the reader's text at its full length and passes it to logError as a finished string
 * argument, so a percent sign in it is not read as a format again.
 */
#include "core/Missing.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "core/Log.h"

namespace engine {

void logMissing(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(static_cast<size_t>(needed > 0 ? needed : 0) + 1);
    if (needed > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    logError("%s %s", kMissingTag, buffer.data());
}

}  // namespace engine
