#pragma once

#include <string>

// Where the account service answers the requests that no server entry names: the URL set of the account screens and
// the login endpoint of the social-network login. Each base is "scheme://host:port", a setting of the launcher; the
// paths are the service's own.
struct AccountEndpoints {
    static constexpr const char* kUrlSetPath = "/46pelacc/tovaraurl";
    static constexpr const char* kLoginPath = "/kr5acc/tovara/login.do";

    std::string urlSetBase = "http://127.0.0.1:11000";
    std::string loginBase = "http://127.0.0.1:6688";

    // The endpoints of this process.
    static AccountEndpoints& current();
    std::string urlSetUrl() const { return urlSetBase + kUrlSetPath; }
    std::string loginUrl() const { return loginBase + kLoginPath; }
};
