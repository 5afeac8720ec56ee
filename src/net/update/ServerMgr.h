#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"

namespace engine {
class Dictionary;
}

// The directory of game servers and remote resource versions, and the login cache of the entry screens.
//
// It keeps the last server list, art and table version lists and login history; chooses the current server and
// remembers it in the profile; answers which remote versions are newer than the local ones and what they weigh;
// keeps the account values (the password and guest token are stored in the profile only in protected form); and
// unpacks the sounds of the art archive into their own folder.
//
// A server in maintenance may become the default choice by tag but is never taken as the remembered one.
class ServerMgr {
public:
    static constexpr const char* kLastServerKey = "KEY_LAST_SERVER_ID";
    static constexpr const char* kUserNameKey = "userName";
    static constexpr const char* kPasswordKey = "password";
    static constexpr const char* kGuestTokenKey = "temp_info";
    static constexpr const char* kClientType = "2";
    static constexpr const char* kDebugFlag = "false";
    static constexpr int kNoServer = -1;

    enum ServerStatus : int { SERVER_STATUS_TEST = 0, SERVER_STATUS_MAINTENANCE = 1 };
    enum ServerTag : int { SERVER_TAG_0 = 0, SERVER_TAG_1 = 1, SERVER_TAG_2 = 2 };
    enum class Kind { Default, Other, Table };

    static ServerMgr& instance();
    virtual ~ServerMgr() = default;

    bool requestServerList(const std::string& url);
    void setPbServerList(const unsigned char* data, unsigned int length);
    const pb::PbServerList* getServerList() const { return serverList_.get(); }
    void printServerListInfo() const;

    void load();
    void save();
    int getServerIDByTag(int tag) const;
    int getPriorityServerID() const;
    const pb::PbServerInfo* getSereverInfo(int id) const;
    const pb::PbServerInfo* getCurSereverInfo() const { return getSereverInfo(curServerId_); }
    bool isIllegalServerID(int id) const;
    std::string getArtRes() const;
    std::string getTableRes() const;

    void setLastLoginServerIds(std::unique_ptr<pb::PbHistoryServer> history) { lastServers_ = std::move(history); }
    const pb::PbHistoryServer* getLastServerIds() const { return lastServers_.get(); }

    void setPbArtVer(const unsigned char* data, unsigned int length);
    void setPbTableVer(const unsigned char* data, unsigned int length);
    const pb::PbArtVer* getArtVer() const { return artVer_.get(); }
    const pb::PbTableVer* getTableVer() const { return tableVer_.get(); }

    // The newest listed version of a kind; 0 without a list.
    int getRemoteVersion(Kind kind) const;
    // Appends every listed version above `local`, in list order.
    void getFileUpdateList(Kind kind, std::vector<int>& versions, int local) const;
    // Bytes of the versions above `local`; for the default part at version 0, the full package.
    std::uint64_t getFileUpdateSize(Kind kind, int local) const;
    bool checkFile(Kind kind, int local) const;
    void getDefaultFileUpdateList(std::vector<int>& versions, int local) const {
        getFileUpdateList(Kind::Default, versions, local);
    }
    void getOtherFileUpdateList(std::vector<int>& versions, int local) const {
        getFileUpdateList(Kind::Other, versions, local);
    }
    void getTableFileUpdateList(std::vector<int>& versions, int local) const {
        getFileUpdateList(Kind::Table, versions, local);
    }
    std::uint64_t getDefaultFileUpdateSize(int local) const { return getFileUpdateSize(Kind::Default, local); }
    std::uint64_t getOtherFileUpdateSize(int local) const { return getFileUpdateSize(Kind::Other, local); }
    std::uint64_t getTableFileUpdateSize(int local) const { return getFileUpdateSize(Kind::Table, local); }
    int getDefaultRemoteVersion() const { return getRemoteVersion(Kind::Default); }
    int getOtherRemoteVersion() const { return getRemoteVersion(Kind::Other); }
    int getTableRemoteVersion() const { return getRemoteVersion(Kind::Table); }
    std::uint64_t getNewOtherUpdaeSize() const;

