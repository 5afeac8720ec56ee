#pragma once

#include <cstdint>
#include <map>
#include <string>

// The key=value file ".profile" in the writable root: first-run flags, tutorial progress, the last chosen server and
// the remembered login. Values are byte strings kept exactly (no trimming); a line without "=" is a key with an empty
// value. Changes stay in memory until writeToFile(), which replaces the file through a temporary name.
//
// Secrets (the remembered password, the guest token) are stored only in protected form: sealed by the host's key
// store and written as "ks1:" followed by Base64. They are read back with protectedValueForKey, which also accepts
// what earlier versions wrote (plain text, or Base64 of the token), and they never appear in toString().
class UserProfile {
public:
    static constexpr const char* kFileName = ".profile";
    static constexpr const char* kHeader = "# User Profile of generate";
    static constexpr const char* kLogHeader = "UserProfile:";
    static constexpr const char* kProtectedPrefix = "ks1:";
    static constexpr const char* kMask = "******";
    // A profile larger than this is not one the game wrote; it reads as empty.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // How a secret was written before it was protected.
    enum class LegacyForm { Plain, Base64 };

    static UserProfile* instance();

    void readFromFile();
    // Secrets still in an earlier form are protected first, so the file never holds one readably.
    bool writeToFile();
    std::string getContent() const;
    // For logs: the entries after "UserProfile:", with the values of secret keys masked.
    std::string toString() const;

    void saveKeyValue(const std::string& key, const std::string& value);
    void getValueForKey(const std::string& key, std::string& text) const;
    std::string valueForKey(const std::string& key) const;
    int numberForKey(const std::string& key, int fallback) const;
    void removeKey(const std::string& key);

    // Seals the secret and sets the entry in memory; an empty secret removes the entry. False, with the entry
    // removed, when the host has no key store: a secret is never kept readable.
    bool saveProtectedValue(const std::string& key, const std::string& secret);
    // The secret of a protected entry, or of one in its earlier form; empty when absent or when a protected entry
    // cannot be opened (another installation's key).
    std::string protectedValueForKey(const std::string& key, LegacyForm legacy) const;
    bool isProtected(const std::string& key) const;

    static void parseContent(const std::string& text, std::map<std::string, std::string>& entries);
    static bool isSecretKey(const std::string& key);

    std::string filePath() const;
    // Drops every entry in memory (tests and a fresh start).
    void clear() { entries_.clear(); }

private:
    UserProfile() = default;
    std::string render(const char* header, bool maskSecrets) const;
    void protectLegacySecrets();

    std::map<std::string, std::string> entries_;
};
