/*
 * Keeps the records, planned faults and open connections that test and server threads share, all
 * behind one mutex. A change that some wait depends on is made under the lock and then signalled
 * through changed_, where each waiter checks its own condition again. Getters return copies, so a
 * caller can go through them while the server works on. A reply gets a planned fault if there is
 * one, and otherwise a chance at a drawn one.
 */
#include "standin/ServerControl.h"

#include "net/FrameCodec.h"

namespace standin {

std::vector<ReceivedCommand> ServerControl::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> ServerControl::httpRequests() const {
    std::lock_guard lock(mutex_);
    return http_;
}

bool ServerControl::awaitReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // received_ only grows, so the count runs from the start: after 3 commands a wait for 2
    // returns at once, and a wait for the next one must ask for 4.
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

bool ServerControl::awaitConnections(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts the connections open now, not those ever made, as removePeer takes entries out.
    return changed_.wait_for(lock, timeout, [&] { return peers_.size() >= count; });
}

std::size_t ServerControl::connectionCount() const {
    std::lock_guard lock(mutex_);
    return peers_.size();
}

void ServerControl::addFault(int cmd, ReplyFault fault) {
    std::lock_guard lock(mutex_);
    faults_[cmd].push_back(std::move(fault));
}

void ServerControl::addHttpFault(const std::string& name, HttpFault fault) {
    std::lock_guard lock(mutex_);
    httpFaults_[name].push_back(fault);
}

std::optional<HttpFault> ServerControl::takeHttpFault(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto found = httpFaults_.find(name);
    // A used-up queue stays in the map, so a name that is found can still have nothing to give.
    if (found == httpFaults_.end() || found->second.empty()) return std::nullopt;
    HttpFault fault = found->second.front();
    found->second.erase(found->second.begin());
    return fault;
}

std::vector<PackageFetch> ServerControl::packageFetches() const {
    std::lock_guard lock(mutex_);
    return packageFetches_;
}

void ServerControl::recordPackageFetch(PackageFetch fetch) {
    std::lock_guard lock(mutex_);
    packageFetches_.push_back(std::move(fetch));
}

void ServerControl::release() {
    {
        std::lock_guard lock(mutex_);
        // A counter, not a flag: a stall taken at 2 ends once this reaches 3, while one taken at 3
        // waits for 4.
        ++releases_;
    }
    changed_.notify_all();
}

std::size_t ServerControl::pushBody(const std::vector<std::uint8_t>& body) { return pushRaw(FrameCodec::encode(body)); }

std::size_t ServerControl::pushRaw(const std::vector<std::uint8_t>& bytes) {
    // Held across the writes so that removePeer cannot erase a peer in use. The peers' functions
    // must therefore not call back into this class, as the mutex is not recursive.
    std::lock_guard lock(mutex_);
    std::size_t reached = 0;
    for (auto& [id, peer] : peers_) reached += peer.write(bytes) ? 1 : 0;
    return reached;
}

void ServerControl::closeConnections() {
    std::lock_guard lock(mutex_);
    for (auto& [id, peer] : peers_) peer.close();
}

int ServerControl::addPeer(Peer peer) {
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextPeer_++;
        peers_.emplace(id, std::move(peer));
    }
    changed_.notify_all();
    return id;
}

void ServerControl::removePeer(int id) {
    {
        std::lock_guard lock(mutex_);
        peers_.erase(id);
    }
    changed_.notify_all();
}

void ServerControl::recordCommand(ReceivedCommand command) {
    {
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(command));
    }
    changed_.notify_all();
}

void ServerControl::recordHttp(std::string line) {
    std::lock_guard lock(mutex_);
    http_.push_back(std::move(line));
}

std::optional<ReplyFault> ServerControl::takeFault(int cmd) {
    std::lock_guard lock(mutex_);
    // A fault planned for this command goes before one for any command: with one of each queued,
    // the first call gets its own, the second the general one, and the third tries the draw.
    for (int key : {cmd, kAnyCommand}) {
        auto it = faults_.find(key);
        if (it == faults_.end() || it->second.empty()) continue;
        ReplyFault fault = std::move(it->second.front());
        it->second.erase(it->second.begin());
        // Marked under the lock that hands the fault out, so a release() that comes before
        // waitForRelease is called still ends the stall.
        fault.releaseMark = releases_;
        return fault;
    }
    return drawFault();
}

void ServerControl::setRandomFaults(std::optional<RandomFaults> faults) {
    std::lock_guard lock(mutex_);
    randomFaults_ = std::move(faults);
    randomDrawn_ = 0;
    if (randomFaults_) random_.seed(randomFaults_->seed);
}

std::size_t ServerControl::randomFaultsDrawn() const {
    std::lock_guard lock(mutex_);
    return randomDrawn_;
}

std::optional<ReplyFault> ServerControl::drawFault() {
    using Kind = ReplyFault::Kind;
    if (!randomFaults_) return std::nullopt;
    const bool first = randomDrawn_ == 0;
    // With percent 30, rolls 0 to 29 give a fault and 30 to 99 none; the first fault skips the
    // roll.
    if (!first && std::uniform_int_distribution(0, 99)(random_) >= randomFaults_->percent) return std::nullopt;
    static constexpr Kind kKinds[] = {Kind::Refuse, Kind::Garble, Kind::Truncate, Kind::Drop, Kind::CloseMidway};
    ReplyFault fault;
    fault.kind = first ? Kind::BadFrame : kKinds[std::uniform_int_distribution(0, 4)(random_)];
    const std::vector<int>& codes = randomFaults_->codes;
    // An empty list must be skipped, as size() - 1 would wrap round; the code then stays 0.
    if (!codes.empty()) fault.code = codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random_)];
    fault.msg = randomFaults_->msg;
    fault.splitAt = std::uniform_int_distribution<std::size_t>(0, 12)(random_);
    ++randomDrawn_;
    return fault;
}

bool ServerControl::waitForRelease(const ReplyFault& fault) {
    std::unique_lock lock(mutex_);
    // stopping_ is part of the condition so that shutdown() frees the thread; after both a release
    // and a shutdown the answer is false.
    changed_.wait(lock, [&] { return releases_ != fault.releaseMark || stopping_; });
    return !stopping_;
}

void ServerControl::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

bool ServerControl::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void ServerControl::setClientUpdate(ClientUpdate update) {
    std::lock_guard lock(mutex_);
    clientUpdate_ = std::move(update);
}

ClientUpdate ServerControl::clientUpdate() const {
    std::lock_guard lock(mutex_);
    return clientUpdate_;
}

}  // namespace standin
