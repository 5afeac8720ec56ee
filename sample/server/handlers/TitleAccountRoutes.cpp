/*
 * Answers the title screen's HTTP requests with serialized protobuf messages. handlerFor picks a
 * route by method and path and wraps it in a TitleAccountHandler, which gathers the query and form
 * parameters, runs the route and sends its Answer. The routes keep no state of their own:
 * accounts, tokens and played servers come from the shared ServerServices. Account refusals travel
 * as a code inside a normal reply, while malformed requests and refused history tokens get an HTTP
 * error status.
 */
#include "handlers/TitleAccountRoutes.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/URI.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "handlers/AccountService.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "standin/ServerServices.h"

namespace standin {

namespace {

using Parameters = TitleAccountRoutes::Parameters;
using Status = Poco::Net::HTTPResponse::HTTPStatus;
// The URL set is built on this host, so its links work only for a client on the same machine as
// the server.
constexpr const char* kLoopback = "127.0.0.1";

// Left at its defaults, an answer is a 200 with an empty body.
struct Answer {
    Status status = Poco::Net::HTTPResponse::HTTP_OK;
    std::string body;
};
using Route = std::function<Answer(ServerServices&, const std::string& method, const Parameters&)>;

// Keeps a missing parameter (nullopt) apart from one that was given empty; callers that need text
// must test for both.
std::optional<std::string> value(const Parameters& parameters, const std::string& name) {
    const auto found = parameters.find(name);
    if (found == parameters.end()) return std::nullopt;
    return found->second;
}

// Gives nullopt both for a missing parameter and for text that is not Base64, so a caller that
// must tell them apart has to look the name up first, as guestLogin does.
std::optional<std::string> base64Value(const Parameters& parameters, const std::string& name) {
    const std::optional<std::string> text = value(parameters, name);
    if (!text) return std::nullopt;
    try {
        std::istringstream in(*text);
        Poco::Base64Decoder decoder(in);
        // The iterators read the decoder's buffer directly, so its exception reaches the catch
        // below. Formatted reads from the stream would swallow it and set a fail state instead.
        return std::string((std::istreambuf_iterator<char>(decoder)), std::istreambuf_iterator<char>());
    } catch (const Poco::Exception&) {
        return std::nullopt;
    }
}

Answer message(const google::protobuf::MessageLite& reply) {
    return {Poco::Net::HTTPResponse::HTTP_OK, protocol::serializePartial(reply)};
}

// An empty msg and an absent token are left unset in the message instead of being sent as empty
// strings.
Answer accountReply(int code, const std::string& msg, const std::optional<std::string>& token = std::nullopt) {
    pb::PbThirdPartyData data;
    data.set_code(code);
    if (!msg.empty()) data.set_msg(msg);
    if (token) data.set_token(*token);
    return message(data);
}

// The port is read for each request, so the URLs follow the value httpPort holds at that moment.
Answer urlSet(ServerServices& services) {
    std::string base("http://");
    base.append(kLoopback).append(":").append(std::to_string(services.httpPort.load()));
    pb::PbTovaraUrl urls;
    urls.set_loginurl(base + AccountService::kLoginPath);
    urls.set_registerurl(base + AccountService::kRegisterPath);
    urls.set_chpwdurl(base + AccountService::kChangePasswordPath);
    urls.set_anonymousurl(base + TitleAccountRoutes::kGuestPath);
    urls.set_anonymousbindurl(base + AccountService::kBindPath);
    urls.set_anonymousenableurl(base + TitleAccountRoutes::kGuestEnablePath);
    return message(urls);
}

// Hands out the device's guest token along with the permission flag; a missing and an empty
// address are refused alike.
Answer guestEnable(ServerServices& services, const Parameters& parameters) {
    const std::optional<std::string> device = value(parameters, "macaddress");
    if (!device || device->empty()) return accountReply(AccountService::kCodeRefused, "No device address");
    pb::PbThirdPartyData data;
    data.set_code(pb::THIRD_PARTY_CODE_SUCCESS);
    data.set_cananonymous(true);
    data.set_token(services.accounts.guestForDevice(*device));
    return message(data);
}

Answer guestLogin(ServerServices& services, const Parameters& parameters) {
    std::optional<std::string> key;
    // A request without a key goes on with nullopt, while a key that does not decode is refused
    // here. Otherwise a damaged key would be treated as a login without one.
    if (parameters.count("accountkey") != 0) {
        key = base64Value(parameters, "accountkey");
        if (!key) return accountReply(AccountService::kCodeUnknownGuest, "Unknown guest");
    }
    const std::optional<std::string> token = services.accounts.guestLogin(key);
    if (!token) return accountReply(AccountService::kCodeUnknownGuest, "Unknown guest");
    return accountReply(pb::THIRD_PARTY_CODE_SUCCESS, {}, token);
}

Answer accountLogin(ServerServices& services, const Parameters& parameters) {
    const std::optional<std::string> account = value(parameters, "account");
    const std::optional<std::string> password = base64Value(parameters, "pwd");
    if (!account || !password) return accountReply(AccountService::kCodeRefused, "Give an account and a password");
    // Asked before the login, whose empty result could not tell an unknown account from a wrong
    // password; the two have different codes.
    if (!services.accounts.hasAccount(*account)) {
        return accountReply(AccountService::kCodeUnknownAccount, "There is no such account");
    }
    const std::optional<std::string> token = services.accounts.login(*account, *password);
    if (!token) return accountReply(AccountService::kCodeWrongPassword, "The password is wrong");
    return accountReply(pb::THIRD_PARTY_CODE_SUCCESS, {}, token);
}

// The form holds the query's parameters as well, since the handler merges both.
Answer history(ServerServices& services, const std::string& method, const Parameters& form) {
    pb::PbHistoryServer list;
    list.set_isdebugaccount(false);
    if (method != "POST") return message(list);
    const std::optional<std::string> kind = value(form, "thirdparty");
    const std::optional<std::string> token = base64Value(form, "token");
    // A missing or non-numeric kind becomes 0, which takes the same path as the service's own
    // tokens below.
    const int thirdParty = kind ? std::atoi(kind->c_str()) : 0;
    if (!token || token->empty()) return {Poco::Net::HTTPResponse::HTTP_FORBIDDEN, {}};
    std::string key = *token;
    // A channel login is looked up under the key channelKey derives from its token; for the other
    // kinds the token itself is the key, once knowsToken has confirmed it.
    if (thirdParty == TitleAccountRoutes::kThirdPartyChannel) {
        key = world::AccountBook::channelKey(*token);
    } else if (!services.accounts.knowsToken(*token)) {
        return {Poco::Net::HTTPResponse::HTTP_FORBIDDEN, {}};
    }
    for (int server : services.accounts.playedServers(key)) list.add_serverid(server);
    return message(list);
}

// Reads the query and, for a POST, the form body (bounded), then answers through the route.
class TitleAccountHandler : public Poco::Net::HTTPRequestHandler {
public:
    TitleAccountHandler(ServerServices& services, Route route) : services_(services), route_(std::move(route)) {}

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
        Parameters parameters;
        try {
            // The raw query is needed because parse does the decoding itself. Decoded beforehand,
            // a "%26" inside a value would become "&" and split the pair.
            parameters = TitleAccountRoutes::parse(Poco::URI(request.getURI()).getRawQuery());
        } catch (const Poco::Exception&) {
            return send(response, {Poco::Net::HTTPResponse::HTTP_BAD_REQUEST, {}});
        }
        if (request.getMethod() == "POST") {
            // One byte more than the limit is asked for, which shows an oversized body without
            // reading it all: 8192 bytes pass, and a count of 8193 means too large.
            std::string body(TitleAccountRoutes::kMaxBodyBytes + 1, '\0');
            request.stream().read(body.data(), static_cast<std::streamsize>(body.size()));
            body.resize(static_cast<std::size_t>(request.stream().gcount()));
            if (body.size() > TitleAccountRoutes::kMaxBodyBytes) {
                return send(response, {Poco::Net::HTTPResponse::HTTP_REQUESTENTITYTOOLARGE, {}});
            }
            // emplace does not overwrite, so a name given in both the query and the body keeps the
            // query's value.
            for (auto& [name, text] : TitleAccountRoutes::parse(body)) parameters.emplace(name, text);
        }
        send(response, route_(services_, request.getMethod(), parameters));
    }

private:
    // The length is passed explicitly because a serialized message may contain zero bytes.
    static void send(Poco::Net::HTTPServerResponse& response, const Answer& answer) {
        response.setStatus(answer.status);
        response.setContentType("application/octet-stream");
        response.sendBuffer(answer.body.data(), answer.body.size());
    }

