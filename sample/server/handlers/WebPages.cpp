/*
 * Answers HTTP requests with a fixed set of hand-written pages. A request is recorded, its path is
 * cut out of the URI, and the path is looked up in the page list; a match yields a handler that
 * already holds the finished document. Whatever does not lead to a page ends in an empty 404.
 */
#include "handlers/WebPages.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/URI.h>

#include "core/Log.h"

namespace standin {

namespace {

class NotFound : public Poco::Net::HTTPRequestHandler {
public:
    void handleRequest(Poco::Net::HTTPServerRequest&, Poco::Net::HTTPServerResponse& response) override {
        response.setStatus(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
        response.setContentLength(0);
        response.send();
    }
};

// Owns its copy of the document, so the answer does not depend on the string it was built from.
class PageHandler : public Poco::Net::HTTPRequestHandler {
public:
    explicit PageHandler(std::string body) : body_(std::move(body)) {}
    void handleRequest(Poco::Net::HTTPServerRequest&, Poco::Net::HTTPServerResponse& response) override {
        response.setStatus(Poco::Net::HTTPResponse::HTTP_OK);
        response.setContentType("text/html; charset=utf-8");
        // Sets the content length from the size given and sends headers and body in one call.
        response.sendBuffer(body_.data(), body_.size());
    }

private:
    std::string body_;
};

// The page texts are written by hand and hold no markup characters, so they go into the document as they stand.
std::string element(const char* tag, const std::string& text) {
    return std::string("<") + tag + ">" + text + "</" + tag + ">";
}

}  // namespace

const std::vector<WebPages::Page>& WebPages::pages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<Page> all = {
        {"/news/welcome",
         "Welcome to Veltrane",
         {"Brightwater opens its gates to new heroes this year.",
          "Take your first missions from the townsfolk, train at the captain's field and hire a second hero at the "
          "pub. Every day the check-in calendar and the daily rewards hold something for you."}},
        {"/news/winter",
         "The winter festival",
         {"From the first of December to the end of January the towns light their winter fires.",
          "Log in every day for the festival's check-in gifts, and meet the Frost Dragon in Frostfell with your "
          "whole team once you reach level 21."}},
        {"/news/old",
         "The new year's fair",
         {"The new year's fair of January 2020 is over. Thank you to every hero who came."}},
        {"/guide/",
         "The adventurer's guide",
         {"Chapters: each town's chapters hold its fights. Clear a section to open the next, and clear it with "
          "three stars to sweep it later.",
          "Heroes: hire heroes at the pub, level them in fights and raise their grade with fragments.",
          "Gear: forge and wear better pieces at the equipment screen from level 10, and upgrade them from 11.",
          "Skills: learn and level your skills with skill books from level 2."}},
    };
    return all;
}

std::string WebPages::html(const Page& page) {
    std::string body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + element("title", page.title) +
                       "</head><body>" + element("h1", page.title);
    for (const std::string& paragraph : page.paragraphs) body += element("p", paragraph);
    return body + "</body></html>";
}

// Makes a new handler for each match, which the caller owns; the HTTP server deletes it after the
// request.
Poco::Net::HTTPRequestHandler* WebPages::handlerFor(const std::string& path) {
    for (const Page& page : pages()) {
        // The whole path must match, to the last slash: "/guide/" finds the guide, "/guide" finds
        // nothing.
        if (page.path == path) return new PageHandler(html(page));
    }
    return nullptr;
}

Poco::Net::HTTPRequestHandler* PageService::createRequestHandler(const Poco::Net::HTTPServerRequest& request) {
    // Recorded before the URI is parsed, so a request with a malformed address is in the record
    // too.
    services_.control.recordHttp(request.getMethod() + " " + request.getURI());
    std::string path;
    try {
        // Drops the query, so "/news/old?x=1" still finds "/news/old". A URI that does not parse
        // throws and gets the 404 below.
        path = Poco::URI(request.getURI()).getPath();
    } catch (const Poco::Exception&) {
        return new NotFound;
    }
    // Any method other than GET falls through to the 404, even for a path that has a page.
    if (request.getMethod() == "GET") {
        if (Poco::Net::HTTPRequestHandler* page = WebPages::handlerFor(path)) return page;
    }
    engine::log("[Server]no page at %s", path.c_str());
    return new NotFound;
}

}  // namespace standin