    void saveCache();
    void saveAnonymousToken();
    void loadAnonymousToken();
    // Writes every ".m4a", ".mp3" and ".ogg" of the art archive into the sound folder. Names that are absolute or
    // climb out with ".." are skipped. With skipWhenPresent, an existing sound folder is left as it is.
    bool uncompressSoundRes(bool skipWhenPresent);
    // Tells the channel login the current server and who plays on it; nothing without a current server.
    void notifyZone();
    // Who plays and where the zone is told: the player state and the channel login above the connection, which the
    // game installs before main (startup/GameHooks). Without both no zone is told.
    struct Role {
        int id = 0;
        std::string name;
        int level = 0;
    };
    struct ZoneReport {
        std::function<Role()> role;
        std::function<void(const engine::Dictionary*)> notify;
    };
    static void setZoneReport(ZoneReport report);

    virtual int getCurServerID() const { return curServerId_; }
    virtual void setCurServerID(int id) { curServerId_ = id; }
    virtual std::string getAnonymousToken() const { return anonymousToken_; }
    virtual void setAnonymousToken(std::string token) { anonymousToken_ = std::move(token); }
    virtual int getThirdParty() const { return thirdParty_; }
    virtual void setThirdParty(int value) { thirdParty_ = value; }
    virtual std::string getUserName() const { return userName_; }
    virtual void setUserName(std::string name) { userName_ = std::move(name); }
    virtual std::string getPassword() const { return password_; }
    virtual void setPassword(std::string password) { password_ = std::move(password); }
    virtual std::string getToken() const { return token_; }
    virtual void setToken(std::string token) { token_ = std::move(token); }
    virtual std::string getMessage() const { return message_; }
    virtual void setMessage(std::string message) { message_ = std::move(message); }
    virtual std::string getReqUrl() const { return reqUrl_; }
    virtual void setReqUrl(std::string url) { reqUrl_ = std::move(url); }
    virtual std::string getUpdateUrl() const { return updateUrl_; }
    virtual void setUpdateUrl(std::string url) { updateUrl_ = std::move(url); }
    virtual std::string getLastVersion() const { return lastVersion_; }
    virtual void setLastVersion(std::string version) { lastVersion_ = std::move(version); }
    virtual bool getCanAnonymous() const { return canAnonymous_; }
    virtual void setCanAnonymous(bool value) { canAnonymous_ = value; }
    virtual bool getMoreGameFlag() const { return moreGameFlag_; }
    virtual void setMoreGameFlag(bool value) { moreGameFlag_ = value; }
    virtual std::string getbindRegistUrl() const { return bindRegistUrl_; }
    virtual void setbindRegistUrl(std::string url) { bindRegistUrl_ = std::move(url); }
    virtual bool getAutoLogin() const { return autoLogin_; }
    virtual void setAutoLogin(bool value) { autoLogin_ = value; }
    virtual bool getHasRegist() const { return hasRegist_; }
    virtual void setHasRegist(bool value) { hasRegist_ = value; }
    bool isForceUpdate() const { return forceUpdate_; }

    // Drops every list and value (tests).
    void reset();

private:
    ServerMgr();
    struct VersionList {
        std::vector<int> versions;
        std::vector<std::int64_t> sizes;
    };
    bool versionList(Kind kind, VersionList& list) const;

    int curServerId_ = 0;
    std::unique_ptr<pb::PbHistoryServer> lastServers_;
    std::unique_ptr<pb::PbServerList> serverList_;
    std::unique_ptr<pb::PbArtVer> artVer_;
    std::unique_ptr<pb::PbTableVer> tableVer_;
    bool forceUpdate_ = false;
    std::string anonymousToken_;
    int thirdParty_ = 0;
    std::string userName_;
    std::string password_;
    std::string token_;
    std::string message_;
    std::string reqUrl_;
    std::string updateUrl_;
    std::string lastVersion_;
    bool canAnonymous_ = false;
    bool moreGameFlag_ = false;
    std::string bindRegistUrl_;
    bool autoLogin_ = false;
    bool hasRegist_ = false;
};
