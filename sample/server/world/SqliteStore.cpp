/*
 * Opens the database file, reads the whole world out of it once, and afterwards writes each change
 * in its own transaction. `open` calls `tryOpen`, which checks an existing schema before it
 * writes, makes one when there is none and fills `kept_` and `keptRecords_` through `readWorld`;
 * an unreadable file is moved aside and the opening tried once more. Each keep method then takes
 * `mutex_`, which also guards the single session, and hands its statements to `write`. `keepRole`
 * finds the parts to write by comparing with `keptRecords_`, so that map may change only after a
 * commit.
 */
#include "world/SqliteStore.h"

#include <Poco/Data/LOB.h>
#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/SQLiteException.h>
#include <Poco/Data/Session.h>
#include <Poco/Exception.h>

#include <unistd.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/Log.h"

namespace standin::world {

namespace fs = std::filesystem;
using Poco::Data::Keywords::bind;
using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;

namespace {

// The keys of two rows of `meta`. `makeSchema` writes the version row; the token row appears with
// the first `keepNextToken`, so a fresh database has none.
constexpr const char* kVersionName = "schema_version";
constexpr const char* kNextTokenName = "next_token";

// The schema of version 1, made in one transaction on the first start. A part's value may be NULL: the database
// library binds an empty value so, and it reads back empty.
constexpr const char* kSchema[] = {
    "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE accounts (address TEXT PRIMARY KEY, password_hash TEXT NOT NULL, token TEXT NOT NULL)",
    "CREATE TABLE guests (token TEXT PRIMARY KEY, bound_address TEXT NOT NULL)",
    "CREATE TABLE outside_accounts (account TEXT PRIMARY KEY, token TEXT NOT NULL)",
    "CREATE TABLE devices (device TEXT PRIMARY KEY, token TEXT NOT NULL)",
    "CREATE TABLE played_servers (login_key TEXT NOT NULL, server_id INTEGER NOT NULL, "
    "PRIMARY KEY (login_key, server_id))",
    "CREATE TABLE roles (account TEXT PRIMARY KEY, player_id INTEGER NOT NULL, name TEXT NOT NULL)",
    "CREATE TABLE role_parts (account TEXT NOT NULL REFERENCES roles (account), part TEXT NOT NULL, "
    "value BLOB, PRIMARY KEY (account, part))",
};

// Why a database cannot be used; it is then moved aside.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The length goes along with the pointer, so a part may hold zero bytes; the cast only turns char
// into the unsigned char that a BLOB is made of.
Poco::Data::BLOB blobOf(const std::string& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

std::string bytesOf(const Poco::Data::BLOB& blob) {
    return {reinterpret_cast<const char*>(blob.rawContent()), blob.size()};
}

// The text takes 15 characters and has neither colons nor spaces, so it can stand in a file name.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A session names its connector as "SQLite", so this must run before the first `Database` is made.
// The once flag lets `open` call it for every store, from whichever thread.
void registerConnector() {
    static std::once_flag once;
    std::call_once(once, [] { Poco::Data::SQLite::Connector::registerConnector(); });
}

}  // namespace

// Defined here so that the header needs no Poco type; the constructor and destructor of the store
// therefore have to stay in this file too.
struct SqliteStore::Database {
    explicit Database(const std::string& path) : session("SQLite", path) {}
    Poco::Data::Session session;
};

namespace {

void setPragmas(Poco::Data::Session& session) {
    // A commit reaches the file before the reply that acknowledges it; WAL keeps each commit cheap.
    std::string mode;
    session << "PRAGMA journal_mode = WAL", into(mode), now;
    // Unlike the WAL mode, which the file remembers, this setting belongs to the connection and
    // has to be made at each opening.
    session << "PRAGMA synchronous = NORMAL", now;
}

// The version row is committed together with the tables. If a statement throws, the session closes
// with the transaction open and SQLite undoes it, so no file is left with tables but no version.
void makeSchema(Poco::Data::Session& session) {
    session.begin();
    for (const char* statement : kSchema) session << statement, now;
    session << "INSERT INTO meta (name, value) VALUES (?, ?)", bind(std::string(kVersionName)),
        bind(std::to_string(SqliteStore::kSchemaVersion)), now;
    session.commit();
}

// Returns only for a sound database of exactly this schema version, and throws `Unreadable` with
// the reason otherwise. It only reads, since the file may belong to a newer server.
void checkVersion(Poco::Data::Session& session) {
    std::vector<std::string> check;
    // A sound database answers with the single row "ok", a damaged one with a row for each problem
    // found.
    session << "PRAGMA quick_check", into(check), now;
    if (check.empty() || check.front() != "ok") throw Unreadable("it is damaged");
    int metaTables = 0;
    // Asked first because a SELECT on a missing `meta` would fail with a plain SQL error instead
    // of this reason.
    session << "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'", into(metaTables), now;
    if (metaTables == 0) throw Unreadable("it holds no schema version");
    std::vector<std::string> values;
    session << "SELECT value FROM meta WHERE name = ?", bind(std::string(kVersionName)), into(values), now;
    if (values.empty()) throw Unreadable("it holds no schema version");
    int version = 0;
    const std::string& text = values.front();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The number must fill the whole text: "1" passes, while "1x" stops early, an empty text holds
    // no number and one too large for an int sets the error.
    if (error != std::errc{} || end != text.data() + text.size())
        throw Unreadable("its schema version is not a number");
    // With version 1 known here, "2" is reported as newer, and "0" or "-1" falls through to the
    // unknown version below.
    if (version > SqliteStore::kSchemaVersion) {
        throw Unreadable("its schema version " + text + " is newer than this server's " +
                         std::to_string(SqliteStore::kSchemaVersion));
    }
    if (version != SqliteStore::kSchemaVersion) throw Unreadable("its schema version " + text + " is unknown");
}

// Fills `records` with the raw parts of each role beside the world made from them, since
// `keepRole` later compares against the parts and not against the roles.
KeptWorld readWorld(Poco::Data::Session& session, std::map<std::string, RoleRecord>& records) {
    KeptWorld world;
    {
        std::vector<std::string> addresses, hashes, tokens;
        session << "SELECT address, password_hash, token FROM accounts", into(addresses), into(hashes), into(tokens),
            now;
        for (std::size_t i = 0; i < addresses.size(); ++i) world.accounts[addresses[i]] = {hashes[i], tokens[i]};
    }
    // Reads a table of two text columns into a map. The columns arrive as two vectors of equal
    // length, in which one index is one row.
    const auto pairs = [&session](const char* query, std::map<std::string, std::string>& out) {
        std::vector<std::string> keys, values;
        session << query, into(keys), into(values), now;
        for (std::size_t i = 0; i < keys.size(); ++i) out[keys[i]] = values[i];
    };
    pairs("SELECT token, bound_address FROM guests", world.guests);
    pairs("SELECT account, token FROM outside_accounts", world.outside);
    pairs("SELECT device, token FROM devices", world.devices);
    {
        std::vector<std::string> keys;
        std::vector<int> servers;
        session << "SELECT login_key, server_id FROM played_servers", into(keys), into(servers), now;
        // Rows of one login key gather in one set: (k, 1) and (k, 2) become k with {1, 2}.
        for (std::size_t i = 0; i < keys.size(); ++i) world.played[keys[i]].insert(servers[i]);
    }
    {
        std::vector<std::string> values;
        session << "SELECT value FROM meta WHERE name = ?", bind(std::string(kNextTokenName)), into(values), now;
        // Without the row, `nextToken` keeps the value a new `KeptWorld` starts with.
        if (!values.empty()) {
            const std::string& text = values.front();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), world.nextToken);
            if (error != std::errc{} || end != text.data() + text.size())
                throw Unreadable("its token count is damaged");
        }
    }
    {
        std::vector<std::string> accounts, parts;
        std::vector<Poco::Data::BLOB> values;
        session << "SELECT account, part, value FROM role_parts", into(accounts), into(parts), into(values), now;
        // Each row is one part, grouped here by its account. Roles are rebuilt from these parts
        // alone; the `roles` table is not read.
        for (std::size_t i = 0; i < accounts.size(); ++i) records[accounts[i]][parts[i]] = bytesOf(values[i]);
    }
    for (const auto& [account, record] : records) {
        try {
            world.roles[account] = roleFrom(record);
        } catch (const RecordError& error) {
            // One role that cannot be read condemns the whole database: `open` then moves the file
            // aside with all its accounts, rather than going on without that role.
            throw Unreadable(std::string("a role cannot be read: ") + error.what());
        }
    }
    return world;
}

// Renames the database and its write-ahead files to a free name next to it; the new name.
std::string moveAside(const std::string& path) {
    const std::string stamp = path + ".unreadable-" + utcStamp();
    std::string aside = stamp;
    // Two moves within one second would get the same stamp, so the later one takes "-2", then
    // "-3". The "-wal" name must be free too, or the rename below would replace an older file's
    // log.
    for (int n = 2; fs::exists(aside) || fs::exists(aside + "-wal"); ++n) aside = stamp + "-" + std::to_string(n);
    fs::rename(path, aside);
    // SQLite finds these files by the database's name. Commits may still stand only in the "-wal"
    // file, so it has to follow the database to its new name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code error;
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    }
    return aside;
}

}  // namespace

