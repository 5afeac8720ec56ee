/*
 * Each change overwrites one map entry or the token counter under the one mutex; only the servers
 * played add up under their key.
 */
#include "world/WorldStore.h"

namespace standin::world {

KeptWorld MemoryStore::kept() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller's world stays as it was through
    // later changes.
    return world_;
}

void MemoryStore::keepRole(const std::string& account, const Role& role) {
    std::lock_guard lock(mutex_);
    world_.roles[account] = role;
}

void MemoryStore::keepAccount(const std::string& address, const KeptAccount& account) {
    std::lock_guard lock(mutex_);
    world_.accounts[address] = account;
}

void MemoryStore::keepGuest(const std::string& token, const std::string& boundAddress) {
    std::lock_guard lock(mutex_);
    world_.guests[token] = boundAddress;
}

void MemoryStore::keepOutside(const std::string& account, const std::string& token) {
    std::lock_guard lock(mutex_);
    world_.outside[account] = token;
}

void MemoryStore::keepDevice(const std::string& device, const std::string& token) {
    std::lock_guard lock(mutex_);
    world_.devices[device] = token;
}

void MemoryStore::keepPlayed(const std::string& loginKey, int serverId) {
    std::lock_guard lock(mutex_);
    // Playing on servers 3, 5 and 3 again leaves {3, 5}; a key's first call makes its set.
    world_.played[loginKey].insert(serverId);
}

void MemoryStore::keepNextToken(unsigned long long next) {
    std::lock_guard lock(mutex_);
    world_.nextToken = next;
}

}  // namespace standin::world
