#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/action/Action.h"
#include "net/LoopbackServer.h"
#include "net/NetTestHost.h"

namespace nettest {

// The game's connection against a loopback server. The test thread stands in for the main thread: it takes actions
// off the action manager's queue and executes them itself, as no scene runs.
class NetConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void connect();
    // The next queued action, awaited with a bound; null when none comes.
    std::unique_ptr<Action> awaitAction();
    // Lets the sender loop finish `steps` more steps (bounded); true when it did.
    bool awaitSenderSteps(int steps);
    // Threads of this process with that name.
    static int threadsNamed(const std::string& name);
    // Awaits, with a bound, until no thread has that name.
    static bool awaitNoThreadNamed(const std::string& name);
    // Log lines seen since SetUp that contain the text.
    int logLinesWith(const std::string& text);

    NetTestHost device;
    std::unique_ptr<LoopbackServer> server;

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace nettest
