/*
 * Runs HTTP exchanges on one worker thread through a libcurl multi handle. Sending queues a
 * request and wakes the worker, which starts it, drives all running transfers and posts each
 * finished one to the main thread as a response. The mutex guards only the queue and the stop
 * flag; the multi handle's transfers and the map of them belong to the worker until it is joined.
 * A request counts as in flight from sending until just before its callback.
 */
#include "io/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "core/MainThread.h"

namespace engine {

const std::string& HttpResponse::tag() const {
    static const std::string none;
    return request ? request->getTag() : none;
}

namespace {

// One transfer in progress on the worker thread.
struct Transfer {
    Ref<HttpRequest> request;
    HttpResponse response;
    // libcurl keeps pointers to this list and to the error buffer without copying them, so a
    // Transfer must outlive its easy handle.
    curl_slist* headers = nullptr;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl_slist_free_all(headers); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Returning less than n makes libcurl abort the transfer with a write error; the flag lets
    // finish report the real cause. A body of exactly kMaxBodyBytes still passes.
    if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->response.body.insert(t->response.body.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // libcurl does not end the header data with a null, so the length is needed.
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A new status line starts the headers of a further reply (after a 100 Continue): keep only the last one's.
    if (line.rfind("HTTP/", 0) == 0) {
        t->response.headers.clear();
    } else if (!line.empty()) {
        t->response.headers.push_back(std::move(line));
    }
    return n;
}

}  // namespace

struct HttpClient::Impl {
    mutable std::mutex mutex;
    std::deque<Ref<HttpRequest>> queue;
    // Both time-outs are read when a transfer starts, so a change leaves running ones as they are.
    std::atomic<long> connectTimeout{kDefaultConnectTimeout};
    std::atomic<long> readTimeout{kDefaultReadTimeout};
    std::atomic<std::size_t> inFlight{0};
    bool stopping = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread worker;
    HttpClient* owner = nullptr;

    void run();
    void start(Ref<HttpRequest> request);
    void finish(CURL* easy, CURLcode result);
    void deliver(std::unique_ptr<Transfer> transfer);
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // The main-thread queue must outlive this client, so it is built first.
    MainThread::pending();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->owner = this;
    impl_->multi = curl_multi_init();
    // Started last, because the loop uses the multi handle at once.
    impl_->worker = std::thread([this] { impl_->run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Ends a poll that could otherwise delay the stop by up to a second.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    // With the worker joined, this thread may touch the transfers. Those still running are dropped
    // without a callback. Easy handles go first, since they point into the Transfer objects
    // cleared afterwards.
    for (auto& [easy, transfer] : impl_->running) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    impl_->running.clear();
    curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

void HttpClient::send(const Ref<HttpRequest>& request) {
    if (!request) return;
    // Counted before queueing; otherwise the answer could lower the counter before it was raised.
    ++impl_->inFlight;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back(request);
    }
    // May be called from any thread. A wake-up sent while the worker is not polling makes its next
    // poll return at once, so it is not lost.
    curl_multi_wakeup(impl_->multi);
}

void HttpClient::setTimeoutForConnect(long seconds) { impl_->connectTimeout = seconds; }
void HttpClient::setTimeoutForRead(long seconds) { impl_->readTimeout = seconds; }
long HttpClient::getTimeoutForConnect() const { return impl_->connectTimeout; }
long HttpClient::getTimeoutForRead() const { return impl_->readTimeout; }
std::size_t HttpClient::inFlight() const { return impl_->inFlight; }

void HttpClient::Impl::run() {
    for (;;) {
        std::deque<Ref<HttpRequest>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            // Taking the whole queue at once keeps the lock short; transfers are set up outside
            // it.
            fresh.swap(queue);
        }
        for (auto& r : fresh) start(std::move(r));
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            // Both values are read before the call, since the message is no longer valid once
            // finish removes the handle.
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
        // Sleeps until there is network activity, a libcurl timer is due, a wake-up arrives or a
        // second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpClient::Impl::start(Ref<HttpRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->response.request = request;
    CURL* easy = curl_easy_init();
    if (!easy) {
        // The code still has its default, kTransferFailed, so deliver logs this as a failure.
        transfer->response.error = "cannot create a transfer";
        deliver(std::move(transfer));
        return;
    }
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeout.load());
    // Limits the whole exchange, not a single read. Redirects are not turned on, so a 301 reaches
    // the callback as code 301.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, request->getTimeout() > 0 ? request->getTimeout() : readTimeout.load());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    if (request->getMethod() == HttpRequest::Method::Post) {
        const auto& body = request->getRequestData();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl does not copy the body, so the request held by the Transfer must keep it
        // unchanged until the end. A null pointer would make libcurl ask a read callback for data,
        // hence "" for an empty body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    }
    for (const auto& h : request->getHeaders()) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    running.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
}

void HttpClient::Impl::finish(CURL* easy, CURLcode result) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    auto transfer = std::move(it->second);
    running.erase(it);
    auto& response = transfer->response;
    // Any complete reply counts as OK here, so a 404 arrives with code 404 and no error text.
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        response.code = code;
    } else {
        response.code = HttpResponse::kTransferFailed;
        // The size limit comes first because libcurl knows it only as a write error; then its
        // detailed message, then the general text for the code.
        response.error = transfer->tooLarge   ? "reply body too large"
                         : transfer->error[0] ? transfer->error
                                              : curl_easy_strerror(result);
        response.body.clear();
    }
    // The handle must leave the multi handle before its cleanup, and both come before deliver
    // destroys the Transfer it points into.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    deliver(std::move(transfer));
}

void HttpClient::Impl::deliver(std::unique_ptr<Transfer> transfer) {
    if (transfer->response.code == HttpResponse::kTransferFailed) {
        // The query may carry tokens, so only the address before it is logged.
        const auto& url = transfer->request->getUrl();
        logError("HttpClient: %s failed: %s", url.substr(0, url.find('?')).c_str(), transfer->response.error.c_str());
    }
    auto response = std::make_shared<HttpResponse>(std::move(transfer->response));
    // The shared pointer lets the lambda be copied without copying the body, and the response
    // keeps the request and its callback alive. The count drops first, so the callback of a lone
    // request sees inFlight() as 0.
    MainThread::post([this, response] {
        --inFlight;
        const auto& callback = response->request->getResponseCallback();
        if (callback) callback(*owner, *response);
    });
}

}  // namespace engine
