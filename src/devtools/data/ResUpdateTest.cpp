/*
 * Runs the steps of a resource update singly: requests whose replies come back later, and unzip,
 * patch and delta work on local files. Senders push a kind onto pending_, and onHttpData pops one
 * per reply and hands the bytes to the matching ServerMgr setter; checkNeedUpdate later asks that
 * same ServerMgr for its update lists. On the file side, downLoadRes saves the patch under the
 * path that patchFile reads, so it has to run first.
 */
#include "devtools/data/ResUpdateTest.h"

#include <array>

#include "app/file/FileUtil.h"
#include "app/file/VcDiffUtil.h"
#include "app/file/ZipUtil.h"
#include "core/Log.h"
#include "devtools/DevSettings.h"
#include "io/FileUtils.h"
#include "net/http/HttpConnector.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"

namespace {

constexpr const char* kResultFolder = "test/result/";
constexpr const char* kPatchFolder = "test/patch/";
// The delta's two inputs are looked up by the engine's file search, while the other paths here are
// joined to the writable root.
constexpr const char* kDeltaSource = "test/vcdiff/text_old.txt";
constexpr const char* kDelta = "test/vcdiff/text_patch.bin";
constexpr const char* kPatchOutput = "patch-out.txt";
constexpr const char* kSdZip = "download/delta_default_111_112.zip";

constexpr std::array<TestEntry<ResUpdateTest>, 10> kEntries{{
    {"unzipRes", &ResUpdateTest::unzipRes},
    {"unzipSD", &ResUpdateTest::unzipSD},
    {"sendHttpGetURL", &ResUpdateTest::sendHttpGetURL},
    {"getLoaclVersion", &ResUpdateTest::getLoaclVersion},
    {"sendHttpGetServerVersion", &ResUpdateTest::sendHttpGetServerVersion},
    {"checkNeedUpdate", &ResUpdateTest::checkNeedUpdate},
    {"downLoadRes", &ResUpdateTest::downLoadRes},
    {"patchFile", &ResUpdateTest::patchFile},
    {"patchRes", &ResUpdateTest::patchRes},
    {"getUpdateFileSize", &ResUpdateTest::getUpdateFileSize},
}};

// Callers append relative paths directly, so the value has to end in a slash: with "/data/",
// kSdZip becomes "/data/download/delta_default_111_112.zip".
std::string root() { return FileUtil::getWritableRoot(); }

bool accepted(int code) { return code == ResUpdateTest::kHttpOk || code == ResUpdateTest::kHttpPartial; }

}  // namespace

// The connector is a singleton that holds this scene as its listener. Without the withdrawal, a
// reply arriving after the scene has gone would be delivered to a destroyed object.
ResUpdateTest::~ResUpdateTest() { HttpConnector::instance().clearListener(this); }

void ResUpdateTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<ResUpdateTest>(kEntries, names);
}

void ResUpdateTest::subTestSelected(const char* name) { runEntry<ResUpdateTest>(*this, kEntries, name); }

void ResUpdateTest::unzipRes() { ResUpdateHelper::instance().unzipDefault(); }

void ResUpdateTest::unzipSD() { ZipUtil::unzipToFolder(root() + kSdZip, root() + kResultFolder); }

void ResUpdateTest::sendHttpGetURL() {
    const std::string base = DevSettings::instance().serverBase(DevSettings::kAccountPort);
    // Without a server base nothing is sent and nothing is queued, so pending_ still matches the
    // requests made.
    if (base.empty()) return;
    // sendHttpGetServerVersion does not register the scene itself, so this entry has to run before
    // it for the replies to arrive here.
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(base + kServerListPath);
    pending_.push_back(KIND_SERVER_LIST);
}

void ResUpdateTest::getLoaclVersion() {
    const ResUpdateHelper& helper = ResUpdateHelper::instance();
    engine::log("getLoaclVersion localOtherVersion = %d, localTableVersion = %d localDefaultVersion = %d",
                helper.getOtherLocalVersion(), helper.getTableLocalVersion(), helper.getDefaultLocalVersion());
}

// Adds one kind per request, art before table. From an empty queue this leaves [1, 2], so the
// first reply is taken as the art versions and the second as the table versions.
void ResUpdateTest::sendHttpGetServerVersion() {
    HttpConnector::instance().sendAsync(ServerMgr::instance().getArtRes() + "/" + "art.ver");
    pending_.push_back(KIND_ART_VERSIONS);
    HttpConnector::instance().sendAsync(ServerMgr::instance().getTableRes() + "/" + "table.ver");
    pending_.push_back(KIND_TABLE_VERSIONS);
}

