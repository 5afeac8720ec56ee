#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "handlers/WebPages.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "server/ServerTestClient.h"
#include "support/paths/SamplePaths.h"

namespace {

struct HttpReply {
    int status = 0;
    std::string body;
};

// A failed connection throws out of Poco rather than coming back as status 0; an error status such
// as 404 is an ordinary reply with its body.
HttpReply get(int port, const std::string& uri) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(port));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, uri, Poco::Net::HTTPMessage::HTTP_1_1);
    session.sendRequest(request);
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    std::ostringstream body;
    // The stream belongs to the session, so the body is copied out before the session goes out of
    // scope.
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
    // rfind from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(server.artres().rfind(base, 0), 0u);
    // The whole record is compared: one request, with its method and query string kept.
    EXPECT_EQ(running.server.control().httpRequests(),
              std::vector<std::string>{"GET /46pelacc/server.do?version=1.0.0&clienttype=2&debug=false"});
}

TEST(ServerHttp, UnknownPathIsNotFound) {
    servertest::RunningServer running;
    EXPECT_EQ(get(running.server.httpPort(), "/46pelacc/other.do").status, 404);
    EXPECT_EQ(get(running.server.httpPort(), "/").status, 404);
}

// Every web address of the content tables (the notices' and the tips board's) is a page of the sample's page port
// that the stand-in serves, with its title, on the page listener and on its HTTP port alike.
TEST(ServerHttp, ServesEveryPageTheContentNames) {
    const std::string prefix = "http://127.0.0.1:" + std::to_string(standin::WebPages::kPagePort);
    std::vector<std::string> paths;
    for (const char* table : {"postMessage.csv", "tips.csv"}) {
        std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/tables/" + table);
        ASSERT_TRUE(in) << table;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream cells(line);
            // Cells are split at tabs, despite the .csv names.
            for (std::string cell; std::getline(cells, cell, '\t');) {
                if (cell.find("://") == std::string::npos) continue;
                EXPECT_EQ(cell.rfind(prefix + "/", 0), 0u) << table << ": " << cell;
                // Cutting off scheme, host and port leaves a path with its leading slash, which
                // can be asked of a listener on another port.
                paths.push_back(cell.substr(prefix.size()));
            }
        }
    }
    EXPECT_EQ(paths.size(), 4u);
    servertest::RunningServer running;
    standin::StandinServer pages;
    standin::ServerOptions options;
    options.protocolKey = "0123456789abcdef";
    // Port 0 lets the system pick a free port; pagePort() tells the real one after the start.
    options.pagePort = 0;
    ASSERT_TRUE(pages.start(options)) << pages.error();
    ASSERT_GT(pages.pagePort(), 0);
    for (const std::string& path : paths) {
        for (const int port : {pages.pagePort(), running.server.httpPort()}) {
            const HttpReply reply = get(port, path);
            EXPECT_EQ(reply.status, 200) << path;
            EXPECT_NE(reply.body.find("<title>"), std::string::npos) << path;
            EXPECT_NE(reply.body.find("<p>"), std::string::npos) << path;
        }
    }
    EXPECT_NE(get(pages.pagePort(), "/news/winter").body.find("The winter festival"), std::string::npos);
    // The page listener serves pages only.
    EXPECT_EQ(get(pages.pagePort(), "/46pelacc/server.do").status, 404);
    EXPECT_EQ(get(pages.pagePort(), "/news/nothing").status, 404);
    // Four table pages, /news/winter and the two refused paths make 4 + 3 = 7, so refusals are
    // recorded too. Requests to the other server don't count here, as it keeps its own record.
    EXPECT_EQ(pages.control().httpRequests().size(), paths.size() + 3) << "each page request is recorded";
}

}  // namespace
