#include "net/http/HttpConnector.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "core/Log.h"
#include "io/HttpClient.h"
#include "net/http/HttpListener.h"

namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct BlockBody {
    std::vector<std::uint8_t> bytes;
    std::size_t maxBytes;
    bool tooLarge = false;
};

size_t appendChunk(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<BlockBody*>(user);
    const size_t bytes = size * count;
    if (bytes > body->maxBytes - body->bytes.size()) {
        body->tooLarge = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), reinterpret_cast<std::uint8_t*>(data),
                       reinterpret_cast<std::uint8_t*>(data) + bytes);
    return bytes;
}

constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

}  // namespace

HttpConnector& HttpConnector::instance() {
    static HttpConnector connector;
    return connector;
}

void HttpConnector::clearListener(const HttpListener* owner) {
    if (listener_ == owner) listener_ = nullptr;
}

std::optional<HttpBlockReply> HttpConnector::sendBlock(const std::string& url) {
    return perform(url, nullptr, kUnbounded);
}

std::optional<HttpBlockReply> HttpConnector::sendBlock(const std::string& url, const std::string& body) {
    return perform(url, &body, kUnbounded);
}

std::optional<HttpBlockReply> HttpConnector::sendBlockUpTo(const std::string& url, std::size_t maxBytes) {
    return perform(url, nullptr, maxBytes);
}

std::optional<HttpBlockReply> HttpConnector::perform(const std::string& url, const std::string* body,
                                                     std::size_t maxBytes) {
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) return std::nullopt;
    BlockBody buffer{{}, maxBytes};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kBlockConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kBlockStallSeconds);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (buffer.tooLarge) return HttpBlockReply{static_cast<int>(status), {}, true};
    if (result != CURLE_OK) return std::nullopt;
    return HttpBlockReply{static_cast<int>(status), std::move(buffer.bytes)};
}

void HttpConnector::sendAsync(const std::string& url) { send(url, nullptr); }

void HttpConnector::sendAsync(const std::string& url, const std::string& body) {
    engine::logDebug("[Http]POST %s", url.c_str());
    send(url, &body);
}

void HttpConnector::send(const std::string& url, const std::string* body) {
    auto request = engine::make<engine::HttpRequest>();
    request->setMethod(body ? engine::HttpRequest::Method::Post : engine::HttpRequest::Method::Get);
    request->setUrl(url);
    if (body) request->setRequestData(*body);
    request->setResponseCallback([](engine::HttpClient& client, const engine::HttpResponse& response) {
        HttpConnector::instance().respHandler(client, response);
    });
    engine::HttpClient::instance().send(request);
}

void HttpConnector::respHandler(engine::HttpClient&, const engine::HttpResponse& response) {
    engine::logDebug("rtCode = %ld", response.code);
    if (!listener_) return;
    static const unsigned char kEmpty = 0;
    const unsigned char* data = response.body.empty() ? &kEmpty : response.body.data();
    listener_->onHttpData(static_cast<int>(response.code), data, static_cast<unsigned int>(response.body.size()));
}
