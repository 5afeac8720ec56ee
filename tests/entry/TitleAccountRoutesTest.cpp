#include <gtest/gtest.h>

#include <string>

#include "app/util/StringUtil.h"
#include "handlers/TitleAccountRoutes.h"
#include "net/http/HttpConnector.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::RunningServer;
using servertest::ServerTestClient;
using standin::TitleAccountRoutes;

// The title screen's account requests of a running stand-in server, and the game login they lead to.
class EntryStandinTitleRoutes : public ::testing::Test {
protected:
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(running.server.httpPort()) + pathAndQuery;
    }
    template <class Message>
    Message get(const std::string& pathAndQuery) {
        return parse<Message>(HttpConnector::instance().sendBlock(url(pathAndQuery)));
    }
    std::optional<HttpBlockReply> history(const std::string& body) {
        return HttpConnector::instance().sendBlock(url(TitleAccountRoutes::kHistoryPath), body);
    }
    template <class Message>
    static Message parse(const std::optional<HttpBlockReply>& reply) {
        // EXPECT is used because ASSERT only compiles in functions that return void. With no reply
        // the test is already marked as failed, and the empty message is returned so that the
        // caller's own checks still run.
        Message message;
        EXPECT_TRUE(reply && reply->code == 200);
        if (reply) {
            EXPECT_TRUE(protocol::parsePartial(message, std::string(reply->data.begin(), reply->data.end())));
        }
        return message;
    }
    // The game's login command with an outside-account token of the kind.
    std::string loginWith(int kind, const std::string& token) {
        // Only the kind and the token vary between calls; the other fields are fixed, so a
        // different answer comes from the token or its kind.
        pb::User user;
        user.set_ver("1");
        user.set_ua("ua");
        user.set_clienttype(static_cast<pb::ClientType>(2));
        user.set_thirdparty(kind);
        user.set_thirdpartydata(token);
        user.set_macaddress("m1");
        user.set_network(1);
        user.set_deviceid("unknown udid");
        user.set_debug(false);
        return protocol::serializePartial(user);
    }

    // A value as the title sends it: Base64, then percent-encoded.
    static std::string encoded64(const std::string& value) {
        // Base64 can produce "+", "/" and "=", so the percent-encoding has to come second. The
        // length is passed explicitly, so the value may hold zero bytes.
        return StringUtil::UrlEncode(StringUtil::base64_encode(reinterpret_cast<const unsigned char*>(value.data()),
                                                               static_cast<unsigned>(value.size())));
    }

    // The test framework builds a new fixture for each test, so accounts and played servers of one
    // test are not seen by the next.
    RunningServer running;
};

TEST_F(EntryStandinTitleRoutes, TheUrlSetNamesThisServerForEveryAccountRequest) {
    const auto urls = get<pb::PbTovaraUrl>(TitleAccountRoutes::kUrlSetPath);
    // An empty path leaves just the scheme, host and port, which the expected addresses share. The
    // port is read from the running server, so it cannot be written into the test as a constant.
    const std::string base = url("");
    EXPECT_EQ(urls.loginurl(), base + "/kr5acc/tovara/login.do");
    EXPECT_EQ(urls.registerurl(), base + "/46pelacc/tovara/register.do");
    EXPECT_EQ(urls.chpwdurl(), base + "/46pelacc/tovara/chpwd.do");
    EXPECT_EQ(urls.anonymousurl(), base + "/kr5acc/tovara/anonymous.do");
    EXPECT_EQ(urls.anonymousbindurl(), base + "/46pelacc/tovara/bind.do");
    EXPECT_EQ(urls.anonymousenableurl(), base + "/kr5acc/tovara/anonymousEnable.do");
}

