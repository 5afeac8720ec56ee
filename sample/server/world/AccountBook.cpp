/*
 * Answers registration, login and guest requests from maps held in memory, and writes changes
 * through to the store once one is resumed. New accounts, guests and outside logins draw tokens
 * from one shared counter, while binding a guest reuses the token it has. One mutex guards the
 * maps and the counter, and the private helpers expect it to be held. Since it is not recursive, a
 * method that holds it cannot call another that locks it. resume() replaces the maps, so it
 * belongs before the first request.
 */
#include "world/AccountBook.h"

#include <algorithm>
#include <random>

#include "world/PasswordHash.h"

namespace standin::world {

// Spaces and control characters are refused too; the cast to unsigned lets bytes above 0x7f pass
// where char is signed. "a@b" passes, "a@" and "a@b@c" do not.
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

void AccountBook::resume(WorldStore& store) {
    KeptWorld kept = store.kept();
    std::lock_guard lock(mutex_);
    store_ = &store;
    accounts_ = std::move(kept.accounts);
    guests_ = std::move(kept.guests);
    outside_ = std::move(kept.outside);
    devices_ = std::move(kept.devices);
    played_ = std::move(kept.played);
    // The counter never moves back, so a number used in this run or an earlier one is not given
    // out again.
    nextToken_ = std::max(nextToken_, kept.nextToken);
}

std::string AccountBook::makeToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // The counter alone keeps tokens distinct: at 5 the token starts with "tk5-" and the store is
    // told 6, so a later run goes on from there. The caller holds the mutex.
    std::string token = "tk" + std::to_string(nextToken_++) + "-" + std::to_string(random());
    if (store_) store_->keepNextToken(nextToken_);
    return token;
}

bool AccountBook::matches(const std::string& account, const std::string& password) const {
    const auto found = accounts_.find(account);
    return found != accounts_.end() && passwordMatches(found->second.passwordHash, password);
}

AccountBook::Outcome AccountBook::registerAccount(const std::string& account, const std::string& password) {
    if (!acceptableAccount(account) || !acceptablePassword(password)) return Outcome::Refused;
    // Hashed before the lock is taken, so other requests do not wait for it; the work is spent
    // even when the address turns out to be taken.
    const std::string hash = hashPassword(password);
    std::lock_guard lock(mutex_);
    if (accounts_.count(account)) return Outcome::Taken;
    const KeptAccount& made = accounts_[account] = KeptAccount{hash, makeToken()};
    if (store_) store_->keepAccount(account, made);
    return Outcome::Done;
}

AccountBook::Outcome AccountBook::bindGuest(const std::string& account, const std::string& password,
                                            const std::string& guestToken) {
    if (!acceptableAccount(account) || !acceptablePassword(password)) return Outcome::Refused;
    const std::string hash = hashPassword(password);
    std::lock_guard lock(mutex_);
    const auto guest = guests_.find(guestToken);
    // A guest that is already bound gets the same answer as an unknown token, so a token is bound
    // once at most.
    if (guest == guests_.end() || !guest->second.empty()) return Outcome::UnknownGuest;
    if (accounts_.count(account)) return Outcome::Taken;
    const KeptAccount& made = accounts_[account] = KeptAccount{hash, guestToken};
    // The guest entry stays, now with its address, so the token still works in guestLogin().
    guest->second = account;
    if (store_) {
        store_->keepAccount(account, made);
        store_->keepGuest(guestToken, account);
    }
    return Outcome::Done;
}

AccountBook::Outcome AccountBook::changePassword(const std::string& account, const std::string& password,
                                                 const std::string& newPassword) {
    if (!acceptablePassword(newPassword)) return Outcome::Refused;
    const std::string hash = hashPassword(newPassword);
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(account);
    if (found == accounts_.end()) return Outcome::UnknownAccount;
    if (!passwordMatches(found->second.passwordHash, password)) return Outcome::WrongPassword;
    // Only the hash changes; the token, and with it whatever is kept under it, stays.
    found->second.passwordHash = hash;
    if (store_) store_->keepAccount(account, found->second);
    return Outcome::Done;
}

std::optional<std::string> AccountBook::login(const std::string& account, const std::string& password) {
    std::lock_guard lock(mutex_);
    if (!matches(account, password)) return std::nullopt;
    return accounts_.at(account).token;
}

std::string AccountBook::newGuest() {
    std::lock_guard lock(mutex_);
    std::string token = makeToken();
    guests_[token] = "";
    if (store_) store_->keepGuest(token, "");
    return token;
}

std::string AccountBook::outsideLogin(const std::string& account) {
    std::lock_guard lock(mutex_);
    auto found = outside_.find(account);
    if (found == outside_.end()) {
        found = outside_.emplace(account, makeToken()).first;
        if (store_) store_->keepOutside(account, found->second);
    }
    return found->second;
}

std::string AccountBook::guestForDevice(const std::string& device) {
    std::lock_guard lock(mutex_);
    const auto known = devices_.find(device);
    if (known != devices_.end()) return known->second;
    std::string token = makeToken();
    // The token must be in both maps: the device finds it again through one, and guestLogin() and
    // bindGuest() accept it through the other.
    guests_[token] = "";
    devices_[device] = token;
    if (store_) {
        store_->keepGuest(token, "");
        store_->keepDevice(device, token);
    }
    return token;
}

std::optional<std::string> AccountBook::deviceGuest(const std::string& device) const {
    std::lock_guard lock(mutex_);
    const auto known = devices_.find(device);
    if (known == devices_.end()) return std::nullopt;
    return known->second;
}

std::optional<std::string> AccountBook::guestLogin(const std::optional<std::string>& key) {
    // newGuest() locks the mutex itself, so it has to run before the lock below is taken.
    if (!key) return newGuest();
    std::lock_guard lock(mutex_);
    if (guests_.count(*key) == 0) return std::nullopt;
    return *key;
}

bool AccountBook::knowsToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    // Guests are keyed by token; the other two maps are keyed by account, so their tokens need a
    // scan.
    if (guests_.count(token) != 0) return true;
    const auto named = [&token](const auto& entry) { return entry.second == token; };
    return std::any_of(outside_.begin(), outside_.end(), named) ||
           std::any_of(accounts_.begin(), accounts_.end(),
                       [&token](const auto& entry) { return entry.second.token == token; });
}

void AccountBook::markPlayed(const std::string& loginKey, int serverId) {
    std::lock_guard lock(mutex_);
    // The insert comes first so that the server is noted even without a store; for a repeat its
    // second is false and nothing is written.
    if (played_[loginKey].insert(serverId).second && store_) store_->keepPlayed(loginKey, serverId);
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

bool AccountBook::passwordIs(const std::string& account, const std::string& password) const {
    std::lock_guard lock(mutex_);
    return matches(account, password);
}

bool AccountBook::isGuestToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return guests_.count(token) != 0;
}

}  // namespace standin::world