    // Held by reference, so the services must outlive every handler.
    ServerServices& services_;
    Route route_;
};

}  // namespace

Parameters TitleAccountRoutes::parse(const std::string& query) {
    Parameters out;
    std::istringstream in(query);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        if (pair.empty()) continue;
        // Only the first "=" separates, so Base64 padding stays in the value: "token=YQ==" gives
        // "YQ==". A pair without "=" becomes a name with an empty value.
        const auto equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        std::string text = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        // Must happen before the percent-decoding, so that an encoded plus survives: "1+2%2B3"
        // becomes "1 2+3". The other way round, each plus in an encoded Base64 value would turn
        // into a space.
        std::replace(name.begin(), name.end(), '+', ' ');
        std::replace(text.begin(), text.end(), '+', ' ');
        std::string decodedName;
        std::string decodedText;
        try {
            Poco::URI::decode(name, decodedName);
            Poco::URI::decode(text, decodedText);
        } catch (const Poco::Exception&) {
            continue;
        }
        // Names are compared after decoding, so "a" and "%61" count as the same name and the first
        // one stays.
        out.emplace(std::move(decodedName), std::move(decodedText));
    }
    return out;
}

// Ownership of the new handler passes to the caller. A known path asked with a method it does not
// serve gives null, just like an unknown path.
Poco::Net::HTTPRequestHandler* TitleAccountRoutes::handlerFor(ServerServices& services,
                                                              const Poco::Net::HTTPServerRequest& request,
                                                              const std::string& path) {
    const bool get = request.getMethod() == "GET";
    const auto with = [&services](Route route) { return new TitleAccountHandler(services, std::move(route)); };
    if (get && path == kUrlSetPath) {
        return with([](ServerServices& s, const std::string&, const Parameters&) { return urlSet(s); });
    }
    if (get && path == kGuestEnablePath) {
        return with([](ServerServices& s, const std::string&, const Parameters& p) { return guestEnable(s, p); });
    }
    if (get && path == kGuestPath) {
        return with([](ServerServices& s, const std::string&, const Parameters& p) { return guestLogin(s, p); });
    }
    // The outside login on the same endpoint is taken by AccountService before this is asked.
    if (get && path == AccountService::kLoginPath) {
        return with([](ServerServices& s, const std::string&, const Parameters& p) { return accountLogin(s, p); });
    }
    // The one route that also takes a POST; it has the Route signature itself, because it needs
    // the method to choose its answer.
    if ((get || request.getMethod() == "POST") && path == kHistoryPath) return with(history);
    return nullptr;
}

}  // namespace standin
