#include "net/update/ServerMgr.h"

#include <cinttypes>
#include <filesystem>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "app/platform/GamePlatform.h"
#include "app/profile/UserProfile.h"
#include "core/Log.h"
#include "core/Value.h"
#include "net/http/HttpConnector.h"
#include "protocol/ProtoCodec.h"

namespace {

std::string_view bytesOf(const unsigned char* data, unsigned int length) {
    return data ? std::string_view(reinterpret_cast<const char*>(data), length) : std::string_view();
}

bool isSoundName(const std::string& name) {
    for (const char* extension : {".m4a", ".mp3", ".ogg"}) {
        const std::size_t n = std::char_traits<char>::length(extension);
        if (name.size() >= n && name.compare(name.size() - n, n, extension) == 0) return true;
    }
    return false;
}

const char* kindName(ServerMgr::Kind kind) {
    switch (kind) {
        case ServerMgr::Kind::Default:
            return "checkDefaultFile";
        case ServerMgr::Kind::Other:
            return "checkOtherFile";
        case ServerMgr::Kind::Table:
            return "checkTableFile";
    }
    return "";
}

ServerMgr::ZoneReport& zoneReport() {
    static ServerMgr::ZoneReport report;
    return report;
}

}  // namespace

ServerMgr& ServerMgr::instance() {
    static ServerMgr manager;
    return manager;
}

ServerMgr::ServerMgr() {
    RandomReaderMgr::instance().setServerIdSource([] { return ServerMgr::instance().getCurServerID(); });
}

void ServerMgr::reset() {
    curServerId_ = 0;
    lastServers_.reset();
    serverList_.reset();
    artVer_.reset();
    tableVer_.reset();
    forceUpdate_ = false;
    anonymousToken_.clear();
    userName_.clear();
    password_.clear();
    token_.clear();
    updateUrl_.clear();
    lastVersion_.clear();
    thirdParty_ = 0;
    message_.clear();
    reqUrl_.clear();
    canAnonymous_ = false;
    moreGameFlag_ = false;
    bindRegistUrl_.clear();
    autoLogin_ = false;
    hasRegist_ = false;
}

bool ServerMgr::requestServerList(const std::string& url) {
    const std::string version = GamePlatform::instance()->getVersion();
    engine::logDebug("requestServerList: %s version=%s type=%s debug=%s", url.c_str(), version.c_str(), kClientType,
                     kDebugFlag);
    HttpConnector::instance().sendAsync(url + "?version=" + version + "&clienttype=" + kClientType +
                                        "&debug=" + kDebugFlag);
    return true;
}

void ServerMgr::setPbServerList(const unsigned char* data, unsigned int length) {
    serverList_ = std::make_unique<pb::PbServerList>();
    protocol::parsePartial(*serverList_, bytesOf(data, length));
    forceUpdate_ = serverList_->enforceupdate();
    lastVersion_ = serverList_->version();
    updateUrl_ = serverList_->updateurl();
    engine::logDebug("###parseServerList enForceUpdate=%d lastVersion=%s updateUrl=%s", forceUpdate_ ? 1 : 0,
                     lastVersion_.c_str(), updateUrl_.c_str());
    engine::logDebug("_moreGameFlag =%d", moreGameFlag_ ? 1 : 0);
}

void ServerMgr::printServerListInfo() const {
    if (!serverList_) return;
    for (const pb::PbServerInfo& server : serverList_->list())
        engine::logDebug("server id=%d name=%s status=%d tag=%d", server.serverid(), server.name().c_str(),
                         server.status(), server.tag());
}

void ServerMgr::load() {
    int id = UserProfile::instance()->numberForKey(kLastServerKey, kNoServer);
    engine::logDebug("load server id %d", id);
    if (id == kNoServer || isIllegalServerID(id)) id = getPriorityServerID();
    curServerId_ = id;
}

void ServerMgr::save() {
    UserProfile::instance()->saveKeyValue(kLastServerKey, std::to_string(curServerId_));
    UserProfile::instance()->writeToFile();
}

int ServerMgr::getServerIDByTag(int tag) const {
    if (!serverList_) return kNoServer;
    for (const pb::PbServerInfo& server : serverList_->list())
        if (server.status() != SERVER_STATUS_TEST && server.tag() == tag) return server.serverid();
    return kNoServer;
}

int ServerMgr::getPriorityServerID() const {
    for (int tag : {SERVER_TAG_2, SERVER_TAG_1, SERVER_TAG_0})
        if (const int id = getServerIDByTag(tag); id != kNoServer) return id;
    return kNoServer;
}

const pb::PbServerInfo* ServerMgr::getSereverInfo(int id) const {
    if (!serverList_) return nullptr;
    for (const pb::PbServerInfo& server : serverList_->list())
        if (server.serverid() == id) return &server;
    return nullptr;
}

bool ServerMgr::isIllegalServerID(int id) const {
    const pb::PbServerInfo* server = getSereverInfo(id);
    return !server || server->status() == SERVER_STATUS_TEST || server->status() == SERVER_STATUS_MAINTENANCE;
}

std::string ServerMgr::getArtRes() const {
    const pb::PbServerInfo* server = getCurSereverInfo();
    return server ? server->artres() : std::string();
}

std::string ServerMgr::getTableRes() const {
    const pb::PbServerInfo* server = getCurSereverInfo();
    return server ? server->tableres() : std::string();
}

void ServerMgr::setPbArtVer(const unsigned char* data, unsigned int length) {
    artVer_ = std::make_unique<pb::PbArtVer>();
    protocol::parsePartial(*artVer_, bytesOf(data, length));
    engine::logDebug("curserverid =%d", curServerId_);
    engine::logDebug("default__________");
    for (int version : artVer_->defaultver()) engine::logDebug("%d", version);
    engine::logDebug("other__________");
    for (int version : artVer_->otherver()) engine::logDebug("%d", version);
}