SqliteStore::Opened SqliteStore::open(const std::string& path) {
    registerConnector();
    Opened opened;
    std::error_code error;
    const fs::path file(path);
    // A bare file name has no folder to make.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        opened.error = "cannot make the database's folder " + file.parent_path().string() + ": " + error.message();
        return opened;
    }
    // A folder at this path would fail to open like a damaged file and be renamed, so it is turned
    // down before `tryOpen`.
    if (fs::exists(file, error) && !fs::is_regular_file(file, error)) {
        opened.error = "the database " + path + " is not a file";
        return opened;
    }
    // Missing permissions are no damage: the file is refused here and stays where it is, instead
    // of being taken for unreadable and moved aside.
    if (fs::exists(file, error) && ::access(path.c_str(), R_OK | W_OK) != 0) {
        opened.error = "cannot read and write the database " + path;
        return opened;
    }
    std::string reason;
    bool inUse = false;
    if (opened.store = tryOpen(path, reason, inUse); opened.store) return opened;
    if (inUse) {
        opened.error = "the database " + path + " is in use: " + reason;
        return opened;
    }
    std::string aside;
    try {
        aside = moveAside(path);
    } catch (const fs::filesystem_error& failure) {
        opened.error =
            "the database " + path + " cannot be read (" + reason + ") nor moved aside: " + failure.code().message();
        return opened;
    }
    engine::logError("[Server]the database %s cannot be read (%s); it is moved aside to %s and a fresh one is made",
                     path.c_str(), reason.c_str(), aside.c_str());
    // The path is free now, so this attempt finds no file and makes the schema. There is no third
    // attempt; a failure here goes back to the caller.
    if (opened.store = tryOpen(path, reason, inUse); !opened.store) {
        opened.error = "cannot make a fresh database " + path + ": " + reason;
    }
    return opened;
}

