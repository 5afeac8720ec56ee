#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "world/GameState.h"

namespace standin::world {

// An e-mail account of the account service: its password as a salted hash (see PasswordHash.h) and its token.
struct KeptAccount {
    std::string passwordHash;
    std::string token;
};

// Everything the server keeps between two runs: the account service's accounts and tokens, and the roles with their
// progress by account (the login token a role belongs to).
struct KeptWorld {
    std::map<std::string, KeptAccount> accounts;  // by e-mail address
    std::map<std::string, std::string> guests;    // guest token to its bound address ("" while unbound)
    std::map<std::string, std::string> outside;   // outside account to its token
    std::map<std::string, std::string> devices;   // device address to its guest's token
    std::map<std::string, std::set<int>> played;  // login key to the servers it played on
    unsigned long long nextToken = 1;
    std::map<std::string, Role> roles;  // by account
};

// Where the server keeps its world. GameState and AccountBook hand every change to it as it happens, before the
// reply that tells of it goes out, so a server that is stopped (or killed) loses nothing it acknowledged. A store
// that cannot write logs the failure and carries on: the server keeps serving from its memory.
class WorldStore {
public:
    virtual ~WorldStore() = default;

    // What the store held when it was opened.
    virtual KeptWorld kept() const = 0;

    virtual void keepRole(const std::string& account, const Role& role) = 0;
    virtual void keepAccount(const std::string& address, const KeptAccount& account) = 0;
    virtual void keepGuest(const std::string& token, const std::string& boundAddress) = 0;
    virtual void keepOutside(const std::string& account, const std::string& token) = 0;
    virtual void keepDevice(const std::string& device, const std::string& token) = 0;
    virtual void keepPlayed(const std::string& loginKey, int serverId) = 0;
    virtual void keepNextToken(unsigned long long next) = 0;
};

// The store of a server that keeps nothing beyond its process (the tests' servers): it holds what it is given, so
// a second server opened on the same store resumes it.
class MemoryStore : public WorldStore {
public:
    KeptWorld kept() const override;
    void keepRole(const std::string& account, const Role& role) override;
    void keepAccount(const std::string& address, const KeptAccount& account) override;
    void keepGuest(const std::string& token, const std::string& boundAddress) override;
    void keepOutside(const std::string& account, const std::string& token) override;
    void keepDevice(const std::string& device, const std::string& token) override;
    void keepPlayed(const std::string& loginKey, int serverId) override;
    void keepNextToken(unsigned long long next) override;

private:
    mutable std::mutex mutex_;
    KeptWorld world_;
};

}  // namespace standin::world
