#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <gtest/gtest.h>

#include <sstream>

#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

struct HttpReply {
    int status = 0;
    std::string body;
};

HttpReply get(int port, const std::string& uri) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(port));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, uri, Poco::Net::HTTPMessage::HTTP_1_1);
    session.sendRequest(request);
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    std::ostringstream body;
    Poco::StreamCopier::copyStream(in, body);
    return {static_cast<int>(response.getStatus()), body.str()};
}

TEST(ServerHttp, ServerListPointsAtTheOwnGamePort) {
    servertest::RunningServer running;
    const int http = running.server.httpPort();
    const HttpReply reply = get(http, "/46pelacc/server.do?version=1.0.0&clienttype=2&debug=false");
    ASSERT_EQ(reply.status, 200);
    pb::PbServerList list;
    ASSERT_EQ(protocol::parseChecked(list, reply.body), protocol::ParseStatus::Ok);
    EXPECT_FALSE(list.enforceupdate());
    ASSERT_EQ(list.list_size(), 1);
    const pb::PbServerInfo& server = list.list(0);
    EXPECT_EQ(server.ip(), "127.0.0.1");
    EXPECT_EQ(server.port(), running.server.tcpPort());
    EXPECT_EQ(server.status(), 2);  // good: neither test nor maintenance, so the client may choose it
    EXPECT_EQ(server.tag(), 2);     // primary: the client's first default choice
    const std::string base = "http://127.0.0.1:" + std::to_string(http);
    EXPECT_EQ(server.serverlisturl(), base + "/46pelacc/server.do");
    EXPECT_EQ(server.artres().rfind(base, 0), 0u);
    EXPECT_EQ(running.server.control().httpRequests(),
              std::vector<std::string>{"GET /46pelacc/server.do?version=1.0.0&clienttype=2&debug=false"});
}

TEST(ServerHttp, UnknownPathIsNotFound) {
    servertest::RunningServer running;
    EXPECT_EQ(get(running.server.httpPort(), "/46pelacc/other.do").status, 404);
    EXPECT_EQ(get(running.server.httpPort(), "/").status, 404);
}

}  // namespace
