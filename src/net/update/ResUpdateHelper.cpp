#include "net/update/ResUpdateHelper.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/util/DataBlock.h"
#include "core/Log.h"
#include "net/update/ServerMgr.h"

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

int ResUpdateHelper::getTotalLocalVersion() const {
    return getDefaultLocalVersion() + getOtherLocalVersion() + getTableLocalVersion();
}

int ResUpdateHelper::getTotalRemoteVersion() const {
    const ServerMgr& servers = ServerMgr::instance();
    return servers.getDefaultRemoteVersion() + servers.getOtherRemoteVersion() + servers.getTableRemoteVersion();
}

std::uint64_t ResUpdateHelper::getAllUpdateSize() const {
    const ServerMgr& servers = ServerMgr::instance();
    std::uint64_t size = servers.getDefaultFileUpdateSize(getDefaultLocalVersion());
    if (!isOtherPackageMissing()) size += servers.getOtherFileUpdateSize(getOtherLocalVersion());
    return size + servers.getTableFileUpdateSize(getTableLocalVersion());
}

bool ResUpdateHelper::checkNeedUpdate() const {
    const ServerMgr& servers = ServerMgr::instance();
    const bool defaultNewer = servers.checkFile(ServerMgr::Kind::Default, getDefaultLocalVersion());
    const bool otherNewer =
        !isOtherPackageMissing() && servers.checkFile(ServerMgr::Kind::Other, getOtherLocalVersion());
    const bool tableNewer = servers.checkFile(ServerMgr::Kind::Table, getTableLocalVersion());
    return defaultNewer || otherNewer || tableNewer;
}

int ResUpdateHelper::unzipDefault() const {
    const std::string path = kShippedDefault;
    engine::logDebug("expFile not delivered | %s", path.c_str());
    engine::logDebug("unzipDefault ANDROID!! %s", path.c_str());
    return ZipUtil::unzipInAssets(path, RandomReaderMgr::instance().getArtDir());
}

int ResUpdateHelper::unzipTable() const {
    return ZipUtil::unzipInAssets(kShippedTable, RandomReaderMgr::instance().getTableDir());
}

int ResUpdateHelper::unzipOther() const {
    return ZipUtil::unzipInAssets(kShippedOther, RandomReaderMgr::instance().getArtDir());
}
