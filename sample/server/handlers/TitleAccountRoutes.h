#pragma once

#include <map>
#include <optional>
#include <string>

namespace Poco::Net {
class HTTPRequestHandler;
class HTTPServerRequest;
}  // namespace Poco::Net

namespace standin {

struct ServerServices;

// The title screen's side of the account service: the URL set, the guest check of a device and the guest login, the
// e-mail login (the login endpoint's other kind, the outside login, is AccountService's), and the list of servers a
// login has played on (GET: none; POST with a login kind and a Base64 login token: that login's, where a token of
// this service must be one it gave out, else 403).
//
// Parameters are read percent-decoded with "+" as a space, as forms have it, so a client that does not encode its
// values is caught. Passwords and guest keys travel Base64-encoded. No parameter value is logged.
class TitleAccountRoutes {
public:
    static constexpr const char* kUrlSetPath = "/46pelacc/tovaraurl";
    static constexpr const char* kHistoryPath = "/46pelacc/history.do";
    static constexpr const char* kGuestPath = "/kr5acc/tovara/anonymous.do";
    static constexpr const char* kGuestEnablePath = "/kr5acc/tovara/anonymousEnable.do";
    static constexpr std::size_t kMaxBodyBytes = 8 * 1024;
    static constexpr int kThirdPartyChannel = 3;
    static constexpr int kThirdPartyAccount = 4;

    using Parameters = std::map<std::string, std::string>;

    // The handler of the request, or null when it is none of these.
    static Poco::Net::HTTPRequestHandler* handlerFor(ServerServices& services,
                                                     const Poco::Net::HTTPServerRequest& request,
                                                     const std::string& path);
    // "a=1&b=2" decoded; a name given twice keeps its first value; a pair that does not decode is skipped.
    static Parameters parse(const std::string& query);
};

}  // namespace standin
