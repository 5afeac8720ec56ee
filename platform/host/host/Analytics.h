#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct _JavaVM;

namespace host {

// The analytics reports of the game. No service is linked: every report is written to the log as one line starting
// with "[Analytics]" and kept by AnalyticsRecorder, and nothing leaves the device. A report never fails and the game
// relies on no answer but the account record.

// Hands the Java VM to the analytics side when the native library is loaded, and lets go of it on unload.
class AnalyticsJniHelper {
public:
    static void setJavaVM(_JavaVM* vm);
    static void globalDeInit();
    static _JavaVM* javaVM();
};

class Analytics {
public:
    // Session start with the application key the service issued and the channel name, both build settings.
    static void onStart(const char* appId, const char* channelId);
    static void onEvent(const char* name, const std::map<std::string, std::string>& values);
};

// The account record of one player, returned by setAccount and kept until the process ends.
class AnalyticsAccount {
public:
    static AnalyticsAccount* setAccount(const char* accountId);

    void setAccountType(int type);
    void setAccountName(const char* name);
    void setGender(int gender);
    void setAge(int age);
    void setGameServer(const char* server);
    void setLevel(int level);

    const std::string& accountId() const { return accountId_; }

    explicit AnalyticsAccount(std::string accountId) : accountId_(std::move(accountId)) {}

private:
    std::string accountId_;
};

class AnalyticsItem {
public:
    static void onPurchase(const char* item, int count, double price);
};

class AnalyticsMission {
public:
    static void onBegin(const char* missionId);
    static void onCompleted(const char* missionId);
    static void onFailed(const char* missionId, const char* cause);
};

// One report as it was made: the operation ("onStart", "setAccountName", ...) and its arguments as text.
struct AnalyticsReport {
    std::string operation;
    std::vector<std::string> arguments;
    bool operator==(const AnalyticsReport&) const = default;
};

// What was reported since the last clear(), in order, the newest kKept of them: a game played for hours reports
// every fight, and nothing reads the old ones. Tests read it. Safe from any thread.
class AnalyticsRecorder {
public:
    static constexpr std::size_t kKept = 512;
    static std::vector<AnalyticsReport> reports();
    static void clear();
};

}  // namespace host
