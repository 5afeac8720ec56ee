/*
 * Checks file and buffer downloads, header lookup and the connector's requests against a local
 * server that serves files written by the tests. A download goes through fetch(), which blocks and
 * returns the result with the progress notices it gathered; tests then compare the bytes on disk,
 * the last notice and the range the server was asked for. A fault has to be registered with the
 * server before the fetch that is to meet it. Asynchronous replies arrive through the main
 * thread's queue, which the tests drain themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/archive/RandomReaderMgr.h"
#include "core/MainThread.h"
#include "io/HttpClient.h"
#include "net/http/HttpConnector.h"
#include "net/http/HttpListener.h"
#include "net/http/ZCHttp.h"
#include "update/UpdateTestSupport.h"

namespace {

using updatetest::Bytes;
using Kind = standin::HttpFault::Kind;

// Both numbers are about the whole file: total is its full size, and now includes the bytes that
// were on disk before a resume.
struct Notice {
    std::uint64_t total;
    std::uint64_t now;
    ZCHttp::Phase phase;
};

struct Download {
    // Zero means success, an error page gives its HTTP status, and other failures give some other
    // non-zero value.
    int result = 0;
    std::vector<Notice> notices;
};

Download fetch(const std::string& url, std::uint64_t start, const std::string& path) {
    ZCHttp http;
    Download download;
    http.setCallback([&](ZCHttp&, std::uint64_t total, std::uint64_t now, ZCHttp::Phase phase) {
        download.notices.push_back({total, now, phase});
    });
    // A start of zero takes the plain form, which replaces the file. Otherwise the range runs from
    // start with 0 as its end, meaning no upper bound: a start of 1000 is sent as "bytes=1000-".
    download.result = start == 0 ? http.downloadToFile(url, path) : http.downloadToFile(url, true, start, 0, path);
    return download;
}

class UpdateHttpDownload : public ::testing::Test {
protected:
    void SetUp() override {
        whole = updatetest::pattern(5000);
        updatetest::writeFile(packages.art() / "pack.zip", whole);
        target = work.str() + "pack.zip";
    }
    std::string url() const { return packages.artUrl() + "/pack.zip"; }
    // What a download broken off after n bytes would have left. n must not exceed the 5000 bytes
    // of the whole.
    Bytes prefix(std::size_t n) const { return Bytes(whole.begin(), whole.begin() + static_cast<long>(n)); }
    std::vector<standin::PackageFetch> fetches() { return packages.server.control().packageFetches(); }

    updatetest::PackageServer packages;
    updatetest::TempFolder work;
    Bytes whole;
    std::string target;
};

TEST_F(UpdateHttpDownload, WholeFileTruncatesWhatWasThereAndLearnsTheTotal) {
    // Longer than the new file and of a different pattern, so a tail left by overwriting without
    // truncating would show.
    updatetest::writeFile(target, updatetest::pattern(9000, 3));
    const Download download = fetch(url(), 0, target);
    EXPECT_EQ(download.result, 0);
    EXPECT_EQ(updatetest::readFile(target), whole);
    ASSERT_FALSE(download.notices.empty());
    EXPECT_EQ(download.notices.back().phase, ZCHttp::Phase::Done);
    EXPECT_EQ(download.notices.back().total, 5000u);
    EXPECT_EQ(download.notices.back().now, 5000u);
    ASSERT_EQ(fetches().size(), 1u);
    EXPECT_EQ(fetches()[0].range, "");
}

TEST_F(UpdateHttpDownload, ResumeAsksFromTheSizeOnDiskAndAppends) {
    updatetest::writeFile(target, prefix(1000));
    // The start passed in has to equal the size on disk; the answer is appended at the end of the
    // file.
    const Download download = fetch(url(), 1000, target);
    EXPECT_EQ(download.result, 0);
    EXPECT_EQ(updatetest::readFile(target), whole);
    ASSERT_EQ(fetches().size(), 1u);
    EXPECT_EQ(fetches()[0].range, "bytes=1000-");
    // Progress counts from the start of the file, not from the start of this transfer.
    for (const Notice& notice : download.notices) EXPECT_GE(notice.now, 1000u);
    // The full 5000, although this transfer carries just the missing 4000.
    EXPECT_EQ(download.notices.back().total, 5000u);
}

TEST_F(UpdateHttpDownload, BoundedRangeIntoTheBuffer) {
    ZCHttp http;
    // Both ends of the range are included, so 100 to 199 is 100 bytes. The iterator range below
    // excludes its end and therefore stops at 200.
    EXPECT_EQ(http.downloadToBuffer(url(), true, 100, 199), 0);
    EXPECT_EQ(http.buffer(), Bytes(whole.begin() + 100, whole.begin() + 200));
    // The size of the whole file, not of the 100 bytes received.
    EXPECT_EQ(http.total(), 5000u);
    EXPECT_EQ(fetches().at(0).range, "bytes=100-199");
}

// Each fault leaves the file as it was before the download, or restarts it whole; never an error page in a package.
TEST_F(UpdateHttpDownload, FaultsNeverLeaveAWrongFile) {
    struct Case {
        const char* name;
        standin::HttpFault fault;
        // Serves both as the size of the file before the fetch and as the position to resume from.
        std::size_t onDisk;
        bool succeeds;
        Bytes expected;
    };
    // A cut transfer keeps what arrived: 1500 bytes from scratch, or 1000 on disk plus 500 more.
    // An error page adds nothing to the 1000 already there. When the server ignores the range and
    // sends everything, the file must be started over; appending would give 1000 + 5000 = 6000
    // bytes.
    const std::vector<Case> cases = {
        {"error page on a fresh download", {Kind::ErrorPage, 503, 0}, 0, false, {}},
        {"error page on a resume", {Kind::ErrorPage, 500, 0}, 1000, false, prefix(1000)},
        {"whole answer to a range", {Kind::IgnoreRange, 0, 0}, 1000, true, whole},
        {"cut in mid-transfer", {Kind::CloseMidway, 0, 1500}, 0, false, prefix(1500)},
        {"cut in mid-resume", {Kind::CloseMidway, 0, 500}, 1000, false, prefix(1500)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one target, so what the previous one left has to go before a fresh
        // download can be tried.
        std::filesystem::remove(target);
        if (test.onDisk > 0) updatetest::writeFile(target, prefix(test.onDisk));
        packages.server.control().addHttpFault("pack.zip", test.fault);
        const Download download = fetch(url(), test.onDisk, target);
        EXPECT_EQ(download.result == 0, test.succeeds) << download.result;
        if (test.fault.kind == Kind::ErrorPage) {
            EXPECT_EQ(download.result, test.fault.status);
        }
        EXPECT_EQ(updatetest::readFile(target), test.expected);
        ASSERT_FALSE(download.notices.empty());
        // Done marks the end of the transfer and not its success: the failing cases finish with it
        // as well.
        EXPECT_EQ(download.notices.back().phase, ZCHttp::Phase::Done);
        // The last count agrees with what is on disk, also after a failure: 0, 1000, 5000, 1500
        // and 1500 over the five cases.
        EXPECT_EQ(download.notices.back().now, test.expected.size());
    }
}

TEST_F(UpdateHttpDownload, AlreadyCompleteFileIsASuccessAndAMissingOneIsNot) {
    updatetest::writeFile(target, whole);
    // The last byte is number 4999, so a range from 5000 has nothing left to send. That has to
    // count as finished, or resuming a complete file would fail.
    EXPECT_EQ(fetch(url(), 5000, target).result, 0);
    EXPECT_EQ(updatetest::readFile(target), whole);
    EXPECT_EQ(fetch(packages.artUrl() + "/absent.zip", 0, work.str() + "absent.zip").result, 404);
    // The body of the 404 answer must not end up as a file.
    EXPECT_FALSE(std::filesystem::exists(work.path() / "absent.zip"));
    // The folder is not there, so the file cannot be opened, and that has to come back as a
    // failure.
    EXPECT_NE(fetch(url(), 0, work.str() + "no/such/folder/pack.zip").result, 0);
}

TEST(UpdateHttpHeaders, KeysAreMatchedWithoutCase) {
    struct Case {
        const char* line;
        const char* key;
        bool found;
        const char* value;
    };
    // Lines still carry the carriage return that ends a header on the wire. It must not reach the
    // value, nor must the space after the colon. Without a match the value stays empty.
    const Case cases[] = {
        {"Content-Length: 12\r", "Content-Length", true, "12"},
        {"content-length: 12\r", "Content-Length", true, "12"},
        {"CONTENT-RANGE: bytes 0-9/10\r", "Content-Range", true, "bytes 0-9/10"},
        {"Content-Type: text/plain\r", "Content-Length", false, ""},
        {"no colon here", "Content-Length", false, ""},
    };
    for (const Case& test : cases) {
        std::string value;
        EXPECT_EQ(ZCHttp::headerValue(test.line, test.key, value), test.found) << test.line;
        EXPECT_EQ(value, test.value) << test.line;
    }
}

struct Recorder : HttpListener {
    std::vector<std::pair<int, std::string>> replies;
    bool nullData = false;
    void onHttpData(int code, const unsigned char* data, unsigned int length) override {
        // Stays true once any reply has come with a null pointer. An empty body must still bring a
        // usable one.
        nullData = nullData || data == nullptr;
        replies.emplace_back(code, std::string(reinterpret_cast<const char*>(data), length));
    }
};

void awaitReplies() {
    // Up to 500 rounds of 10 ms, about 5 s, so a lost reply fails the test instead of hanging it.
    for (int i = 0; i < 500 && engine::HttpClient::instance().inFlight() > 0; ++i) {
        engine::MainThread::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A request may finish after the last drain in the loop and before the count is read again, so
    // its reply can still be waiting here.
    engine::MainThread::drain();
}

TEST(UpdateHttpConnector, BlockingRequestsReportTheRealStatus) {
    updatetest::PackageServer packages;
    updatetest::writeFile(packages.art() / "art.ver", std::string("versions"));
    const auto found = HttpConnector::instance().sendBlock(packages.artUrl() + "/art.ver");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, 200);
    EXPECT_EQ(std::string(found->data.begin(), found->data.end()), "versions");
    const auto missing = HttpConnector::instance().sendBlock(packages.artUrl() + "/none.ver");
    // A 404 is still an answer and comes with its code. An empty result is kept for requests that
    // got none, like the refused connection below.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, 404);
    EXPECT_FALSE(HttpConnector::instance().sendBlock("http://127.0.0.1:1/refused"));
}

// A bounded request stops the transfer once the body outgrows the bound; the table reader over HTTP is bounded so.
TEST(UpdateHttpConnector, BoundedRequestsRefuseALongerBody) {
    updatetest::PackageServer packages;
    updatetest::writeFile(packages.art() / "art.ver", std::string("versions"));
    // The body is 8 bytes, so a bound of 8 is just enough and 7 is one too few: the bound itself
    // is allowed.
    const auto fits = HttpConnector::instance().sendBlockUpTo(packages.artUrl() + "/art.ver", 8);
    ASSERT_TRUE(fits);
    EXPECT_FALSE(fits->tooLarge);
    EXPECT_EQ(std::string(fits->data.begin(), fits->data.end()), "versions");
    const auto cut = HttpConnector::instance().sendBlockUpTo(packages.artUrl() + "/art.ver", 7);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->tooLarge);
    // The part that did arrive is dropped, so a caller cannot take it for the whole body.
    EXPECT_TRUE(cut->data.empty());

    std::string table = "id\tname\n1\tsword\n";
    updatetest::writeFile(packages.art() / "small.csv", table);
    EXPECT_EQ(RandomReaderMgr::instance().urlTo2DArray(packages.artUrl() + "/small.csv"),
              (CSVReader::Table{{"id", "name"}, {"1", "sword"}}));
    // 16 MiB is 16777216 bytes, which makes this file 16777217.
    table.resize((16u << 20) + 1, 'x');  // one byte past the bound of a table
    updatetest::writeFile(packages.art() / "huge.csv", table);
    // The long table comes back empty rather than cut off, even though its first rows are well
    // formed.
    EXPECT_TRUE(RandomReaderMgr::instance().urlTo2DArray(packages.artUrl() + "/huge.csv").empty());
}

TEST(UpdateHttpConnector, RepliesGoToTheListenerSetWhenTheyArrive) {
    updatetest::PackageServer packages;
    updatetest::writeFile(packages.art() / "empty.ver", Bytes{});
    Recorder first, second;
    HttpConnector& connector = HttpConnector::instance();
    connector.setListener(&first);
    connector.sendAsync(packages.artUrl() + "/empty.ver");
    // The reply to the first request waits in the queue until awaitReplies drains it, so it goes
    // to the listener set by then and not to the one set when it was sent.
    connector.setListener(&second);
    connector.sendAsync(packages.artUrl() + "/none.ver");
    // A listener going away leaves a listener that took over in place.
    connector.clearListener(&first);
    EXPECT_EQ(connector.getListener(), &second);
    awaitReplies();
    EXPECT_TRUE(first.replies.empty());
    ASSERT_EQ(second.replies.size(), 2u);
    // The two requests may finish in either order. Sorting by status puts the 200 first.
    std::sort(second.replies.begin(), second.replies.end());
    EXPECT_EQ(second.replies[0], (std::pair<int, std::string>{200, ""}));
    EXPECT_EQ(second.replies[1].first, 404);
    EXPECT_FALSE(second.nullData);
    // The connector is a singleton and keeps a plain pointer to a local recorder, so it has to be
    // cleared before the test returns.
    connector.clearListener(&second);
    EXPECT_EQ(connector.getListener(), nullptr);
    // With nobody listening the reply is dropped.
    connector.sendAsync(packages.artUrl() + "/empty.ver");
    awaitReplies();
    EXPECT_EQ(second.replies.size(), 2u);
}

}  // namespace
