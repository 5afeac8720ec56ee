#pragma once

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>

#include <string>
#include <vector>

#include "standin/ServerServices.h"

namespace standin {

// The sample world's web pages: the notices and the adventurer's guide that the content tables link to
// (postMessage.csv, tips.csv), served as small HTML pages. The HTTP service answers them, and so does the page
// listener on the fixed port those addresses name.
class WebPages {
public:
    // The port of the sample's page addresses (http://127.0.0.1:14163/...); scripts/run-game listens on it.
    static constexpr int kPagePort = 14163;

    struct Page {
        std::string path;
        std::string title;
        std::vector<std::string> paragraphs;
    };
    static const std::vector<Page>& pages();
    // The page's whole HTML document.
    static std::string html(const Page& page);
    // A handler for the path, or null when no page has it.
    static Poco::Net::HTTPRequestHandler* handlerFor(const std::string& path);
};

// The page listener: the pages and nothing else; every other path gets 404. Requests are recorded as the HTTP
// service's are.
class PageService : public Poco::Net::HTTPRequestHandlerFactory {
public:
    explicit PageService(ServerServices& services) : services_(services) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest& request) override;

private:
    ServerServices& services_;
};

}  // namespace standin