// The session lives inside the try block, so on every failure it is closed before this returns,
// and `open` can rename a file that this store no longer holds.
std::unique_ptr<SqliteStore> SqliteStore::tryOpen(const std::string& path, std::string& reason, bool& inUse) {
    try {
        auto database = std::make_unique<Database>(path);
        Poco::Data::Session& session = database->session;
        int tables = 0;
        // Counts every entry of the schema. A missing or empty file gives 0 and gets the schema
        // below, and a file that is no database fails here at the latest.
        session << "SELECT count(*) FROM sqlite_master", into(tables), now;
        // A file of another schema is only read, never written, before it is moved aside.
        if (tables != 0) checkVersion(session);
        setPragmas(session);
        if (tables == 0) makeSchema(session);
        std::map<std::string, RoleRecord> records;
        KeptWorld world = readWorld(session, records);
        // The constructor is private, which `make_unique` could not call.
        std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(database)));
        // No lock is needed yet, as nobody else has the store.
        store->kept_ = std::move(world);
        store->keptRecords_ = std::move(records);
        return store;
    } catch (const Unreadable& unreadable) {
        reason = unreadable.what();
    } catch (const Poco::Data::SQLite::DBLockedException& failure) {
        // Both lock errors are Poco exceptions as well, so their handlers must stand before the
        // general one, which would leave `inUse` false and have a file in use moved aside.
        inUse = true;
        reason = failure.displayText();
    } catch (const Poco::Data::SQLite::TableLockedException& failure) {
        inUse = true;
        reason = failure.displayText();
    } catch (const Poco::Exception& failure) {
        reason = failure.displayText();
    }
    return nullptr;
}

SqliteStore::SqliteStore(std::string path, std::unique_ptr<Database> database)
    : path_(std::move(path)), database_(std::move(database)) {}

// An exception leaving a destructor would end the program, so a failed close is only logged.
SqliteStore::~SqliteStore() {
    try {
        database_->session.close();
    } catch (const Poco::Exception& failure) {
        engine::logError("[Server]cannot close the database %s: %s", path_.c_str(), failure.displayText().c_str());
    }
}

// A copy of the world as it was read at opening; the keep methods write to the database and leave
// `kept_` as it is.
KeptWorld SqliteStore::kept() const {
    std::lock_guard lock(mutex_);
    return kept_;
}

