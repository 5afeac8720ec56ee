/*
 * Sets up and clears away one loopback connection per test, and gives tests bounded waits for what
 * happens on other threads. The socket manager, network and action queue are singletons, so both
 * SetUp and TearDown disconnect and empty the queue. The waits poll every 2 ms and give up after
 * 10 seconds, so a broken connection fails a test and does not hang it.
 */
#include "net/NetConnectionFixture.h"

#include <dirent.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/action/ActionManager.h"
#include "core/Log.h"
#include "net/Network.h"
#include "net/SocketManager.h"

namespace nettest {

namespace {

constexpr auto kAwaitBound = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(2);

void dropQueuedActions() {
    while (ActionManager::instance()->getFirstAction()) {
    }
}

}  // namespace

void NetConnectionFixture::SetUp() {
    SocketManager::instance()->disConnect();
    dropQueuedActions();
    Network::instance()->setSid("");
    engine::setLogSink([this](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    });
    server = std::make_unique<LoopbackServer>(device.cipher());
}

// The client disconnects before its server goes. The log sink holds a pointer to this fixture, so
// it must be removed before the fixture is destroyed.
void NetConnectionFixture::TearDown() {
    SocketManager::instance()->disConnect();
    server.reset();
    dropQueuedActions();
    engine::setLogSink({});
}

void NetConnectionFixture::connect() {
    Network::instance()->connect("127.0.0.1", server->port());
    ASSERT_TRUE(Network::instance()->isConnected());
    // The system can complete a connection before the server accepts it. Until then the server has
    // no client and sendRaw() would drop its bytes.
    ASSERT_TRUE(server->awaitConnections(1));
}

std::unique_ptr<Action> NetConnectionFixture::awaitAction() {
    auto until = std::chrono::steady_clock::now() + kAwaitBound;
    while (std::chrono::steady_clock::now() < until) {
        if (auto action = ActionManager::instance()->getFirstAction()) return action;
        std::this_thread::sleep_for(kPollStep);
    }
    return nullptr;
}

bool NetConnectionFixture::awaitSenderSteps(int steps) {
    // The target counts from now, as the step counter may already be above 0.
    auto target = SocketManager::instance()->senderSteps() + static_cast<std::uint64_t>(steps);
    auto until = std::chrono::steady_clock::now() + kAwaitBound;
    while (std::chrono::steady_clock::now() < until) {
        if (SocketManager::instance()->senderSteps() >= target) return true;
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

int NetConnectionFixture::threadsNamed(const std::string& name) {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        // A thread can end before its file is opened; the name then stays empty and does not
        // match. Linux keeps 15 characters of a thread name, so a longer one never matches.
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string taskName;
        std::getline(comm, taskName);
        count += taskName == name ? 1 : 0;
    }
    closedir(tasks);
    return count;
}

bool NetConnectionFixture::awaitNoThreadNamed(const std::string& name) {
    auto until = std::chrono::steady_clock::now() + kAwaitBound;
    while (std::chrono::steady_clock::now() < until) {
        if (threadsNamed(name) == 0) return true;
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

int NetConnectionFixture::logLinesWith(const std::string& text) {
    std::lock_guard lock(logMutex_);
    int count = 0;
    for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace nettest
