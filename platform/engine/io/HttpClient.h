#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {

class HttpClient;
class HttpRequest;

// What came back for one request. `code` is the HTTP status when a reply arrived, kTransferFailed when none did
// (no connection, time-out, refused URL); `error` then says why.
struct HttpResponse {
    static constexpr long kTransferFailed = -1;

    Ref<HttpRequest> request;
    long code = kTransferFailed;
    std::vector<std::uint8_t> body;
    // Header lines of the final reply as received, without line ends ("Content-Type: text/plain").
    std::vector<std::string> headers;
    std::string error;

    bool succeeded() const { return code >= 200 && code < 300; }
    const std::string& tag() const;
};

// One asynchronous exchange. The client holds the request until its answer has been delivered, so the sender may drop
// its own holder at once.
class HttpRequest : public Object {
public:
    enum class Method { Get = 0, Post = 1 };
    using Callback = std::function<void(HttpClient&, const HttpResponse&)>;

    void setMethod(Method method) { method_ = method; }
    Method getMethod() const { return method_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setRequestData(std::span<const std::uint8_t> bytes) { body_.assign(bytes.begin(), bytes.end()); }
    void setRequestData(const std::string& text) { body_.assign(text.begin(), text.end()); }
    const std::vector<std::uint8_t>& getRequestData() const { return body_; }
    // Whole header lines ("Content-Type: application/octet-stream").
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // Seconds for the whole exchange; 0 takes the client's read time-out.
    void setTimeout(long seconds) { timeout_ = seconds; }
    long getTimeout() const { return timeout_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    Method method_ = Method::Get;
    std::string url_;
    std::vector<std::uint8_t> body_;
    std::vector<std::string> headers_;
    std::string tag_;
    long timeout_ = 0;
    Callback callback_;
};

// The shared asynchronous HTTP client. Transfers run side by side on one worker thread; each answer is handed to the
// main thread's queue (MainThread), so callbacks run there, in the scheduler's tick. Only http and https URLs are
// fetched, and a reply body larger than kMaxBodyBytes is cut off as a failed transfer.
class HttpClient {
public:
    static constexpr long kDefaultConnectTimeout = 30;
    static constexpr long kDefaultReadTimeout = 60;
    static constexpr std::size_t kMaxBodyBytes = 256u << 20;

    static HttpClient& instance();

    // Callable from any thread; the callback always runs on the main thread.
    void send(const Ref<HttpRequest>& request);
    void setTimeoutForConnect(long seconds);
    void setTimeoutForRead(long seconds);
    long getTimeoutForConnect() const;
    long getTimeoutForRead() const;
    // Requests not yet answered on the main thread.
    std::size_t inFlight() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Impl;
    HttpClient();
    ~HttpClient();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
