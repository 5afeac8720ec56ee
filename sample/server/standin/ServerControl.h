#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace standin {

// One request as the server received it, in arrival order. A frame that could not be deciphered or parsed is
// recorded too, with `readable` false and its raw body.
struct ReceivedCommand {
    bool readable = true;
    int cmd = 0;
    std::optional<int> seqId;
    std::optional<std::string> sid;
    std::optional<int> playerId;
    std::optional<std::string> obj;
    std::vector<std::uint8_t> rawBody;
};

// What to do with the next reply to a command, once.
struct ReplyFault {
    enum class Kind {
        Refuse,       // answer `code` and `msg` without running the handler
        Drop,         // run the handler, send nothing
        Stall,        // run the handler, hold the reply until release() (or the server stops)
        Split,        // write the first `splitAt` bytes of the frame, pause, then the rest
        CloseMidway,  // write the first `splitAt` bytes of the frame, then close the connection
        Garble,       // flip bytes of the enciphered body inside a frame of the right length
        Truncate,     // cut the serialized result short, encipher it, and send it in a valid frame
        BadFrame,     // send a length prefix out of bounds instead of the reply
    };
    Kind kind = Kind::Refuse;
    int code = 0;
    std::string msg;
    std::size_t splitAt = 2;
    std::chrono::milliseconds pause{50};
    // Set by the server when the fault is taken: a stall ends at the first release() after that moment.
    std::uint64_t releaseMark = 0;
};

// Faults drawn at random for every reply that has none planned, from a generator seeded once, for soak tests of the
// client: the first reply after switching on is a frame of a bad length, and then `percent` of the replies are refused
// with one of `codes`, garbled, truncated, dropped or cut off by a close. The order in which replies meet the
// generator depends on the client's timing, so a seed gives the same mix of faults rather than the same sequence.
struct RandomFaults {
    std::uint32_t seed = 1;
    int percent = 30;
    std::vector<int> codes = {9990};
    std::string msg = "The server is unwell";
};

// What to do with the next request for one package, once.
struct HttpFault {
    enum class Kind {
        ErrorPage,    // answer `status` with a small HTML page
        IgnoreRange,  // answer the whole file with 200, whatever range was asked for
        CloseMidway,  // announce the whole answer, send its first `cutAt` bytes, then close the connection
    };
    Kind kind = Kind::ErrorPage;
    int status = 500;
    std::size_t cutAt = 0;
};

// A package request as the server received it: its URI and its Range header ("" when none).
struct PackageFetch {
    std::string uri;
    std::string range;
};

// What the server list says of the client: whether it must be updated before it may play, to which version, and
// the page that offers the update.
struct ClientUpdate {
    bool forced = false;
    std::string version;
    std::string url;
};

// The tests' handle on a running stand-in server: what it received, faults for the next replies, and frames it
// sends on its own. Every operation may be called from any thread; the awaits wake on events and give up after
// their time-out.
class ServerControl {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kAnyCommand = 0;

    std::vector<ReceivedCommand> received() const;
    std::vector<std::string> httpRequests() const;
    // True once at least `count` commands have been received.
    bool awaitReceived(std::size_t count, std::chrono::milliseconds timeout) const;
    bool awaitConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    std::size_t connectionCount() const;

    // Applies to the next reply to `cmd` (or to any command with kAnyCommand); faults of one command queue up.
    void addFault(int cmd, ReplyFault fault);
    // Switches the drawn faults on (again from the seed) or off; counts the faults drawn since switched on.
    void setRandomFaults(std::optional<RandomFaults> faults);
    std::size_t randomFaultsDrawn() const;
    // Applies to the next request for a package whose name is `name` (the last part of its path).
    void addHttpFault(const std::string& name, HttpFault fault);
    std::vector<PackageFetch> packageFetches() const;
    void setClientUpdate(ClientUpdate update);
    ClientUpdate clientUpdate() const;

    // Lets every stalled reply go out.
    void release();

    // Sends a frame body as it stands (already enciphered, or deliberately not) or whole raw bytes, length prefix
    // included, to every open connection. Returns how many connections it reached.
    std::size_t pushBody(const std::vector<std::uint8_t>& body);
    std::size_t pushRaw(const std::vector<std::uint8_t>& bytes);
    // Closes every open connection from the server's side.
    void closeConnections();

    // --- used by the server itself ---
    struct Peer {
        std::function<bool(const std::vector<std::uint8_t>&)> write;
        std::function<void()> close;
    };
    int addPeer(Peer peer);
    void removePeer(int id);
    void recordCommand(ReceivedCommand command);
    void recordHttp(std::string line);
    std::optional<ReplyFault> takeFault(int cmd);
    std::optional<HttpFault> takeHttpFault(const std::string& name);
    void recordPackageFetch(PackageFetch fetch);
    // Waits for a release() after the fault was taken, or shutdown(); false when the server is stopping.
    bool waitForRelease(const ReplyFault& fault);
    void shutdown();
    bool stopping() const;

private:
    // The next drawn fault, if the draw gives one; called with the mutex held.
    std::optional<ReplyFault> drawFault();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<ReceivedCommand> received_;
    std::vector<std::string> http_;
    std::map<int, std::vector<ReplyFault>> faults_;
    std::optional<RandomFaults> randomFaults_;
    std::mt19937 random_;
    std::size_t randomDrawn_ = 0;
    std::map<int, Peer> peers_;
    std::map<std::string, std::vector<HttpFault>> httpFaults_;
    std::vector<PackageFetch> packageFetches_;
    ClientUpdate clientUpdate_;
    int nextPeer_ = 1;
    std::uint64_t releases_ = 0;
    bool stopping_ = false;
};

}  // namespace standin