TEST_F(EntryStandinTitleRoutes, ADeviceKeepsItsGuestAndAGuestLogsInOnlyWithAKeyTheServiceGave) {
    const auto first = get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymousEnable.do?macaddress=02%3A00");
    const auto again = get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymousEnable.do?macaddress=02%3A00");
    const auto other = get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymousEnable.do?macaddress=02%3A01");
    EXPECT_EQ(first.code(), 1000);
    EXPECT_TRUE(first.cananonymous());
    EXPECT_FALSE(first.token().empty());
    EXPECT_EQ(again.token(), first.token());
    EXPECT_NE(other.token(), first.token());
    // Without a macaddress there is no device to tie a guest to, and the reply carries an error
    // code inside a normal 200 response.
    EXPECT_EQ(get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymousEnable.do").code(), 2015);

    const auto known = get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymous.do?accountkey=" + encoded64(first.token()));
    EXPECT_EQ(known.code(), 1000);
    EXPECT_EQ(known.token(), first.token());
    EXPECT_EQ(get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymous.do?accountkey=Zm9v").code(), 2016);
    // Leaving the key out is not an error, unlike sending an unknown one: the service answers with
    // a new guest.
    const auto fresh = get<pb::PbThirdPartyData>("/kr5acc/tovara/anonymous.do");
    EXPECT_EQ(fresh.code(), 1000);
    EXPECT_NE(fresh.token(), first.token());
}

TEST_F(EntryStandinTitleRoutes, AnEmailLoginReadsItsValuesDecodedAndCatchesAClientThatDoesNotEncode) {
    // The account is registered directly in the account book, so this test does not depend on the
    // register route. Both the name and the password hold a "+", the character that form decoding
    // turns into a space.
    ASSERT_EQ(running.server.accounts().registerAccount("a+b@x.y", "pass+word1"),
              standin::world::AccountBook::Outcome::Done);
    const std::string login = "/kr5acc/tovara/login.do?account=";
    const auto accepted =
        get<pb::PbThirdPartyData>(login + "a%2Bb%40x.y&pwd=" + encoded64("pass+word1") + "&logintype=1");
    EXPECT_EQ(accepted.code(), 1000);
    // The direct login must give the same token as the HTTP one, so logging in again may not issue
    // a new token.
    EXPECT_EQ(accepted.token(), running.server.accounts().login("a+b@x.y", "pass+word1"));
    const struct {
        std::string query;
        int code;
    } refused[] = {
        {"a+b@x.y&pwd=" + encoded64("pass+word1") + "&logintype=1", 2014},  // "+" read as a space
        {"a%2Bb%40x.y&pwd=" + encoded64("pass+word2") + "&logintype=1", 2012},
        {"a%2Bb%40x.y&logintype=1", 2015},
        {"&pwd=" + encoded64("pass+word1") + "&logintype=1", 2014},
    };
    // An absent pwd answers 2015, while an account that is present but empty answers 2014, the
    // same as one that matches no registered name.
    for (const auto& c : refused) EXPECT_EQ(get<pb::PbThirdPartyData>(login + c.query).code(), c.code) << c.query;
}

TEST_F(EntryStandinTitleRoutes, TheGameLoginTakesOnlyTokensTheServiceGaveAndThePlayedListFollowsIt) {
    const std::string token = running.server.accounts().newGuest();
    const std::string form = "thirdparty=4&token=" + encoded64(token);
    // A guest known to the service but not yet logged in to the game gets a 200 reply with an
    // empty list, not a refusal.
    EXPECT_EQ(parse<pb::PbHistoryServer>(history(form)).serverid_size(), 0);
    EXPECT_EQ(history("thirdparty=4&token=" + encoded64("made-up"))->code, 403);
    EXPECT_EQ(history("thirdparty=4")->code, 403);
    // A request with no form at all also gets a 200 reply with an empty list; the 403 answers
    // above are for forms with a made-up or absent token.
    EXPECT_EQ(get<pb::PbHistoryServer>(TitleAccountRoutes::kHistoryPath).serverid_size(), 0);

    ServerTestClient client(running.server.tcpPort());
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 1, loginWith(4, "made-up"))->code(), standin::kCodeBadRequest);
    // The same connection is used after the refused login, so a refusal must leave it open for
    // another try.
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 2, loginWith(4, token))->code(), 1000);
    const auto played = parse<pb::PbHistoryServer>(history(form));
    ASSERT_EQ(played.serverid_size(), 1);
    EXPECT_EQ(played.serverid(0), 1);

    // A channel session is the channel's to vouch for: taken as it comes, and listed by its own key.
    const std::string channel = "thirdparty=3&token=" + encoded64("uc-9");
    // An unseen token of kind 3 gets an empty list, where an unseen one of kind 4 got 403.
    EXPECT_EQ(parse<pb::PbHistoryServer>(history(channel)).serverid_size(), 0);
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 3, loginWith(3, "uc-9"))->code(), 1000);
    EXPECT_EQ(parse<pb::PbHistoryServer>(history(channel)).serverid_size(), 1);
}

}  // namespace
