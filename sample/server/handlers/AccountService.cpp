#include "handlers/AccountService.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/URI.h>

#include <sstream>

#include "core/Log.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ThirdpartyAccProto.pb.h"

namespace standin {

namespace {

enum class Operation { Register, Bind, ChangePassword, OutsideLogin };
using Outcome = world::AccountBook::Outcome;

std::string fromBase64(const std::string& text) {
    std::istringstream in(text);
    Poco::Base64Decoder decoder(in);
    std::string out;
    try {
        out.assign(std::istreambuf_iterator<char>(decoder), std::istreambuf_iterator<char>());
    } catch (const Poco::Exception&) {
        return {};
    }
    return out;
}

pb::PbThirdPartyData answer(Outcome outcome, const char* done) {
    pb::PbThirdPartyData reply;
    switch (outcome) {
        case Outcome::Done:
            reply.set_code(pb::THIRD_PARTY_CODE_SUCCESS);
            reply.set_msg(done);
            break;
        case Outcome::Taken:
            reply.set_code(AccountService::kCodeTaken);
            reply.set_msg("That e-mail is taken");
            break;
        case Outcome::WrongPassword:
            reply.set_code(AccountService::kCodeWrongPassword);
            reply.set_msg("The password is wrong");
            break;
        case Outcome::UnknownAccount:
            reply.set_code(AccountService::kCodeUnknownAccount);
            reply.set_msg("There is no such account");
            break;
        case Outcome::UnknownGuest:
            reply.set_code(AccountService::kCodeUnknownGuest);
            reply.set_msg("This guest cannot be bound");
            break;
        case Outcome::Refused:
            reply.set_code(AccountService::kCodeRefused);
            reply.set_msg("Use a valid e-mail address and a password of 6 to 12 characters");
            break;
    }
    return reply;
}

pb::PbThirdPartyData run(world::AccountBook& book, Operation operation, const Poco::Net::HTMLForm& form) {
    const std::string account = form.get("account", "");
    switch (operation) {
        case Operation::Register:
            engine::log("[Server]account registration");
            return answer(book.registerAccount(account, fromBase64(form.get("pwd", ""))), "registered");
        case Operation::Bind:
            engine::log("[Server]guest binding");
            return answer(
                book.bindGuest(account, fromBase64(form.get("pwd", "")), fromBase64(form.get("accountkey", ""))),
                "bound");
        case Operation::ChangePassword:
            engine::log("[Server]password change");
            return answer(
                book.changePassword(account, fromBase64(form.get("pwd", "")), fromBase64(form.get("npwd", ""))),
                "changed");
        case Operation::OutsideLogin:
            break;
    }
    engine::log("[Server]outside account login");
    if (account.empty() || form.get("token", "").empty()) return answer(Outcome::Refused, "");
    pb::PbThirdPartyData reply = answer(Outcome::Done, "logged in");
    reply.set_token(book.outsideLogin(account));
    return reply;
}

class AccountHandler : public Poco::Net::HTTPRequestHandler {
public:
    AccountHandler(ServerServices& services, Operation operation) : services_(services), operation_(operation) {}

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
        std::string body;
        try {
            Poco::Net::HTMLForm form(request, request.stream());
            body = protocol::serializePartial(run(services_.accounts, operation_, form));
            response.setStatus(Poco::Net::HTTPResponse::HTTP_OK);
        } catch (const Poco::Exception& error) {
            engine::log("[Server]unreadable account form: %s", error.displayText().c_str());
            response.setStatus(Poco::Net::HTTPResponse::HTTP_BAD_REQUEST);
        }
        response.setContentType("application/octet-stream");
        response.sendBuffer(body.data(), body.size());
    }

private:
    ServerServices& services_;
    Operation operation_;
};

bool isOutsideLogin(const Poco::Net::HTTPServerRequest& request) {
    try {
        for (const auto& [key, value] : Poco::URI(request.getURI()).getQueryParameters()) {
            if (key == "logintype") return value == AccountService::kOutsideLoginType;
        }
    } catch (const Poco::Exception&) {
    }
    return false;
}

}  // namespace

Poco::Net::HTTPRequestHandler* AccountService::handlerFor(ServerServices& services,
                                                          const Poco::Net::HTTPServerRequest& request,
                                                          const std::string& path) {
    const bool get = request.getMethod() == "GET";
    if (get && path == kRegisterPath) return new AccountHandler(services, Operation::Register);
    if (request.getMethod() == "POST" && path == kBindPath) return new AccountHandler(services, Operation::Bind);
    if (get && path == kChangePasswordPath) return new AccountHandler(services, Operation::ChangePassword);
    if (get && path == kLoginPath && isOutsideLogin(request)) {
        return new AccountHandler(services, Operation::OutsideLogin);
    }
    return nullptr;
}

}  // namespace standin
