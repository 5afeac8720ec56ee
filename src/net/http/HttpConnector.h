#pragma once

#include <optional>
#include <string>

#include "app/util/HttpBlockReply.h"
#include "core/Object.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class HttpListener;

// The one client of the game's short HTTP exchanges (server list, version lists, account service). Asynchronous
// replies go to whichever listener is set when they arrive, so a listener sets itself just before it sends, and on
// its way out clears the pointer only if it still holds it (another object may have taken it meanwhile).
class HttpConnector : public engine::Object {
public:
    static constexpr long kBlockConnectTimeoutSeconds = 30;
    // A blocking transfer slower than one byte a second for this long is given up.
    static constexpr long kBlockStallSeconds = 60;

    static HttpConnector& instance();

    void setListener(HttpListener* listener) { listener_ = listener; }
    HttpListener* getListener() const { return listener_; }
    // Clears the listener when it is `owner`; a listener that has been replaced is left alone.
    void clearListener(const HttpListener* owner);

    // Blocking GET, or POST of the body up to its first NUL byte. Nothing when the transfer itself failed.
    std::optional<HttpBlockReply> sendBlock(const std::string& url);
    std::optional<HttpBlockReply> sendBlock(const std::string& url, const std::string& body);
    // Blocking GET whose body may hold at most maxBytes; a longer one is cut off and answered as tooLarge.
    std::optional<HttpBlockReply> sendBlockUpTo(const std::string& url, std::size_t maxBytes);
    // Asynchronous GET or POST through the engine client; the reply reaches the listener set at that moment. The
    // body of a POST is never logged: it carries account tokens.
    void sendAsync(const std::string& url);
    void sendAsync(const std::string& url, const std::string& body);
    // Delivers one asynchronous reply (called on the main thread).
    void respHandler(engine::HttpClient& client, const engine::HttpResponse& response);

private:
    HttpConnector() = default;
    std::optional<HttpBlockReply> perform(const std::string& url, const std::string* body, std::size_t maxBytes);
    void send(const std::string& url, const std::string* body);

    HttpListener* listener_ = nullptr;
};
