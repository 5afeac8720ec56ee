#include "host/Analytics.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

#include "core/Log.h"

namespace host {

namespace {

struct AnalyticsState {
    std::mutex mutex;
    std::deque<AnalyticsReport> reports;
    std::map<std::string, std::unique_ptr<AnalyticsAccount>> accounts;
    _JavaVM* vm = nullptr;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

std::string text(const char* value) { return value ? value : ""; }

std::string number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

void report(std::string operation, std::vector<std::string> arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += " " + argument;
    engine::log("[Analytics]%s%s", operation.c_str(), line.c_str());
    AnalyticsState& s = state();
    std::lock_guard lock(s.mutex);
    s.reports.push_back({std::move(operation), std::move(arguments)});
    if (s.reports.size() > AnalyticsRecorder::kKept) s.reports.pop_front();
}

}  // namespace

void AnalyticsJniHelper::setJavaVM(_JavaVM* vm) {
    std::lock_guard lock(state().mutex);
    state().vm = vm;
}

void AnalyticsJniHelper::globalDeInit() {
    {
        std::lock_guard lock(state().mutex);
        state().vm = nullptr;
    }
    report("globalDeInit", {});
}

_JavaVM* AnalyticsJniHelper::javaVM() {
    std::lock_guard lock(state().mutex);
    return state().vm;
}

void Analytics::onStart(const char* appId, const char* channelId) { report("onStart", {text(appId), text(channelId)}); }

void Analytics::onEvent(const char* name, const std::map<std::string, std::string>& values) {
    std::vector<std::string> arguments{text(name)};
    for (const auto& [key, value] : values) arguments.push_back(key + "=" + value);
    report("onEvent", std::move(arguments));
}

AnalyticsAccount* AnalyticsAccount::setAccount(const char* accountId) {
    const std::string id = text(accountId);
    AnalyticsAccount* account = nullptr;
    {
        AnalyticsState& s = state();
        std::lock_guard lock(s.mutex);
        auto& slot = s.accounts[id];
        if (!slot) slot = std::make_unique<AnalyticsAccount>(id);
        account = slot.get();
    }
    report("setAccount", {id});
    return account;
}

void AnalyticsAccount::setAccountType(int type) { report("setAccountType", {accountId_, std::to_string(type)}); }
void AnalyticsAccount::setAccountName(const char* name) { report("setAccountName", {accountId_, text(name)}); }
void AnalyticsAccount::setGender(int gender) { report("setGender", {accountId_, std::to_string(gender)}); }
void AnalyticsAccount::setAge(int age) { report("setAge", {accountId_, std::to_string(age)}); }
void AnalyticsAccount::setGameServer(const char* server) { report("setGameServer", {accountId_, text(server)}); }
void AnalyticsAccount::setLevel(int level) { report("setLevel", {accountId_, std::to_string(level)}); }

void AnalyticsItem::onPurchase(const char* item, int count, double price) {
    report("onPurchase", {text(item), std::to_string(count), number(price)});
}

void AnalyticsMission::onBegin(const char* missionId) { report("onBegin", {text(missionId)}); }
void AnalyticsMission::onCompleted(const char* missionId) { report("onCompleted", {text(missionId)}); }
void AnalyticsMission::onFailed(const char* missionId, const char* cause) {
    report("onFailed", {text(missionId), text(cause)});
}

std::vector<AnalyticsReport> AnalyticsRecorder::reports() {
    std::lock_guard lock(state().mutex);
    return {state().reports.begin(), state().reports.end()};
}

void AnalyticsRecorder::clear() {
    std::lock_guard lock(state().mutex);
    state().reports.clear();
}

}  // namespace host
