/*
 * Picks the handler for each HTTP request and builds the one answer made here, the server list. A
 * request is recorded first, then offered to the route groups in a fixed order, and the first
 * group that returns a handler gets it; what none of them takes ends as an empty 404. The list is
 * built anew for each request from the ports and the update notice in the shared services, so a
 * change there shows in the next fetch.
 */
#include "standin/HttpService.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/URI.h>

#include "core/Log.h"
#include "handlers/AccountService.h"
#include "handlers/PackageFiles.h"
#include "handlers/TitleAccountRoutes.h"
#include "handlers/WebPages.h"
#include "protocol/ServerProto.pb.h"

namespace standin {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

class BytesHandler : public Poco::Net::HTTPRequestHandler {
public:
    // The body is taken by value and kept, since handleRequest runs after the factory call that
    // built this handler has returned.
    BytesHandler(Poco::Net::HTTPResponse::HTTPStatus status, std::string body)
        : status_(status), body_(std::move(body)) {}
    void handleRequest(Poco::Net::HTTPServerRequest&, Poco::Net::HTTPServerResponse& response) override {
        response.setStatus(status_);
        response.setContentType("application/octet-stream");
        response.sendBuffer(body_.data(), body_.size());
    }

private:
    Poco::Net::HTTPResponse::HTTPStatus status_;
    std::string body_;
};

std::string serverList(ServerServices& services) {
    std::string base("http://");
    base.append(kLoopback).append(":").append(std::to_string(services.httpPort.load()));
    pb::PbServerList list;
    pb::PbServerInfo& server = *list.add_list();
    server.set_serverid(world::GameState::kServerId);
    server.set_ip(kLoopback);
    server.set_port(services.tcpPort.load());
    server.set_name("Sample");
    server.set_status(pb::SERVER_STATUS_GOOD);
    server.set_serveruri(base);
    server.set_artres(base + "/res/art");
    server.set_tableres(base + "/res/table");
    server.set_tag(pb::SERVER_TAG_PRIMARY);
    server.set_serverlisturl(base + HttpService::kServerListPath);
    server.set_accounthistoryurl(base + "/46pelacc/history.do");
    // One copy taken under the control's lock, so its three fields come from the same
    // setClientUpdate call.
    const ClientUpdate update = services.control.clientUpdate();
    list.set_enforceupdate(update.forced);
    if (!update.version.empty()) list.set_version(update.version);
    if (!update.url.empty()) list.set_updateurl(update.url);
    list.set_moregameflag(false);
    return protocol::serializePartial(list);
}

}  // namespace

Poco::Net::HTTPRequestHandler* HttpService::createRequestHandler(const Poco::Net::HTTPServerRequest& request) {
    // Recorded before the URI is parsed, so a request answered with 400 is in the tests' list too.
    services_.control.recordHttp(request.getMethod() + " " + request.getURI());
    std::string path;
    try {
        // Only the path is matched: /46pelacc/server.do?v=2 still finds the list, while the
        // recorded line keeps the query.
        path = Poco::URI(request.getURI()).getPath();
    } catch (const Poco::Exception&) {
        return new BytesHandler(Poco::Net::HTTPResponse::HTTP_BAD_REQUEST, {});
    }
    if (request.getMethod() == "GET" && path == kServerListPath) {
        return new BytesHandler(Poco::Net::HTTPResponse::HTTP_OK, serverList(services_));
    }
    if (Poco::Net::HTTPRequestHandler* handler = AccountService::handlerFor(services_, request, path)) return handler;
    // Packages and pages answer GET only; a POST to one of their paths falls through to the title
    // routes and, if those decline, to the 404.
    if (request.getMethod() == "GET") {
        if (Poco::Net::HTTPRequestHandler* handler = PackageFiles::handlerFor(services_, path)) return handler;
        if (Poco::Net::HTTPRequestHandler* handler = WebPages::handlerFor(path)) return handler;
    }
    if (Poco::Net::HTTPRequestHandler* handler = TitleAccountRoutes::handlerFor(services_, request, path)) {
        return handler;
    }
    engine::log("[Server]no HTTP service at %s", path.c_str());
    return new BytesHandler(Poco::Net::HTTPResponse::HTTP_NOT_FOUND, {});
}

}  // namespace standin
