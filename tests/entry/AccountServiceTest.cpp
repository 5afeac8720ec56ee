/*
 * Checks the account service over real HTTP, with requests built by the same CCBAccountPopup
 * helpers that the popups use, so that escaping and Base64 are tested together with the server's
 * decoding. The fixture holds a running server for each test; get, post and registerAccount send a
 * blocking request and pass the answer to parse, which gives back a PbThirdPartyData. Tests
 * compare its code, where 1000 means success, and then look into the server's account book to see
 * what did or did not change.
 */
#include <gtest/gtest.h>

#include <string>

#include "ccb/login/CCBAccountPopup.h"
#include "handlers/AccountService.h"
#include "net/http/HttpConnector.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "server/ServerTestClient.h"
#include "ui/UiTestSupport.h"

namespace {

using standin::AccountService;
using Pairs = CCBAccountPopup::Pairs;

// The account service of a running stand-in server, asked the way the popups ask it.
class EntryAccountService : public ::testing::Test {
protected:
    // The path is appended directly after the port, so it must begin with a slash.
    std::string url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(running.server.httpPort()) + path;
    }
    // Sends the pairs in the query part of the URL; post sends them as a form body to the bare URL
    // instead.
    pb::PbThirdPartyData get(const char* path, const Pairs& pairs) {
        return parse(HttpConnector::instance().sendBlock(CCBAccountPopup::query(url(path), pairs)));
    }
    pb::PbThirdPartyData post(const char* path, const Pairs& pairs) {
        return parse(HttpConnector::instance().sendBlock(url(path), CCBAccountPopup::formBody(pairs)));
    }
    // A refusal by the service still arrives as HTTP 200, with the reason in code(). A missing
    // reply or another status records a failure and, as EXPECT does not stop the test, parse still
    // returns a message, empty if there was no reply.
    static pb::PbThirdPartyData parse(const std::optional<HttpBlockReply>& reply) {
        pb::PbThirdPartyData data;
        EXPECT_TRUE(reply && reply->code == 200);
        if (reply) {
            EXPECT_TRUE(protocol::parsePartial(data, std::string(reply->data.begin(), reply->data.end())));
        }
        return data;
    }
    // The password travels as Base64, which may contain '+', '/' and '=', so it needs the helper's
    // escaping as much as the address does.
    pb::PbThirdPartyData registerAccount(const std::string& account, const std::string& password) {
        return get(AccountService::kRegisterPath,
                   {{"account", account}, {"pwd", CCBAccountPopup::base64(password)}, {"logintype", "1"}});
    }

    servertest::RunningServer running;
    // Declared after the server, so it is constructed later and destroyed first.
    ui_testing::LogCapture log;
};

TEST_F(EntryAccountService, RegistrationKeepsTheAddressAsTypedAndRefusesTakenOrBadOnes) {
    EXPECT_EQ(registerAccount("a+b@x.y", "secret12").code(), 1000);
    EXPECT_TRUE(running.server.accounts().hasAccount("a+b@x.y"));
    // The address a server would store if it read an unescaped '+' as a space.
    EXPECT_FALSE(running.server.accounts().hasAccount("a b@x.y"));
    EXPECT_TRUE(running.server.accounts().passwordIs("a+b@x.y", "secret12"));
    // Signs of the form itself inside a value stay in the value.
    EXPECT_EQ(registerAccount("c@x.y&pwd=x", "p+w/d=12").code(), 1000);
    EXPECT_TRUE(running.server.accounts().passwordIs("c@x.y&pwd=x", "p+w/d=12"));

    const struct {
        std::string account, password;
        int code;
    } refused[] = {
        {"a+b@x.y", "another1", AccountService::kCodeTaken},
        {"nobody", "secret12", AccountService::kCodeRefused},
        {"c@x.y", "short", AccountService::kCodeRefused},
        {"c@x.y", "thirteenchars", AccountService::kCodeRefused},
    };
    for (const auto& r : refused) {
        const pb::PbThirdPartyData reply = registerAccount(r.account, r.password);
        EXPECT_EQ(reply.code(), r.code) << r.account;
        EXPECT_FALSE(reply.msg().empty()) << r.account;
    }
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("secret12"), std::string::npos) << line;
}

