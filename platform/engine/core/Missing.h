#pragma once

#include <mutex>
#include <set>
#include <string>

namespace engine {

// The tag that starts the line of a resource the game looked for and could not find, whatever reader looked for it
// (a picture, sprite, sound, font, map, screen file or table row). Journeys fail on lines that carry it.
inline constexpr const char* kMissingTag = "[Missing]";

// Logs the error line "[Missing] <the reader's own text>".
void logMissing(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The names a reader has already reported missing, for readers that are asked for one absent name again and again
// (a cache that does not keep failures): first() is true only the first time a name is seen. Safe across threads.
class MissingNames {
public:
    bool first(const std::string& name) {
        std::lock_guard lock(mutex_);
        return names_.insert(name).second;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        names_.clear();
    }

private:
    std::mutex mutex_;
    std::set<std::string> names_;
};

}  // namespace engine
