/*
 * Checks a link and hands it to the opener program as a child process. open() reports whether that
 * program was started, not whether a page was shown.
 */
#include "desktop/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "core/Log.h"

extern char** environ;

namespace host {

namespace {

bool startsWithScheme(const std::string& url, const char* scheme) {
    const std::size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool Browser::isOpenable(const std::string& url) {
    if (!startsWithScheme(url, "http://") && !startsWithScheme(url, "https://")) return false;
    const std::size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    for (const char c : url) {
        // Bytes above 0x7f fail whether char is signed (negative, so below the space) or unsigned.
        if (c <= ' ' || c >= 0x7f) return false;
    }
    return true;
}

bool Browser::open(const std::string& url) const {
    if (!isOpenable(url)) {
        engine::logError("[Host]not opening a link that is not an http or https address");
        return false;
    }
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::logError("[Host]cannot start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // Waiting collects the exit status, so no zombie process remains, and the thread spares the
    // caller the wait.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace host
