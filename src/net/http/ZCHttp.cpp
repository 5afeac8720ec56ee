#include "net/http/ZCHttp.h"

#include <curl/curl.h>
#include <strings.h>

#include <cinttypes>
#include <cstring>
#include <new>

#include "core/Log.h"

namespace {

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

ZCHttp::ZCHttp() = default;
ZCHttp::~ZCHttp() = default;

bool ZCHttp::headerValue(const std::string& line, const char* key, std::string& value) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    if (strcasecmp(trim(line.substr(0, colon)).c_str(), key) != 0) return false;
    value = trim(line.substr(colon + 1));
    return true;
}

std::string ZCHttp::info() const {
    char text[96];
    std::snprintf(text, sizeof text,
                  "start=%" PRIu64 " end=%" PRIu64 " total=%" PRIu64 " pos=%" PRIu64 " url=", rangeStart_, rangeEnd_,
                  total_, position_);
    return text + url_ + (buffer_.empty() ? " null" : " ready");
}

void ZCHttp::initCurl(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end) {
    url_ = url;
    ranged_ = ranged;
    rangeStart_ = start;
    rangeEnd_ = end;
    total_ = 0;
    position_ = start;
    bodyStarted_ = false;
    openFailed_ = false;
    status_ = 0;
    contentLength_ = 0;
    rangeTotal_ = 0;
}

void ZCHttp::initHeaders() {
    headers_.clear();
    headers_.emplace_back(kUserAgentHeader);
}

void ZCHttp::setHeaderRange(std::uint64_t start, std::uint64_t end) {
    if (start == 0 && end == 0) return;
    char text[64];
    if (end == 0)
        std::snprintf(text, sizeof text, "Range: bytes=%" PRIu64 "-", start);
    else
        std::snprintf(text, sizeof text, "Range: bytes=%" PRIu64 "-%" PRIu64, start, end);
    headers_.emplace_back(text);
}

int ZCHttp::downloadToFile(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end,
                           const std::string& path) {
    initCurl(url, ranged, start, end);
    toFile_ = true;
    path_ = path;
    return finish(perform());
}

int ZCHttp::downloadToBuffer(const std::string& url, bool ranged, std::uint64_t start, std::uint64_t end) {
    initCurl(url, ranged, start, end);
    toFile_ = false;
    path_.clear();
    buffer_.clear();
    return finish(perform());
}

int ZCHttp::perform() {
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) return CURLE_FAILED_INIT;
    CURL* curl = handle.get();
    initHeaders();
    if (ranged_) setHeaderRange(rangeStart_, rangeEnd_);
    std::unique_ptr<curl_slist, SlistDeleter> list;
    for (const auto& line : headers_) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (!grown) break;
        (void)list.release();
        list.reset(grown);
    }
    if (curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get()) != CURLE_OK) list.reset();
    curl_easy_setopt(curl, CURLOPT_DNS_CACHE_TIMEOUT, kDnsCacheSeconds);
    if (const CURLcode code = curl_easy_setopt(curl, CURLOPT_URL, url_.c_str()); code != CURLE_OK) return code;
    if (const CURLcode code = curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L); code != CURLE_OK) return code;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    return curl_easy_perform(curl);
}

void ZCHttp::parseHeader(const std::string& line) {
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply (after a redirect, or a final one after "100 Continue"): its own sizes only.
        long status = 0;
        if (std::sscanf(line.c_str(), "HTTP/%*s %ld", &status) == 1) status_ = status;
        contentLength_ = 0;
        rangeTotal_ = 0;
        return;
    }
    std::string value;
    if (headerValue(line, "Content-Length", value)) {
        std::uint64_t length = 0;
        if (std::sscanf(value.c_str(), "%" SCNu64, &length) == 1) contentLength_ = length;
    } else if (headerValue(line, "Content-Range", value)) {
        std::uint64_t first = 0, last = 0, total = 0;
        if (std::sscanf(value.c_str(), "bytes %" SCNu64 "-%" SCNu64 "/%" SCNu64, &first, &last, &total) == 3 ||
            std::sscanf(value.c_str(), "bytes */%" SCNu64, &total) == 1)
            rangeTotal_ = total;
    }
}

bool ZCHttp::acceptBody() {
    bodyStarted_ = true;
    if (status_ >= kFirstErrorStatus) return false;
    const bool append = ranged_ && rangeStart_ > 0 && status_ == kStatusPartial;
    total_ = status_ == kStatusPartial ? rangeTotal_ : contentLength_;
    if (!append) position_ = 0;
    if (!toFile_) return true;
    file_.reset(std::fopen(path_.c_str(), append ? "ab" : "wb"));
    if (!file_) {
        engine::logError("initFile: fail to open %s", path_.c_str());
        engine::logError("Fail to open file: %s", path_.c_str());
        openFailed_ = true;
        return false;
    }
    return true;
}

bool ZCHttp::writeChunk(const char* data, std::size_t bytes) {
    if (!toFile_) {
        try {
            buffer_.insert(buffer_.end(), data, data + bytes);
        } catch (const std::bad_alloc&) {
            // Thrown through libcurl's C frames it would end the process; aborting the transfer fails it instead.
            engine::logError("curlCallbackBinary: ptr is null");
            return false;
        }
        position_ += bytes;
        return true;
    }
    const std::size_t written = std::fwrite(data, 1, bytes, file_.get());
    position_ += written;
    return written == bytes;
}

int ZCHttp::finish(int curlResult) {
    int result = curlResult;
    file_.reset();
    if (openFailed_) {
        result = kCannotOpenFile;
    } else if (status_ >= kFirstErrorStatus) {
        const bool alreadyWhole =
            status_ == kStatusRangeNotSatisfiable && ranged_ && rangeStart_ > 0 && rangeTotal_ == rangeStart_;
        if (alreadyWhole) total_ = rangeStart_;
        result = alreadyWhole ? 0 : static_cast<int>(status_);
    } else if (result == CURLE_OK && !bodyStarted_) {
        // An empty body still makes (or empties) the target.
        if (!acceptBody()) result = kCannotOpenFile;
        file_.reset();
    }
    if (result != 0) engine::log("[Http]download failed (%d): %s", result, info().c_str());
    callbackDownloadDone();
    return result;
}

void ZCHttp::updateProgress(std::uint64_t) {
    if (callback_) callback_(*this, total_, position_, Phase::Progress);
}

void ZCHttp::callbackDownloadDone() {
    if (callback_) callback_(*this, total_, position_, Phase::Done);
}

std::size_t ZCHttp::headerCallback(char* data, std::size_t size, std::size_t count, void* self) {
    const std::size_t bytes = size * count;
    std::string line(data, bytes);
    if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
    static_cast<ZCHttp*>(self)->parseHeader(line);
    return bytes;
}

std::size_t ZCHttp::writeCallback(char* data, std::size_t size, std::size_t count, void* self) {
    auto* http = static_cast<ZCHttp*>(self);
    const std::size_t bytes = size * count;
    if (!http->bodyStarted_ && !http->acceptBody()) return 0;
    return http->writeChunk(data, bytes) ? bytes : 0;
}

int ZCHttp::progressCallback(void* self, long long, long long received, long long, long long) {
    static_cast<ZCHttp*>(self)->updateProgress(static_cast<std::uint64_t>(received));
    return 0;
}
