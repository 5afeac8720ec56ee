#pragma once

#include <Poco/Net/HTTPRequestHandler.h>

#include <string>

#include "standin/ServerServices.h"

namespace standin {

// The resource service: the version lists ("art.ver", "table.ver") and packages under "/res/art/" and
// "/res/table/", read from the package root. Byte ranges are honoured (206, or 416 past the end); a name that is
// not a plain file name gets 404. Tests can make the next answer for one name an error page, a whole-file answer
// that ignores the range, or a transfer cut after some bytes.
class PackageFiles {
public:
    static constexpr const char* kArtPath = "/res/art/";
    static constexpr const char* kTablePath = "/res/table/";

    // A handler for the path, or null when the path is not under the resource service.
    static Poco::Net::HTTPRequestHandler* handlerFor(ServerServices& services, const std::string& path);
};

}  // namespace standin