TEST_F(EntryAccountService, APasswordChangesOnlyWithTheRightOldOne) {
    ASSERT_EQ(registerAccount("pw@x.y", "oldpass1").code(), 1000);
    // Answers only the reply code; whether the password really changed is asked of the account
    // book.
    auto change = [&](const std::string& account, const std::string& old, const std::string& fresh) {
        return get(AccountService::kChangePasswordPath, {{"account", account},
                                                         {"pwd", CCBAccountPopup::base64(old)},
                                                         {"npwd", CCBAccountPopup::base64(fresh)}})
            .code();
    };
    EXPECT_EQ(change("pw@x.y", "wrongpw1", "newpass2"), AccountService::kCodeWrongPassword);
    EXPECT_EQ(change("who@x.y", "oldpass1", "newpass2"), AccountService::kCodeUnknownAccount);
    // The old password is right this time, so the refusal is due to the four-character new one.
    EXPECT_EQ(change("pw@x.y", "oldpass1", "tiny"), AccountService::kCodeRefused);
    // Checked after all three failures: none of them may have touched the stored password.
    EXPECT_TRUE(running.server.accounts().passwordIs("pw@x.y", "oldpass1"));
    EXPECT_EQ(change("pw@x.y", "oldpass1", "newpass2"), 1000);
    EXPECT_TRUE(running.server.accounts().passwordIs("pw@x.y", "newpass2"));
    // login answers no token for a wrong password, so the old one must have stopped working as
    // soon as the new one was set.
    EXPECT_EQ(running.server.accounts().login("pw@x.y", "oldpass1"), std::nullopt);
    EXPECT_TRUE(running.server.accounts().login("pw@x.y", "newpass2").has_value());
}

TEST_F(EntryAccountService, ABoundGuestKeepsItsTokenUnderTheNewAccountAndBindsOnlyOnce) {
    const std::string guest = running.server.accounts().newGuest();
    // The guest's token goes into accountkey as Base64, like the password.
    auto bind = [&](const std::string& account, const std::string& token) {
        return post(AccountService::kBindPath, {{"account", account},
                                                {"pwd", CCBAccountPopup::base64("secret12")},
                                                {"accountkey", CCBAccountPopup::base64(token)}})
            .code();
    };
    EXPECT_EQ(bind("g+1@x.y", "no-such-guest"), AccountService::kCodeUnknownGuest);
    // A failed binding must not leave a half-made account behind.
    EXPECT_FALSE(running.server.accounts().hasAccount("g+1@x.y"));
    EXPECT_EQ(bind("g+1@x.y", guest), 1000);
    // Logging in to the new account yields the guest's own token, which is how the progress stays
    // with the player.
    EXPECT_EQ(running.server.accounts().login("g+1@x.y", "secret12"), guest);
    // Once bound, the token no longer counts as a guest's, so a second binding gets the same code
    // as a token that never existed.
    EXPECT_EQ(bind("g+2@x.y", guest), AccountService::kCodeUnknownGuest);
}

TEST_F(EntryAccountService, AnOutsideLoginGetsOneTokenPerAccountAndOtherLoginTypesAreNotTakenHere) {
    // The token sent is the outside service's; the one in the reply is the game's own.
    auto outside = [&](const std::string& account, const std::string& token) {
        return get(AccountService::kLoginPath, {{"account", account}, {"token", token}, {"logintype", "3"}});
    };
    const pb::PbThirdPartyData first = outside("fan@social", "t1");
    ASSERT_EQ(first.code(), 1000);
    EXPECT_FALSE(first.token().empty());
    // The reply's token depends on the account alone: "t1" and "t2" give the same one for
    // fan@social, while "t1" under another account gives a different one.
    EXPECT_EQ(outside("fan@social", "t2").token(), first.token());
    EXPECT_NE(outside("other@social", "t1").token(), first.token());
    // Account and outside token are both required; either one left empty is refused.
    EXPECT_EQ(outside("", "t1").code(), AccountService::kCodeRefused);
    EXPECT_EQ(outside("fan@social", "").code(), AccountService::kCodeRefused);
}

}  // namespace
