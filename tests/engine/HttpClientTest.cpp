/*
 * Runs the HTTP client against a small server in the same process, on the loopback interface. A
 * test sends requests whose callback fills an Outcome, then ticks the scheduler until the answer
 * has arrived, because callbacks are delivered through the main thread's queue. It then compares
 * the Outcome with the canned reply, and the raw request the server recorded with what was asked.
 * The Outcome stays on one thread, while the server's records cross threads under a mutex.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/MainThread.h"
#include "io/HttpClient.h"
#include "scene/Scheduler.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// A loopback HTTP/1.1 server for one test: answers each connection with the reply given, or holds it open without a
// word when the reply is empty. It records the raw requests and stops by itself when destroyed.
class LoopbackServer {
public:
    // The port is left at zero, so the system picks a free one, and getsockname reads it back for
    // url(). The socket already listens when the constructor returns, so a client may connect
    // before the thread first accepts. The thread starts last because it uses the fields set
    // before it.
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag is set first, then the thread is joined, and only then is the socket closed, since
    // serve() polls it until it ends.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // recording.
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        // Connections left without a reply stay open until the server stops; closing them earlier
        // would end the client's wait with a closed connection instead of a timeout.
        std::vector<int> held;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The wait is cut into 20 ms pieces so that the stop flag is looked at again even when
            // no one connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            const auto request = readRequest(connection);
            {
                // The request is recorded before the reply is sent, so a test that has seen the
                // reply finds the request in requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (reply_.empty()) {
                held.push_back(connection);
                continue;
            }
            ::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
        for (int c : held) ::close(c);
    }
    // One recv may bring only part of a request, so pieces are gathered until the blank line and
    // the announced body are there. With the blank line at offset 100 and a body of 5, that takes
    // 100 + 4 + 5 = 109 bytes.
    static std::string readRequest(int connection) {
        std::string data;
        char buffer[4096];
        // Bounds the wait: if nothing arrives, 200 rounds of 20 ms give up after about four
        // seconds with what was read so far.
        for (int rounds = 0; rounds < 200; ++rounds) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const auto n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            const auto end = data.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            // Without a Content-Length line, as in a GET, the request ends at the blank line.
            size_t length = 0;
            if (const auto at = data.find("Content-Length: "); at != std::string::npos) {
                // 16 is the length of "Content-Length: ", and stoul stops at the carriage return
                // after the digits.
                length = std::stoul(data.substr(at + 16));
            }
            if (data.size() >= end + 4 + length) break;
        }
        return data;
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// Ticks the scheduler, as the director would each frame, until `done` or about ten seconds.
template <typename Done>
bool tickUntil(Done done) {
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
        // The tick runs the work posted to the main thread, and with it the response callbacks.
        engine::Scheduler::instance().update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

struct Outcome {
    bool arrived = false;
    bool onMainThread = false;
    HttpResponse response;
};

// The callback keeps a reference to the Outcome, which must therefore outlive the transfer. The id
// of the calling thread is taken as the main thread's, so this is to be called from the test's own
// thread.
engine::Ref<HttpRequest> request(HttpRequest::Method method, const std::string& url, Outcome& outcome) {
    auto r = engine::make<HttpRequest>();
    r->setMethod(method);
    r->setUrl(url);
    const auto mainId = std::this_thread::get_id();
    r->setResponseCallback([&outcome, mainId](HttpClient&, const HttpResponse& response) {
        outcome.arrived = true;
        outcome.onMainThread = std::this_thread::get_id() == mainId;
        outcome.response = response;
    });
    return r;
}

TEST(EngineHttpClient, GetAnswersOnTheMainThreadWithCodeBodyHeadersAndTag) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Served-By: loopback\r\n\r\nhello");
    Outcome outcome;
    {
        auto r = request(HttpRequest::Method::Get, server.url("/servers?zone=1"), outcome);
        r->setTag("servers");
        HttpClient::instance().send(r);
    }  // the client keeps the request alive on its own
    engine::MainThread::drain();
    ASSERT_TRUE(tickUntil([&] { return outcome.arrived; }));
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.response.code, 200);
    EXPECT_TRUE(outcome.response.succeeded());
    EXPECT_EQ(std::string(outcome.response.body.begin(), outcome.response.body.end()), "hello");
    EXPECT_EQ(outcome.response.tag(), "servers");
    // Each header is kept as a whole line, without its line end.
    EXPECT_NE(std::find(outcome.response.headers.begin(), outcome.response.headers.end(), "X-Served-By: loopback"),
              outcome.response.headers.end());
    ASSERT_EQ(server.requests().size(), 1u);
    // rfind from position 0 asks whether the text starts so; path and query must arrive unchanged.
    EXPECT_EQ(server.requests()[0].rfind("GET /servers?zone=1 HTTP/1.1\r\n", 0), 0u);
    outcome.response = {};
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
}

TEST(EngineHttpClient, PostSendsTheWholeBodyAndHeadersAndAnErrorStatusIsAReply) {
    LoopbackServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    Outcome outcome;
    auto r = request(HttpRequest::Method::Post, server.url("/login"), outcome);
    // The explicit length keeps the NUL inside the body. Without it the string would end there and
    // hold only "a".
    const std::string body("a\0b=c", 5);
    r->setRequestData(body);
    r->setHeaders({"Content-Type: application/octet-stream", "X-Client: veltrane"});
    HttpClient::instance().send(r);
    ASSERT_TRUE(tickUntil([&] { return outcome.arrived; }));
    EXPECT_EQ(outcome.response.code, 404);
    EXPECT_FALSE(outcome.response.succeeded());
    EXPECT_EQ(std::string(outcome.response.body.begin(), outcome.response.body.end()), "nope");
    // A 404 is a transfer that worked, so there is no error text although succeeded() is false.
    EXPECT_TRUE(outcome.response.error.empty());
    ASSERT_EQ(server.requests().size(), 1u);
    const auto raw = server.requests()[0];
    EXPECT_EQ(raw.rfind("POST /login HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(raw.find("Content-Type: application/octet-stream\r\n"), std::string::npos);
    EXPECT_NE(raw.find("X-Client: veltrane\r\n"), std::string::npos);
    EXPECT_NE(raw.find("Content-Length: 5\r\n"), std::string::npos);
    EXPECT_EQ(raw.substr(raw.size() - 5), body) << "the body passes its NUL byte";
    outcome.response = {};
}

TEST(EngineHttpClient, FailedTransfersAnswerWithTheFailureCodeAndAReason) {
    int closedPort = 0;
    {
        LoopbackServer gone("x");
        closedPort = std::stoi(gone.url("").substr(17));
    }
    // With an empty reply the server holds the connection open, so only the request's own timeout
    // can end it.
    LoopbackServer silent("");
    Outcome refused, foreign, stalled;
    HttpClient::instance().send(
        request(HttpRequest::Method::Get, "http://127.0.0.1:" + std::to_string(closedPort) + "/", refused));
    HttpClient::instance().send(request(HttpRequest::Method::Get, "file:///etc/hostname", foreign));
    auto slow = request(HttpRequest::Method::Get, silent.url("/stall"), stalled);
    slow->setTimeout(1);
    HttpClient::instance().send(slow);
    // The three transfers may end in any order, so all are awaited before any is checked.
    ASSERT_TRUE(tickUntil([&] { return refused.arrived && foreign.arrived && stalled.arrived; }));
    for (auto* o : {&refused, &foreign, &stalled}) {
        EXPECT_EQ(o->response.code, HttpResponse::kTransferFailed);
        EXPECT_FALSE(o->response.error.empty());
        EXPECT_TRUE(o->response.body.empty());
        o->response = {};
    }
}

}  // namespace
