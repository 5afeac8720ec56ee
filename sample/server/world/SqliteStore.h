#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "world/RoleRecord.h"
#include "world/WorldStore.h"

namespace standin::world {

// The store of the veltrane-server program: one SQLite database file, whose schema carries its version. A role is
// kept as one row per part (see RoleRecord.h), and only the parts that changed are written, each change in one
// transaction. Every statement takes its values as bound parameters.
class SqliteStore : public WorldStore {
public:
    static constexpr int kSchemaVersion = 1;

    struct Opened {
        std::unique_ptr<SqliteStore> store;
        std::string error;  // why not even a fresh database could be made, when `store` is empty
    };

    // Opens the database, making it with its schema when the file is missing or empty (and its folder when
    // missing). A file that cannot be read (not a database, damaged, or of a schema version this server does not
    // know) is logged in one line and renamed to "<path>.unreadable-<UTC time>", never emptied, and a fresh database
    // takes its place. A file another program holds locked is left alone, with an error.
    static Opened open(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& path() const { return path_; }

    KeptWorld kept() const override;
    void keepRole(const std::string& account, const Role& role) override;
    void keepAccount(const std::string& address, const KeptAccount& account) override;
    void keepGuest(const std::string& token, const std::string& boundAddress) override;
    void keepOutside(const std::string& account, const std::string& token) override;
    void keepDevice(const std::string& device, const std::string& token) override;
    void keepPlayed(const std::string& loginKey, int serverId) override;
    void keepNextToken(unsigned long long next) override;

private:
    struct Database;
    SqliteStore(std::string path, std::unique_ptr<Database> database);
    // The store of a readable (or missing, or empty) file; nullptr with the reason otherwise, and `inUse` set when
    // another program holds the file locked (which is no reason to move it aside).
    static std::unique_ptr<SqliteStore> tryOpen(const std::string& path, std::string& reason, bool& inUse);
    // Runs one change; a failure is logged, and the server goes on from its memory.
    template <class Change>
    void write(const char* what, Change&& change);

    std::string path_;
    mutable std::mutex mutex_;
    std::unique_ptr<Database> database_;
    KeptWorld kept_;
    std::map<std::string, RoleRecord> keptRecords_;  // by account: the parts as the database holds them
};

}  // namespace standin::world
