#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Downloads one URL on the calling thread, into a file or into memory, and can resume a file by asking for the
// bytes from a start position on. One downloader serves one transfer at a time.
//
// The reply's status decides what reaches the target: an error status (400 and above) writes nothing and fails,
// so a saved package is never an error page; a whole-file answer (200) to a range request restarts the file instead
// of being appended; and 416 to a request that starts at the end of a known total means the file is already whole.
// The file is opened only once the status is known, which is why a file that cannot be opened is reported after
// the request rather than before.
class ZCHttp {
public:
    enum class Phase : int { Done = 0, Progress = 1 };
    // (downloader, total bytes, bytes reached counting from the start of the file, phase); on the downloading thread.
    using Callback = std::function<void(ZCHttp&, std::uint64_t total, std::uint64_t now, Phase phase)>;

    static constexpr const char* kUserAgentHeader = "User-Agent: Tarbin";
    static constexpr long kDnsCacheSeconds = 5;
    static constexpr long kConnectTimeoutSeconds = 30;
    // A transfer slower than one byte a second for this long is given up, so a stalled server ends in a failure
    // that the caller can retry rather than a worker blocked for ever.
    static constexpr long kStallSeconds = 60;
    static constexpr long kFirstErrorStatus = 400;
    static constexpr long kStatusOk = 200;
    static constexpr long kStatusPartial = 206;
    static constexpr long kStatusRangeNotSatisfiable = 416;
    // Results that are not libcurl's: the target file could not be opened.
    static constexpr int kCannotOpenFile = -1;

    ZCHttp();
    ~ZCHttp();
    ZCHttp(const ZCHttp&) = delete;
    ZCHttp& operator=(const ZCHttp&) = delete;

    // 0 on success; a libcurl code for a failed transfer; the HTTP status for an error reply; kCannotOpenFile.
    int downloadToFile(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end,
                       const std::string& path);
    int downloadToFile(const std::string& url, const std::string& path) {
        return downloadToFile(url, false, 0, 0, path);
    }
    // Same results; the body stays in buffer() until the next download.
    int downloadToBuffer(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end);
    int downloadToBuffer(const std::string& url) { return downloadToBuffer(url, false, 0, 0); }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    const std::vector<std::uint8_t>& buffer() const { return buffer_; }
    std::uint64_t total() const { return total_; }
    std::uint64_t position() const { return position_; }
    long httpStatus() const { return status_; }
    const std::vector<std::string>& headers() const { return headers_; }
    // One line for logs: start, end, total, position, URL and whether the buffer holds data.
    std::string info() const;

    // The header value of one reply line, for a key compared without regard to case; used by the parser.
    static bool headerValue(const std::string& line, const char* key, std::string& value);

private:
    void initCurl(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end);
    void initHeaders();
    void setHeaderRange(std::uint64_t start, std::uint64_t end);
    int perform();
    void parseHeader(const std::string& line);
    // Decides, on the first body bytes, what the reply does to the target. False aborts the transfer.
    bool acceptBody();
    bool writeChunk(const char* data, std::size_t bytes);
    void updateProgress(std::uint64_t received);
    void callbackDownloadDone();
    int finish(int curlResult);

    static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self);
    static int progressCallback(void* self, long long expected, long long received, long long, long long);

    std::string url_;
    std::uint64_t rangeStart_ = 0;
    std::uint64_t rangeEnd_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t total_ = 0;
    bool ranged_ = false;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::string> headers_;
    Callback callback_;

    // Per transfer.
    std::string path_;
    bool toFile_ = false;
    bool bodyStarted_ = false;
    std::uint64_t contentLength_ = 0;
    std::uint64_t rangeTotal_ = 0;
    bool openFailed_ = false;
    long status_ = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};
