#pragma once

#include <Poco/Net/HTTPRequestHandlerFactory.h>

#include "standin/ServerServices.h"

namespace standin {

// The HTTP side: the server list, whose one entry is this server's own game port, the accounts, the packages and
// the sample's web pages. Every request is recorded for
// the tests; an unknown path gets 404 and a log line.
class HttpService : public Poco::Net::HTTPRequestHandlerFactory {
public:
    static constexpr const char* kServerListPath = "/46pelacc/server.do";

    explicit HttpService(ServerServices& services) : services_(services) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest& request) override;

private:
    ServerServices& services_;
};

}  // namespace standin
