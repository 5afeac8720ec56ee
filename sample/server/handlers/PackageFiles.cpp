/*
 * Serves package files over HTTP, with faults that can be set for one file name.
 * PackageFiles::handlerFor turns a request path into a folder and a name and hands them to a new
 * PackageHandler, which does the rest in handleRequest. That method records the fetch, loads the
 * file, asks the control object for a fault, applies the byte range and sends. The order matters:
 * a missing file is recorded but never reaches the fault lookup.
 */
#include "handlers/PackageFiles.h"

#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Log.h"

namespace standin {

namespace {

// Accepts ASCII letters, digits, dot, underscore and hyphen, so a name can't hold a path separator
// and stays one component below its folder: "art.ver" passes, "a/b" and ".." do not.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

struct Range {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

// "bytes=N-" or "bytes=N-M"; anything else is no range.
std::optional<Range> parseRange(const std::string& header, std::uint64_t size) {
    std::uint64_t first = 0, last = 0;
    if (std::sscanf(header.c_str(), "bytes=%" SCNu64 "-%" SCNu64, &first, &last) == 2) return Range{first, last};
    // An open end runs to the last byte: "bytes=90-" of a 100-byte file gives 90 to 99. The zero
    // check keeps size - 1 from wrapping round for an empty file.
    if (std::sscanf(header.c_str(), "bytes=%" SCNu64 "-", &first) == 1) return Range{first, size == 0 ? 0 : size - 1};
    return std::nullopt;
}

class PackageHandler : public Poco::Net::HTTPRequestHandler {
public:
    // The services are held by reference and must outlive the handler; the path and name are its
    // own copies.
    PackageHandler(ServerServices& services, std::filesystem::path file, std::string name)
        : services_(services), file_(std::move(file)), name_(std::move(name)) {}

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
        const std::string rangeHeader = request.get("Range", "");
        services_.control.recordPackageFetch({request.getURI(), rangeHeader});
        std::ifstream in(file_, std::ios::binary);
        // An empty path, which handlerFor passes for a refused name, fails to open too, so both
        // cases end in the same 404.
        if (!in) return notFound(response);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<HttpFault> fault = services_.control.takeHttpFault(name_);
        if (fault && fault->kind == HttpFault::Kind::ErrorPage) return errorPage(response, fault->status);
        const bool ignoreRange = fault && fault->kind == HttpFault::Kind::IgnoreRange;
        const std::optional<Range> range = ignoreRange ? std::nullopt : parseRange(rangeHeader, bytes.size());
        std::string body = bytes;
        response.setContentType("application/octet-stream");
        if (range) {
            // For an empty file this holds for any range, so bytes.size() - 1 below is never
            // computed from zero.
            if (range->first >= bytes.size() || range->last < range->first) {
                response.setStatus(Poco::Net::HTTPResponse::HTTP_REQUESTED_RANGE_NOT_SATISFIABLE);
                response.set("Content-Range", "bytes */" + std::to_string(bytes.size()));
                response.setContentLength(0);
                response.send();
                return;
            }
            // An end past the file is cut back to its last byte: "bytes=90-200" of 100 bytes sends
            // 10 bytes, labelled "bytes 90-99/100".
            const std::uint64_t last = std::min<std::uint64_t>(range->last, bytes.size() - 1);
            body = bytes.substr(range->first, last - range->first + 1);
            response.setStatus(Poco::Net::HTTPResponse::HTTP_PARTIAL_CONTENT);
            response.set("Content-Range", "bytes " + std::to_string(range->first) + "-" + std::to_string(last) + "/" +
                                              std::to_string(bytes.size()));
        }
        // The cut counts from the start of the selected range, not of the file. An unsatisfiable
        // range has returned before this point.
        if (fault && fault->kind == HttpFault::Kind::CloseMidway) return cutShort(response, body, fault->cutAt);
        response.sendBuffer(body.data(), body.size());
    }

private:
    static void notFound(Poco::Net::HTTPServerResponse& response) {
        response.setStatus(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
        response.sendBuffer("", 0);
    }
    static void errorPage(Poco::Net::HTTPServerResponse& response, int status) {
        static const std::string kPage = "<html><body>Service unavailable</body></html>";
        response.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(status));
        response.setContentType("text/html");
        response.sendBuffer(kPage.data(), kPage.size());
    }
    // Announces the whole body and ends the connection after part of it.
    static void cutShort(Poco::Net::HTTPServerResponse& response, const std::string& body, std::size_t cutAt) {
        // Without keep-alive the connection closes after the short body, so the client sees the
        // transfer end early instead of waiting for the announced bytes.
        response.setKeepAlive(false);
        response.setContentLength64(static_cast<Poco::Int64>(body.size()));
        std::ostream& out = response.send();
        out.write(body.data(), static_cast<std::streamsize>(std::min(cutAt, body.size())));
        out.flush();
    }

    ServerServices& services_;
    std::filesystem::path file_;
    std::string name_;
};

}  // namespace

// The caller owns the handler returned.
Poco::Net::HTTPRequestHandler* PackageFiles::handlerFor(ServerServices& services, const std::string& path) {
    std::string folder;
    std::string name;
    if (path.rfind(kArtPath, 0) == 0) {
        folder = "art";
        name = path.substr(std::char_traits<char>::length(kArtPath));
    } else if (path.rfind(kTablePath, 0) == 0) {
        folder = "table";
        name = path.substr(std::char_traits<char>::length(kTablePath));
    } else {
        return nullptr;
    }
    // The handler is still created, with an empty name, so a bad name under a known prefix gets a
    // 404, while null is kept for other paths.
    if (services.packageRoot.empty() || !isPlainName(name)) {
        engine::log("[Server]no package %s", path.c_str());
        name.clear();
    }
    const std::filesystem::path file =
        name.empty() ? std::filesystem::path() : std::filesystem::path(services.packageRoot) / folder / name;
    return new PackageHandler(services, file, name);
}

}  // namespace standin
