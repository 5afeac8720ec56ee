#include "world/AccountBook.h"

#include <algorithm>
#include <random>

namespace standin::world {

bool AccountBook::acceptableAccount(const std::string& account) {
    const std::size_t at = account.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= account.size()) return false;
    if (account.find('@', at + 1) != std::string::npos) return false;
    return std::none_of(account.begin(), account.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

bool AccountBook::acceptablePassword(const std::string& password) {
    if (password.size() < kMinPassword || password.size() > kMaxPassword) return false;
    return std::all_of(password.begin(), password.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::string AccountBook::makeToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return "tk" + std::to_string(nextToken_++) + "-" + std::to_string(random());
}

AccountBook::Outcome AccountBook::registerAccount(const std::string& account, const std::string& password) {
    if (!acceptableAccount(account) || !acceptablePassword(password)) return Outcome::Refused;
    std::lock_guard lock(mutex_);
    if (accounts_.count(account)) return Outcome::Taken;
    accounts_[account] = Account{password, makeToken()};
    return Outcome::Done;
}

AccountBook::Outcome AccountBook::bindGuest(const std::string& account, const std::string& password,
                                            const std::string& guestToken) {
    if (!acceptableAccount(account) || !acceptablePassword(password)) return Outcome::Refused;
    std::lock_guard lock(mutex_);
    const auto guest = guests_.find(guestToken);
    if (guest == guests_.end() || !guest->second.empty()) return Outcome::UnknownGuest;
    if (accounts_.count(account)) return Outcome::Taken;
    accounts_[account] = Account{password, guestToken};
    guest->second = account;
    return Outcome::Done;
}

AccountBook::Outcome AccountBook::changePassword(const std::string& account, const std::string& password,
                                                 const std::string& newPassword) {
    if (!acceptablePassword(newPassword)) return Outcome::Refused;
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(account);
    if (found == accounts_.end()) return Outcome::UnknownAccount;
    if (found->second.password != password) return Outcome::WrongPassword;
    found->second.password = newPassword;
    return Outcome::Done;
}

std::optional<std::string> AccountBook::login(const std::string& account, const std::string& password) {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(account);
    if (found == accounts_.end() || found->second.password != password) return std::nullopt;
    return found->second.token;
}

std::string AccountBook::newGuest() {
    std::lock_guard lock(mutex_);
    std::string token = makeToken();
    guests_[token] = "";
    return token;
}

std::string AccountBook::outsideLogin(const std::string& account) {
    std::lock_guard lock(mutex_);
    auto found = outside_.find(account);
    if (found == outside_.end()) found = outside_.emplace(account, makeToken()).first;
    return found->second;
}

std::string AccountBook::guestForDevice(const std::string& device) {
    std::lock_guard lock(mutex_);
    const auto known = devices_.find(device);
    if (known != devices_.end()) return known->second;
    std::string token = makeToken();
    guests_[token] = "";
    devices_[device] = token;
    return token;
}

std::optional<std::string> AccountBook::guestLogin(const std::optional<std::string>& key) {
    if (!key) return newGuest();
    std::lock_guard lock(mutex_);
    if (guests_.count(*key) == 0) return std::nullopt;
    return *key;
}

bool AccountBook::knowsToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    if (guests_.count(token) != 0) return true;
    const auto named = [&token](const auto& entry) { return entry.second == token; };
    return std::any_of(outside_.begin(), outside_.end(), named) ||
           std::any_of(accounts_.begin(), accounts_.end(),
                       [&token](const auto& entry) { return entry.second.token == token; });
}

void AccountBook::markPlayed(const std::string& loginKey, int serverId) {
    std::lock_guard lock(mutex_);
    played_[loginKey].insert(serverId);
}

std::vector<int> AccountBook::playedServers(const std::string& loginKey) const {
    std::lock_guard lock(mutex_);
    const auto known = played_.find(loginKey);
    if (known == played_.end()) return {};
    return {known->second.begin(), known->second.end()};
}

bool AccountBook::hasAccount(const std::string& account) const {
    std::lock_guard lock(mutex_);
    return accounts_.count(account) != 0;
}

std::optional<std::string> AccountBook::passwordOf(const std::string& account) const {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(account);
    if (found == accounts_.end()) return std::nullopt;
    return found->second.password;
}

bool AccountBook::isGuestToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return guests_.count(token) != 0;
}

}  // namespace standin::world
