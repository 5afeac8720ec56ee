#pragma once

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPServerRequest.h>

#include <string>

#include "standin/ServerServices.h"

namespace standin {

// The e-mail account part of the account service: registration, binding a guest to an e-mail account, password
// change, and the login of an outside (social network) account on the shared login endpoint. Each answers a
// PbThirdPartyData with code 1000 and, for a login, the account's token. Passwords arrive Base64-encoded in
// percent-encoded forms. No password or token is logged.
class AccountService {
public:
    static constexpr const char* kRegisterPath = "/46pelacc/tovara/register.do";
    static constexpr const char* kBindPath = "/46pelacc/tovara/bind.do";
    static constexpr const char* kChangePasswordPath = "/46pelacc/tovara/chpwd.do";
    static constexpr const char* kLoginPath = "/kr5acc/tovara/login.do";
    static constexpr const char* kOutsideLoginType = "3";

    enum RefusalCode : int {
        kCodeTaken = 2011,
        kCodeWrongPassword = 2012,
        kCodeUnknownAccount = 2014,
        kCodeRefused = 2015,
        kCodeUnknownGuest = 2016,
    };

    // A handler for the request, or null when it is not one of these.
    static Poco::Net::HTTPRequestHandler* handlerFor(ServerServices& services,
                                                     const Poco::Net::HTTPServerRequest& request,
                                                     const std::string& path);
};

}  // namespace standin
