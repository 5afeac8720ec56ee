/*
 * Answers from the version files on disk which resource parts are installed and whether the server
 * lists something newer, and installs or repairs parts from the shipped zips. Versions are read
 * from disk on each call, so a finished install or a deleted version file shows at once. The
 * install steps first look at the version, then at the archive's damage, and reach the one
 * unpacking routine that serves all parts. Deleting a version file is the way a part is marked for
 * a fresh download.
 */
#include "net/update/ResUpdateHelper.h"

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/util/DataBlock.h"
#include "core/Log.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ServerMgr.h"

namespace {

constexpr size_t kMaxVersionBytes = 64;

// The version that a package brings, 0 when it brings none.
int versionInZip(const std::string& zip, const char* versionFile) {
    // A zip without a readable version file counts as 0, which is below any installed version, so
    // healing never unpacks it over an installed part.
    const auto bytes = ZipUtil::readEntry(zip.c_str(), versionFile, kMaxVersionBytes);
    if (!bytes || bytes->empty()) return 0;
    DataBlock block(bytes->data(), static_cast<unsigned int>(bytes->size()));
    return block.readInt();
}

// Joins the names for the log: "a" and "b" give "a, b", and no names give an empty text.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

ResUpdateHelper& ResUpdateHelper::instance() {
    static ResUpdateHelper helper;
    return helper;
}

int ResUpdateHelper::getFileVersion(const std::string& path) const {
    if (!FileUtil::isFileExistInSD(path)) {
        engine::logDebug("file not found %s", path.c_str());
        return 0;
    }
    const auto data = FileUtil::getFileDataFromSD(path.c_str());
    if (!data || data->empty()) {
        engine::log("getFileVersion file not found. %s", path.c_str());
        return 0;
    }
    DataBlock block(data->data(), static_cast<unsigned int>(data->size()));
    return block.readInt();
}

int ResUpdateHelper::getDefaultLocalVersion() const {
    return getFileVersion(RandomReaderMgr::instance().getArtDir() + kDefaultVersionFile);
}

int ResUpdateHelper::getOtherLocalVersion() const {
    return getFileVersion(RandomReaderMgr::instance().getArtDir() + kOtherVersionFile);
}

int ResUpdateHelper::getTableLocalVersion() const {
    return getFileVersion(RandomReaderMgr::instance().getTableDir() + kTableVersionFile);
}

// A part that is not installed adds 0, so default 3, no other part and table 5 give 8.
int ResUpdateHelper::getTotalLocalVersion() const {
    return getDefaultLocalVersion() + getOtherLocalVersion() + getTableLocalVersion();
}

int ResUpdateHelper::getTotalRemoteVersion() const {
    const ServerMgr& servers = ServerMgr::instance();
    return servers.getDefaultRemoteVersion() + servers.getOtherRemoteVersion() + servers.getTableRemoteVersion();
}

// The other part is left out while it is missing, because the update chain skips it too; its full
// package is fetched separately.
std::uint64_t ResUpdateHelper::getAllUpdateSize() const {
    const ServerMgr& servers = ServerMgr::instance();
    std::uint64_t size = servers.getDefaultFileUpdateSize(getDefaultLocalVersion());
    if (!isOtherPackageMissing()) size += servers.getOtherFileUpdateSize(getOtherLocalVersion());
    return size + servers.getTableFileUpdateSize(getTableLocalVersion());
}

bool ResUpdateHelper::checkNeedUpdate() const {
    const ServerMgr& servers = ServerMgr::instance();
    // The results are stored before they are combined, so a newer default part does not keep the
    // remaining parts from being checked.
    const bool defaultNewer = servers.checkFile(ServerMgr::Kind::Default, getDefaultLocalVersion());
    const bool otherNewer =
        !isOtherPackageMissing() && servers.checkFile(ServerMgr::Kind::Other, getOtherLocalVersion());
    const bool tableNewer = servers.checkFile(ServerMgr::Kind::Table, getTableLocalVersion());
    return defaultNewer || otherNewer || tableNewer;
}

// Leaves the installed version at its default of 0 in unpackShipped, which turns the healing
// branch off: the shipped zip is unpacked whatever version the folder holds.
int ResUpdateHelper::unzipDefault() const {
    const std::string path = kShippedDefault;
    engine::logDebug("expFile not delivered | %s", path.c_str());
    engine::logDebug("unzipDefault ANDROID!! %s", path.c_str());
    return unpackShipped(kShippedDefault, RandomReaderMgr::instance().getArtDir(), kDefaultVersionFile);
}

int ResUpdateHelper::unzipTable() const {
    return unpackShipped(kShippedTable, RandomReaderMgr::instance().getTableDir(), kTableVersionFile);
}

// This part shares the art folder with the default part; install() keeps the folder's other files,
// so unpacking one does not remove the other.
int ResUpdateHelper::unzipOther() const {
    return unpackShipped(kShippedOther, RandomReaderMgr::instance().getArtDir(), kOtherVersionFile);
}

int ResUpdateHelper::installDefault() const {
    // Runs before the default part's early return, so a damaged other part is dropped on every
    // path. The return value tells nothing about it.
    dropDamagedOther();
    const int installed = getDefaultLocalVersion();
    if (installed < 1) return unzipDefault();
    return healIfDamaged(RandomReaderMgr::instance().getArtDir(), kDefaultIndex, kDefaultVersionFile, installed,
                         kShippedDefault);
}

int ResUpdateHelper::installTable() const {
    const int installed = getTableLocalVersion();
    if (installed < 1) return unzipTable();
    return healIfDamaged(RandomReaderMgr::instance().getTableDir(), kTableIndex, kTableVersionFile, installed,
                         kShippedTable);
}

int ResUpdateHelper::healIfDamaged(const std::string& folder, const char* index, const char* versionFile, int installed,
                                   const char* shipped) const {
    // Nothing damaged is success without touching the folder. Otherwise the installed version goes
    // along, so that an older shipped zip cannot take the part backwards.
    const std::vector<std::string> damaged = RandomReader::damagedFiles(folder, index);
    if (damaged.empty()) return 0;
    return unpackShipped(shipped, folder, versionFile, installed, listed(damaged));
}

// With `installed` above 0 a damaged part is healed: a shipped package older than the part is not unpacked; the
// part's version goes instead, so that the update fetches the newest whole package.
int ResUpdateHelper::unpackShipped(const char* shipped, const std::string& folder, const char* versionFile,
                                   int installed, const std::string& damage) const {
    // The version check sits inside the callback because the zip's path on disk is known only
    // here.
    const auto unpack = [&](const std::string& zip, const std::string& target) {
        // With version 7 installed and damaged, a shipped 5 is not unpacked: the version file goes
        // and the result is 0, since no unpacking failed. A shipped 7 or 9 is unpacked over the
        // part.
        if (installed > 0 && versionInZip(zip, versionFile) < installed) {
            engine::log("The resources in %s are damaged (%s); they will be downloaded again", target.c_str(),
                        damage.c_str());
            // Without this file the part reads as version 0, for which the updater takes the full
            // default package instead of deltas that would need intact files.
            FileUtil::deleteFile(target + versionFile);
            return 0;
        }
        if (installed > 0)
            engine::log("The resources in %s are damaged (%s); they are unpacked again from %s", target.c_str(),
                        damage.c_str(), shipped);
        // A failed install leaves the folder as it was, so the extracted sounds are kept as well
        // and still match the art.
        const int result = ResFolderUpdate(FileUtil::getWritableRoot()).install(target, zip);
        // Sounds are extracted from the art once its folder is new, so that none of an earlier install stays.
        if (result == 0 && std::string(versionFile) == kDefaultVersionFile)
            FileUtil::deleteFile(RandomReaderMgr::instance().getSoundDir());
        return result;
    };
    return ZipUtil::unzipInAssets(shipped, folder, unpack);
}

void ResUpdateHelper::dropDamagedOther() const {
    // A part that is not installed has nothing to drop, and its archive is not examined.
    if (getOtherLocalVersion() < 1) return;
    const std::string art = RandomReaderMgr::instance().getArtDir();
    const std::vector<std::string> damaged = RandomReader::damagedFiles(art, kOtherIndex);
    if (damaged.empty()) return;
    engine::log("The other resources in %s are damaged (%s); they will be downloaded again", art.c_str(),
                listed(damaged).c_str());
    // Removing the version file makes isOtherPackageMissing() true, so the size, the check and the
    // update chain all pass the part over until its full package is fetched. The damaged big files
    // themselves are not deleted here.
    FileUtil::deleteFile(art + kOtherVersionFile);
    FileUtil::deleteFile(art + kOtherIndex);
}
