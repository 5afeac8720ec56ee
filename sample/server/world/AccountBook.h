#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "world/WorldStore.h"

namespace standin::world {

// The account service's memory: e-mail accounts with their passwords (as salted hashes), and the login tokens it
// gives out. A token names one account for good, so a guest account bound to an e-mail address keeps its token, and
// with it the role the game server keeps under that token. Every change goes to the store it resumed from, if any.
// Safe to use from every request thread.
class AccountBook {
public:
    enum class Outcome { Done, Taken, UnknownAccount, WrongPassword, UnknownGuest, Refused };
    static constexpr std::size_t kMinPassword = 6;
    static constexpr std::size_t kMaxPassword = 12;

    // An address with one "@" that has text on both sides; a password of 6 to 12 printable characters.
    static bool acceptableAccount(const std::string& account);
    static bool acceptablePassword(const std::string& password);

    // Takes over what the store kept and hands it every change from now on; the store outlives the book.
    void resume(WorldStore& store);

    Outcome registerAccount(const std::string& account, const std::string& password);
    // Gives the guest's token to a new e-mail account.
    Outcome bindGuest(const std::string& account, const std::string& password, const std::string& guestToken);
    Outcome changePassword(const std::string& account, const std::string& password, const std::string& newPassword);
    // The account's token when the password matches.
    std::optional<std::string> login(const std::string& account, const std::string& password);
    // A new guest and its token.
    std::string newGuest();
    // The token of an outside (social network) account, made on its first login; the outside token is taken as
    // it comes, since the network that would vouch for it is not part of this server.
    std::string outsideLogin(const std::string& account);

    // The guest of a device, made on its first guest check; its token is the device's guest key.
    std::string guestForDevice(const std::string& device);
    // The token of the device's guest, when a guest check made one.
    std::optional<std::string> deviceGuest(const std::string& device) const;
    // A guest login: with a key, that guest's token when the key is one; without, a new guest.
    std::optional<std::string> guestLogin(const std::optional<std::string>& key);
    // Whether this book gave out the token (a guest's, an e-mail account's or an outside account's).
    bool knowsToken(const std::string& token) const;
    // The login key of a channel session, which the channel (not part of this server) vouches for.
    static std::string channelKey(const std::string& sessionId) { return "channel:" + sessionId; }
    // The servers a login has played on, by its key (a token of this book, or a channel session).
    void markPlayed(const std::string& loginKey, int serverId);
    std::vector<int> playedServers(const std::string& loginKey) const;

    bool hasAccount(const std::string& account) const;
    bool passwordIs(const std::string& account, const std::string& password) const;
    bool isGuestToken(const std::string& token) const;

private:
    std::string makeToken();
    // Whether the account exists and the password matches; called with the mutex held.
    bool matches(const std::string& account, const std::string& password) const;

    mutable std::mutex mutex_;
    WorldStore* store_ = nullptr;
    std::map<std::string, KeptAccount> accounts_;  // by e-mail address
    std::map<std::string, std::string> guests_;    // guest token to its bound address ("" while unbound)
    std::map<std::string, std::string> outside_;   // outside account to its token
    std::map<std::string, std::string> devices_;   // device address to its guest's token
    std::map<std::string, std::set<int>> played_;  // login key to the servers it played on
    unsigned long long nextToken_ = 1;
};

}  // namespace standin::world
