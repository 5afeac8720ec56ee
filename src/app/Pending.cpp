/*
 * Keeps the names already logged in a mutex-guarded set, compared by text, so repeats stay silent.
 */
#include "app/Pending.h"

#include <mutex>
#include <set>
#include <string>

#include "core/Log.h"

void pending(const char* operation) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard lock(mutex);
    if (seen.insert(operation).second) engine::log("[Pending]%s is not built yet", operation);
}