// The caller must hold `mutex_`, as the session can carry one transaction at a time. A failure is
// thrown on after the rollback so that `keepRole` can tell it from a commit; the keep methods
// catch it, and no database error reaches their callers.
template <class Change>
void SqliteStore::write(const char* what, Change&& change) {
    Poco::Data::Session& session = database_->session;
    try {
        session.begin();
        change(session);
        session.commit();
    } catch (const Poco::Exception& failure) {
        engine::logError("[Server]cannot keep %s in the database %s: %s", what, path_.c_str(),
                         failure.displayText().c_str());
        try {
            // If `begin` itself failed there is no transaction to roll back.
            if (session.isTransaction()) session.rollback();
        } catch (const Poco::Exception&) {
            // The failure is logged already; the next write begins afresh.
        }
        throw;
    }
}

void SqliteStore::keepRole(const std::string& account, const Role& role) {
    // Made before the lock is taken, so other writers need not wait while the role is turned into
    // parts.
    RoleRecord record = recordOf(role);
    std::lock_guard lock(mutex_);
    RoleRecord& kept = keptRecords_[account];
    std::vector<const std::pair<const std::string, std::string>*> changed;
    for (const auto& entry : record) {
        const auto was = kept.find(entry.first);
        // A role not kept before has an empty entry in `keptRecords_`, so all its parts count as
        // changed. Later, a role with one altered part writes that part's row and its row in
        // `roles`.
        if (was == kept.end() || was->second != entry.second) changed.push_back(&entry);
    }
    if (changed.empty()) return;
    try {
        write("a role", [&](Poco::Data::Session& session) {
            // The role's row comes first because the parts refer to it. The upsert changes it in
            // place, where INSERT OR REPLACE would delete the row they refer to and insert
            // another.
            session << "INSERT INTO roles (account, player_id, name) VALUES (?, ?, ?) ON CONFLICT (account) DO "
                       "UPDATE SET player_id = excluded.player_id, name = excluded.name",
                bind(account), bind(role.playerId), bind(role.name), now;
            for (const auto* entry : changed) {
                session << "INSERT OR REPLACE INTO role_parts (account, part, value) VALUES (?, ?, ?)", bind(account),
                    bind(entry->first), bind(blobOf(entry->second)), now;
            }
        });
        // Reached only after the commit. `changed` points into `record`, so the move has to wait
        // until the rows are written.
        kept = std::move(record);
    } catch (const Poco::Exception&) {
        // Logged by write(); the parts stay marked as unkept, so the next change of the role writes them again.
    }
}

// The address is the primary key, so keeping an account again replaces its password hash and token
// together.
void SqliteStore::keepAccount(const std::string& address, const KeptAccount& account) {
    std::lock_guard lock(mutex_);
    try {
        write("an account", [&](Poco::Data::Session& session) {
            session << "INSERT OR REPLACE INTO accounts (address, password_hash, token) VALUES (?, ?, ?)",
                bind(address), bind(account.passwordHash), bind(account.token), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

// The row is keyed by the token, so a guest kept again with another address still has one row.
void SqliteStore::keepGuest(const std::string& token, const std::string& boundAddress) {
    std::lock_guard lock(mutex_);
    try {
        write("a guest", [&](Poco::Data::Session& session) {
            session << "INSERT OR REPLACE INTO guests (token, bound_address) VALUES (?, ?)", bind(token),
                bind(boundAddress), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

void SqliteStore::keepOutside(const std::string& account, const std::string& token) {
    std::lock_guard lock(mutex_);
    try {
        write("an outside account", [&](Poco::Data::Session& session) {
            session << "INSERT OR REPLACE INTO outside_accounts (account, token) VALUES (?, ?)", bind(account),
                bind(token), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

void SqliteStore::keepDevice(const std::string& device, const std::string& token) {
    std::lock_guard lock(mutex_);
    try {
        write("a device", [&](Poco::Data::Session& session) {
            session << "INSERT OR REPLACE INTO devices (device, token) VALUES (?, ?)", bind(device), bind(token), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

// The pair is the whole row, so a server played again changes nothing and is no error.
void SqliteStore::keepPlayed(const std::string& loginKey, int serverId) {
    std::lock_guard lock(mutex_);
    try {
        write("a played server", [&](Poco::Data::Session& session) {
            session << "INSERT OR IGNORE INTO played_servers (login_key, server_id) VALUES (?, ?)", bind(loginKey),
                bind(serverId), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

// Kept as text, because `meta` holds text and the upper half of an unsigned 64-bit range does not
// fit SQLite's signed integers; `readWorld` parses it back.
void SqliteStore::keepNextToken(unsigned long long next) {
    std::lock_guard lock(mutex_);
    try {
        write("the token count", [&](Poco::Data::Session& session) {
            session << "INSERT OR REPLACE INTO meta (name, value) VALUES (?, ?)", bind(std::string(kNextTokenName)),
                bind(std::to_string(next)), now;
        });
    } catch (const Poco::Exception&) {
        // Logged by write().
    }
}

}  // namespace standin::world