void ServerMgr::setPbTableVer(const unsigned char* data, unsigned int length) {
    tableVer_ = std::make_unique<pb::PbTableVer>();
    protocol::parsePartial(*tableVer_, bytesOf(data, length));
}

bool ServerMgr::versionList(Kind kind, VersionList& list) const {
    if (kind == Kind::Table) {
        if (!tableVer_) return false;
        list.versions.assign(tableVer_->tablever().begin(), tableVer_->tablever().end());
        list.sizes.assign(tableVer_->tablesize().begin(), tableVer_->tablesize().end());
        return true;
    }
    if (!artVer_) return false;
    const bool isDefault = kind == Kind::Default;
    const auto& versions = isDefault ? artVer_->defaultver() : artVer_->otherver();
    const auto& sizes = isDefault ? artVer_->defaultsize() : artVer_->othersize();
    list.versions.assign(versions.begin(), versions.end());
    list.sizes.assign(sizes.begin(), sizes.end());
    return true;
}

int ServerMgr::getRemoteVersion(Kind kind) const {
    VersionList list;
    if (!versionList(kind, list) || list.versions.empty()) return 0;
    return list.versions.back();
}

void ServerMgr::getFileUpdateList(Kind kind, std::vector<int>& versions, int local) const {
    VersionList list;
    if (!versionList(kind, list)) return;
    for (int version : list.versions)
        if (version > local) versions.push_back(version);
}

std::uint64_t ServerMgr::getFileUpdateSize(Kind kind, int local) const {
    VersionList list;
    if (!versionList(kind, list)) return 0;
    if (kind == Kind::Default && local == 0) return static_cast<std::uint64_t>(artVer_->lastdefaultsize());
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < list.versions.size(); ++i) {
        if (list.versions[i] <= local) continue;
        // A list with fewer sizes than versions counts the missing ones as nothing.
        const std::int64_t size = i < list.sizes.size() ? list.sizes[i] : 0;
        engine::logDebug("totalize + %lld ver=%d", static_cast<long long>(size), list.versions[i]);
        total += static_cast<std::uint64_t>(size > 0 ? size : 0);
    }
    return total;
}

bool ServerMgr::checkFile(Kind kind, int local) const {
    engine::logDebug("====== %s version =%d", kindName(kind), local);
    VersionList list;
    if (!versionList(kind, list)) return false;
    bool newer = false;
    for (int version : list.versions) {
        engine::logDebug("%d", version);
        newer = newer || version > local;
    }
    return newer;
}

std::uint64_t ServerMgr::getNewOtherUpdaeSize() const {
    return artVer_ ? static_cast<std::uint64_t>(std::max<std::int64_t>(artVer_->lastothersize(), 0)) : 0;
}

void ServerMgr::saveCache() {
    UserProfile& profile = *UserProfile::instance();
    profile.saveKeyValue(kUserNameKey, userName_);
    profile.saveProtectedValue(kPasswordKey, password_);
    profile.writeToFile();
}

void ServerMgr::saveAnonymousToken() {
    if (anonymousToken_.empty()) return;
    UserProfile::instance()->saveProtectedValue(kGuestTokenKey, anonymousToken_);
    UserProfile::instance()->writeToFile();
}

void ServerMgr::loadAnonymousToken() {
    UserProfile::instance()->readFromFile();
    anonymousToken_ = UserProfile::instance()->protectedValueForKey(kGuestTokenKey, UserProfile::LegacyForm::Base64);
}

bool ServerMgr::uncompressSoundRes(bool skipWhenPresent) {
    RandomReaderMgr& readers = RandomReaderMgr::instance();
    const std::vector<std::string> names = readers.getArtNameList();
    const std::string folder = readers.getSoundDir();
    std::error_code ignored;
    if (skipWhenPresent && std::filesystem::is_directory(folder, ignored)) {
        engine::logDebug("ServerMgr::uncompressSoundRes 已解压");
        return true;
    }
    FileUtil::makeDir(folder);
    bool written = true;
    for (const std::string& name : names) {
        if (!isSoundName(name)) continue;
        if (!ZipUtil::isSafeEntryName(name)) {
            engine::logError("[ERROR]ServerMgr::uncompressSoundRes skips the unsafe name %s", name.c_str());
            continue;
        }
        engine::logDebug("解压音频%s", name.c_str());
        const auto data = readers.readArtFile(name.c_str());
        if (!data || data->empty()) continue;
        const std::string path = folder + name;
        FileUtil::makeDir(FileUtil::getParent(path));
        if (FileUtil::writeDataToFile(path.c_str(), data->data(), static_cast<int>(data->size())) != 0) written = false;
    }
    // A folder cut short would be left as it is by every later start.
    if (!written) FileUtil::deleteFile(folder);
    return written;
}

void ServerMgr::setZoneReport(ZoneReport report) { zoneReport() = std::move(report); }

void ServerMgr::notifyZone() {
    const pb::PbServerInfo* server = getCurSereverInfo();
    const ZoneReport& report = zoneReport();
    if (!server || !report.role || !report.notify) return;
    const Role player = report.role();
    const engine::Ref<engine::Dictionary> zone = engine::Dictionary::create();
    zone->set("login_info_zone_id", engine::String::create(std::to_string(getCurServerID())));
    zone->set("login_info_zone_name", engine::String::create(server->name()));
    zone->set("login_info_role_id", engine::String::create(std::to_string(player.id)));
    zone->set("login_info_role_name", engine::String::create(player.name));
    zone->set("login_info_role_level", engine::String::create(std::to_string(player.level)));
    report.notify(zone.get());
}
