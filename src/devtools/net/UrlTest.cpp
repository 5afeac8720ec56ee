/*
 * Exercises downloading, resource updating, fragment data loading and URL coding through entries
 * picked by name. The two patch entries share patchUrl and treat its empty result as no server:
 * addLink fetches the file through a downloader of its own and reports in downloadProgress, while
 * addEngineRequest hands a request to the engine's client and gets its answer later in
 * onHttpRequestCompleted. The remaining entries call straight into the application's own classes.
 */
#include "devtools/net/UrlTest.h"

#include <array>

#include "app/file/FileUtil.h"
#include "app/scene/SceneMgr.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "devtools/DevSettings.h"
#include "entry/ResUpdateScene.h"
#include "io/HttpClient.h"
#include "net/http/ZCHttp.h"

// Adjacent literals are joined by the compiler into one string without breaks, so a piece may be
// cut at any character.
const char* const UrlTest::kSampleText =
    "VmVsdHJhbmUgZGV2ZWxvcGVyIHNhbXBsZTogdGhlIHJvYWQgZnJvbSB0aGUgaGFyYm91ciB0byB0aGUgaGlsbHMgaXMgbG9uZywgdGhlIGxhbnRl"
    "cm5zIGFyZSBsaXQgYXQgZHVzaywgYW5kIGV2ZXJ5IHRyYXZlbGxlciB3aG8gYXNrcyB0aGUgd2F5IGlzIHRvbGQgdG8gZm9sbG93IHRoZSByaXZl"
    "ciB1bnRpbCB0aGUgYnJpZGdlIG9mIGdyZXkgc3RvbmVzLCB0aGVuIHRvIHR1cm4gdG93YXJkcyB0aGUgYmVsbCB0b3dlciB0aGF0IHJpbmdzIGF0IG"
    "5vb24g";

namespace {

constexpr const char* kEngineRequestTag = "GET test1";

constexpr std::array<TestEntry<UrlTest>, 6> kEntries{{
    {"addLink", &UrlTest::addLink},
    {"addEngineRequest", &UrlTest::addEngineRequest},
    {"downloadNewOther", &UrlTest::downloadNewOther},
    {"readCharacterFragmentDataMgr", &UrlTest::readCharacterFragmentDataMgr},
    {"urlencode", &UrlTest::urlencode},
    {"urldecode", &UrlTest::urldecode},
}};

}  // namespace

void UrlTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<UrlTest>(kEntries, names); }

void UrlTest::subTestSelected(const char* name) { runEntry<UrlTest>(*this, kEntries, name); }

std::string UrlTest::patchUrl() {
    const std::string base = DevSettings::instance().serverBase(DevSettings::kPatchPort);
    // An empty base is returned as it is; adding the path would make a string that is not empty
    // yet has no host, and the callers' checks would let it through.
    return base.empty() ? base : base + kPatchPath;
}

void UrlTest::addLink() {
    const std::string url = patchUrl();
    const std::string relative = std::string("download/") + kPatchFile;
    const std::string target = FileUtil::getWritableRoot() + relative;
    engine::log("url =%s", url.c_str());
    engine::log("targetFile =%s", target.c_str());
    // The downloader lives only for this call, unlike the request in addEngineRequest, which can
    // outlast the scene.
    ZCHttp downloader;
    downloader.setCallback([this](ZCHttp& http, std::uint64_t total, std::uint64_t now, ZCHttp::Phase phase) {
        downloadProgress(&http, total, now, static_cast<int>(phase));
    });
    // Measured before the download, so it shows what an earlier run left on disk.
    engine::log("downloadPatch fileSize = %lld", static_cast<long long>(FileUtil::fileSizeInWritePath(target.c_str())));
    // Comes after the logging, so without a host the paths and the present size are still
    // reported, but no folder is made and nothing is fetched.
    if (url.empty()) return;
    // The folder is made first, since the target file lies inside it.
    FileUtil::makeDir(FileUtil::getWritableRoot() + "download/");
    const int code = downloader.downloadToFile(url, target);
    engine::log("start downloadToFile.");
    engine::log("code=%d", code);
}

void UrlTest::downloadProgress(ZCHttp* downloader, std::uint64_t total, std::uint64_t now, int stats) {
    // The casts match the unsigned 64-bit counts to %lld; stats is the phase's enumerator as a
    // number.
    engine::log("total=%lld, now=%lld, stats=%d", static_cast<long long>(total), static_cast<long long>(now), stats);
    // The status is read from the downloader's own record of the reply, which never fails.
    constexpr int kQueryOk = 0;
    if (downloader) engine::log("CURLcode =%d, responseCode=%d", kQueryOk, static_cast<int>(downloader->httpStatus()));
}

void UrlTest::addEngineRequest() {
    const std::string url = patchUrl();
    if (url.empty()) return;
    auto request = engine::make<engine::HttpRequest>();
    request->setMethod(engine::HttpRequest::Method::Get);
    request->setUrl(url);
    // The tag only labels the request; the answer is routed by the callback set below.
    request->setTag(kEngineRequestTag);
    // The answer may come after the scene is gone.
    engine::Weak<UrlTest> self(this);
    request->setResponseCallback([self](engine::HttpClient& client, const engine::HttpResponse& response) {
        if (self) self->onHttpRequestCompleted(&client, &response);
    });
    engine::HttpClient::instance().send(request);
}

void UrlTest::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    // A null response logs nothing. The client argument is unnamed because only the response is
    // read.
    if (!response) return;
    engine::log("rtCode = %d", static_cast<int>(response->code));
    engine::log("data size =%ld", static_cast<long>(response->body.size()));
}

void UrlTest::downloadNewOther() {
    engine::Ref<ResUpdateScene> update = ResUpdateScene::create();
    if (!update) return;
    // The mode is set before the scene is handed to the manager, so it is in place when the scene
    // is shown.
    update->initMode(ResUpdateScene::MODE_NEW_OTHER);
    SceneMgr::instance()->gotoScene(update.get());
}

void UrlTest::readCharacterFragmentDataMgr() { CharacterFragmentDataMgr::instance().loadFromFile(); }

void UrlTest::urlencode() { StringUtil::UrlEncode(kSampleText); }

// Encodes first, so the decoder gets its input in the form the encoder produces.
void UrlTest::urldecode() { StringUtil::UrlDecode(StringUtil::UrlEncode(kSampleText)); }
