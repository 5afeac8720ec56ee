#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"

class ZCHttp;

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// Developer checks of the download side by hand: the resumable downloader and the engine's HTTP client against the
// developer patch server, URL coding of a sample text, and the resource update of the "other" package.
class UrlTest : public BaseTest {
public:
    static constexpr const char* kPatchFile = "delta_default_204_205.zip";
    static constexpr const char* kPatchPath = "/mq8/dist/delta_default_204_205.zip";
    // A text of 344 characters in Base64 form.
    static const char* const kSampleText;

    static const char* getName() { return "Url"; }
    static engine::Ref<UrlTest> create() { return createTestScene<UrlTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addLink();
    void addEngineRequest();
    void downloadNewOther();
    void readCharacterFragmentDataMgr();
    void urlencode();
    void urldecode();

    void downloadProgress(ZCHttp* downloader, std::uint64_t total, std::uint64_t now, int stats);
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);

    // The developer patch server's address of the patch; empty without a host.
    static std::string patchUrl();
};
