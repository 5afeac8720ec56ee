#pragma once

#include <string>

// What a developer build is configured with, from the launcher's settings: whether the title offers the developer
// menu, and where the developer test servers stand. No host or address is built in; an empty one makes the tests
// that need it log that it is missing and do nothing.
class DevSettings {
public:
    // The developer test servers' ports, fixed by the servers themselves.
    static constexpr int kGamePort = 9904;
    static constexpr int kPatchPort = 9063;
    static constexpr int kAccountPort = 9394;
    // The loopback port of the socket manager's test.
    static constexpr int kLoopbackPort = 4321;

    static DevSettings& instance();

    bool menuEnabled() const { return menuEnabled_; }
    void setMenuEnabled(bool enabled) { menuEnabled_ = enabled; }
    // The host of the developer test game, patch and account servers.
    const std::string& serverHost() const { return serverHost_; }
    void setServerHost(const std::string& host) { serverHost_ = host; }
    // The public web page that the HTTP tests fetch (an http:// URL).
    const std::string& webPage() const { return webPage_; }
    void setWebPage(const std::string& url) { webPage_ = url; }

    // How many numbers the random check of the gesture tests draws; fewer only to keep a check run short.
    static constexpr int kRandomCheckDraws = 100000000;
    int randomCheckDraws() const { return randomCheckDraws_; }
    void setRandomCheckDraws(int draws) { randomCheckDraws_ = draws; }

    // "http://host:port" of a developer server; empty (and logged) without a host.
    std::string serverBase(int port) const;

private:
    DevSettings() = default;
    bool menuEnabled_ = false;
    std::string serverHost_;
    std::string webPage_;
    int randomCheckDraws_ = kRandomCheckDraws;
};
