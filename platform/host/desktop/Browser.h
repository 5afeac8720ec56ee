#pragma once

#include <string>

namespace host {

// Opens links in the system's browser. Only absolute http and https addresses of printable ASCII are opened; the
// address is passed as the one argument of the opener program, which is started directly (never through a shell),
// and its exit is collected in the background.
class Browser {
public:
    explicit Browser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

    static bool isOpenable(const std::string& url);
    // False (with a log line) for an address that is not openable or an opener that cannot be started.
    bool open(const std::string& url) const;

private:
    std::string opener_;
};

}  // namespace host
