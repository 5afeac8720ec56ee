#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace readerfuzz {

// While it lives, every HTTP and HTTPS transfer of the process goes to a loopback server of the fuzzer as its proxy,
// which answers with an empty 404 unless a reader has queued a reply: no address or redirect that a fuzzed input
// names can reach past this machine. The environment is as it was afterwards.
class ProxyScope {
public:
    ProxyScope();
    ~ProxyScope();
    ProxyScope(const ProxyScope&) = delete;
    ProxyScope& operator=(const ProxyScope&) = delete;

private:
    static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace readerfuzz