void ResUpdateTest::checkNeedUpdate() {
    const ResUpdateHelper& helper = ResUpdateHelper::instance();
    engine::log("checkNeedUpdate needUpdate = %d", helper.checkNeedUpdate() ? 1 : 0);
    // One vector is passed to all three list calls, each with the local version of its own kind,
    // and is logged after the last.
    std::vector<int> versions;
    ServerMgr& servers = ServerMgr::instance();
    servers.getDefaultFileUpdateList(versions, helper.getDefaultLocalVersion());
    servers.getOtherFileUpdateList(versions, helper.getOtherLocalVersion());
    servers.getTableFileUpdateList(versions, helper.getTableLocalVersion());
    for (const int version : versions) engine::log("checkNeedUpdate updateVersion = %d", version);
}

void ResUpdateTest::downLoadRes() {
    const std::string base = DevSettings::instance().serverBase(DevSettings::kAccountPort);
    if (base.empty()) return;
    ResFolderUpdate update(root());
    update.downloadPatch(base + kPatchPath, root() + ResFolderUpdate::kDownloadFolder + kPatchName);
}

// Applies the downloaded patch to the test result folder, the same one unzipSD unpacks into, and
// logs that folder's version before and after so the effect can be seen.
void ResUpdateTest::patchFile() {
    const std::string folder = root() + kResultFolder;
    const std::string versionFile = folder + ResUpdateHelper::kDefaultVersionFile;
    const ResUpdateHelper& helper = ResUpdateHelper::instance();
    engine::log("patchFile before version = %d", helper.getFileVersion(versionFile));
    ResFolderUpdate update(root());
    update.handlePatch(root() + ResFolderUpdate::kDownloadFolder + kPatchName, folder);
    engine::log("patchFile after version = %d", helper.getFileVersion(versionFile));
}

void ResUpdateTest::patchRes() {
    const std::string output = root() + kPatchFolder;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string source = files.fullPathForFilename(kDeltaSource);
    const std::string delta = files.fullPathForFilename(kDelta);
    const std::string target = output + kPatchOutput;
    // The output folder has to exist before the patch writes its target there.
    FileUtil::makeDir(output);
    engine::log("srcFile=%s", source.c_str());
    engine::log("patchFile=%s", delta.c_str());
    engine::log("outFile=%s", target.c_str());
    VcDiffUtil::patch(source, delta, target);
    const auto bytes = files.getFileData(target);
    if (!bytes) {
        engine::log("Fail to patch the new file");
        return;
    }
    // The bytes carry no terminating zero, so their length is passed as the precision to stop the
    // print at the end of the data.
    engine::log("Output:\n%.*s\n", static_cast<int>(bytes->size()), reinterpret_cast<const char*>(bytes->data()));
}

void ResUpdateTest::getUpdateFileSize() {
    engine::log("getUpdateFileSize size = %lld",
                static_cast<long long>(ResUpdateHelper::instance().getAllUpdateSize()));
}

void ResUpdateTest::onHttpData(int code, const unsigned char* data, unsigned int length) {
    // Logged before the queue is looked at, so a reply that no kind is waiting for still leaves a
    // trace.
    engine::log("onHttpData rtCode=%d, len=%d", code, static_cast<int>(length));
    if (pending_.empty()) return;
    const int kind = pending_.front();
    // The kind is taken off before the status is checked, so a failed reply uses up its place.
    // With [1, 2] queued, a 404 followed by a 200 logs the art failure and still gives the second
    // reply to setPbTableVer.
    pending_.pop_front();
    switch (kind) {
        case KIND_SERVER_LIST:
            if (accepted(code)) {
                ServerMgr::instance().setPbServerList(data, length);
            } else {
                engine::log("handlerHttpGetServerList response code =%d", code);
            }
            break;
        case KIND_ART_VERSIONS:
            if (accepted(code)) {
                ServerMgr::instance().setPbArtVer(data, length);
            } else {
                engine::log("handlerHttpGetArtServerVersion response code =%d", code);
            }
            break;
        case KIND_TABLE_VERSIONS:
            if (accepted(code)) {
                ServerMgr::instance().setPbTableVer(data, length);
            } else {
                engine::log("handlerHttpGetTableServerVersion response code =%d", code);
            }
            break;
        default:
            break;
    }
}
