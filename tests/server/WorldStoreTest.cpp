/*
 * Checks that the server's world outlives its process in a SQLite file. A WorldRun stands for one
 * server start: it opens the store, then resumes the game state and the accounts from it, and what
 * they change afterwards goes back to the same file. The tests open one path several times, after
 * a clean end, beside a run still open, or after the file was spoiled, and compare what comes
 * back. The last test works on a role's record alone, without a database.
 */
#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "core/Log.h"
#include "support/core/TempDir.h"
#include "world/AccountBook.h"
#include "world/GameState.h"
#include "world/MissionProgress.h"
#include "world/RoleRecord.h"
#include "world/SqliteStore.h"

namespace {

using standin::world::AccountBook;
using standin::world::GameState;
using standin::world::Role;
using standin::world::SqliteStore;

// Every log line while it lives.
struct LogLines {
    // The sink holds this object's address, so the object must stay where it is while the sink is
    // set; hence no copies.
    LogLines() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // Sets an empty sink, not the one that was there before, so two of these must not overlap.
    ~LogLines() { engine::setLogSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;
};

// One run of the server's world on a database file: the state and the accounts resumed from it.
struct WorldRun {
    // A failed open leaves the state and the accounts without a store, so a test asserts
    // opened.store before it uses them.
    explicit WorldRun(const std::string& path) : opened(SqliteStore::open(path)) {
        if (!opened.store) return;
        state.resume(*opened.store);
        accounts.resume(*opened.store);
    }
    // Declared first so that it is destroyed last: the state and the accounts are handed the store
    // by reference and write their later changes to it.
    SqliteStore::Opened opened;
    GameState state{GameState::NewAccounts::MustRegister};
    AccountBook accounts;
};

// A role that has been somewhere: missions handed in, a fight open, a campaign, the boss, the check-in and the board.
void play(GameState& state, const std::string& account) {
    // A failed ASSERT here returns only from this function, or from the lambda below; the calling
    // test is marked as failed but runs on.
    ASSERT_EQ(state.registerRole(account, "Brena", 1), GameState::Registration::Created);
    ASSERT_TRUE(state.updateRole(account, [](Role& role) {
        ASSERT_EQ(standin::world::acceptMission(role, samplecities::kWolfAtTheMill), standin::world::MissionStep::Done);
        // Put straight to ready, so that the hand-in runs through the real call without the
        // mission being played.
        role.missionStates[samplecities::kWolfAtTheMill] = samplecities::kReadyToHandIn;
        ASSERT_EQ(standin::world::handInMission(role, samplecities::kWolfAtTheMill), standin::world::MissionStep::Done);
        // Set after the hand-in, so that nothing it pays can shift the numbers the test compares
        // later.
        role.status.set_level(7);
        role.status.set_coin(4321);
        role.status.set_chargegem(12);
        role.status.set_basicenergy(51);
        role.characters.front().set_exp(77);
        role.troopStatus = {true, true, false};
        role.sectionGrades[102] = 2;
        role.wonChapters.insert(1);
        role.fight = standin::world::FightRecord{"log-9", 1234, 1, {}, {2, 0}, 5, false};
        // The fight is empty until the line above fills it, so its boxes can be added only now.
        role.fight->boxes.emplace_back().set_itemid(7001);
        role.campaign.started = true;
        role.campaign.health[1] = {150, 200, 3, false};
        // More than 4,294,967,295, the most 32 bits can hold, so a value narrowed on its way
        // through the file would show.
        role.boss.worldBossHp = 9'000'000'000;
        role.boss.coolDown = 12;
        role.boss.coolDownCounted = 1'767'000'000;
        role.boss.worldCloses = 1'767'001'800;
        role.arenaRewardAt = 1'767'008'265;
        role.checkin.signedDays = {20000, 20001};
        role.checkin.rowRewardTakenOn = 20001;
        role.board.nowPoint = 4;
        role.classicLogs[3] = "classic-3";
        role.redeemedCodes.insert("WELCOME");
        role.luckyBoxesDrawn[1] = 5;
    }));
}

TEST(ServerWorldStore, ASecondOpenResumesRolesAndAccountsAsTheyWereLeft) {
    TempDir dir;
    // Nothing here creates the data directory; opening the store has to.
    const std::string path = dir.path() + "data/stand-in.sqlite";
    std::string guest;
    std::string device;
    std::string account;
    std::vector<Role> before;
    {
        // The block ends the first run before the file is opened again, so the second run knows
        // only what the file holds. The ids and role copies declared above it outlive the run.
        WorldRun first(path);
        ASSERT_TRUE(first.opened.store) << first.opened.error;
        device = first.accounts.guestForDevice("02:00:00:00:00:01");
        guest = first.accounts.newGuest();
        ASSERT_EQ(first.accounts.bindGuest("bound@x.y", "secret12", guest), AccountBook::Outcome::Done);
        ASSERT_EQ(first.accounts.registerAccount("mail@x.y", "oldpass1"), AccountBook::Outcome::Done);
        ASSERT_EQ(first.accounts.changePassword("mail@x.y", "oldpass1", "newpass2"), AccountBook::Outcome::Done);
        account = *first.accounts.login("mail@x.y", "newpass2");
        first.accounts.markPlayed(device, GameState::kServerId);
        play(first.state, device);
        ASSERT_EQ(first.state.registerRole(account, "Corin", 0), GameState::Registration::Created);
        // Order matters below: before[0] is the device's role, before[1] the account's, which was
        // registered last and so has the latest player id.
        before = {*first.state.role(device), *first.state.role(account)};
    }
    // Searches the raw bytes of the file, after the first run has closed it.
    EXPECT_EQ(dir.read("data/stand-in.sqlite").find("newpass2"), std::string::npos) << "a password in the clear";

    WorldRun second(path);
    ASSERT_TRUE(second.opened.store) << second.opened.error;
    const std::optional<Role> resumed = second.state.role(device);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->status.coin(), 4321);
    EXPECT_EQ(resumed->status.level(), 7);
    EXPECT_TRUE(standin::world::isMissionHandedIn(*resumed, samplecities::kWolfAtTheMill));
    // Compares the records, not the roles. A part that recordOf left out would be missing on both
    // sides and go unnoticed, so some fields are also checked on the role itself.
    EXPECT_EQ(recordOf(*resumed), recordOf(before[0])) << "every kept part reads back as it was written";
    EXPECT_EQ(recordOf(*second.state.role(account)), recordOf(before[1]));
    EXPECT_EQ(resumed->luckyBoxesDrawn, (std::map<int, std::int64_t>{{1, 5}})) << "the free draw's cool-down runs on";

    EXPECT_EQ(second.accounts.guestForDevice("02:00:00:00:00:01"), device);
    EXPECT_EQ(second.accounts.playedServers(device), std::vector<int>{GameState::kServerId});
    // Binding gave the guest a login and kept his id, so the mail address leads to the same
    // account as before.
    EXPECT_EQ(second.accounts.login("bound@x.y", "secret12"), guest);
    EXPECT_EQ(second.accounts.login("mail@x.y", "newpass2"), account);
    EXPECT_EQ(second.accounts.login("mail@x.y", "oldpass1"), std::nullopt);
    EXPECT_EQ(second.accounts.bindGuest("other@x.y", "secret12", guest), AccountBook::Outcome::UnknownGuest)
        << "a bound guest stays bound";
    const std::string fresh = second.accounts.newGuest();
    EXPECT_NE(fresh, device);
    EXPECT_NE(fresh, guest);
    // Names taken in the first run are still taken: Brena belongs to the device's role.
    EXPECT_EQ(second.state.registerRole(fresh, "Brena", 0), GameState::Registration::NameTaken);
    ASSERT_EQ(second.state.registerRole(fresh, "Dalia", 0), GameState::Registration::Created);
    EXPECT_GT(second.state.role(fresh)->playerId, before[1].playerId) << "player ids go on where they stopped";
    EXPECT_NE(second.state.role(fresh)->accountId, before[1].accountId);
}

// Nothing closes or flushes the first run between the change and the second open. A store that
// wrote only on closing would show no coin of 99 here.
TEST(ServerWorldStore, AChangeIsKeptBeforeTheChangeReturns) {
    TempDir dir;
    const std::string path = dir.path() + "stand-in.sqlite";
    WorldRun first(path);
    ASSERT_TRUE(first.opened.store) << first.opened.error;
    ASSERT_EQ(first.state.registerRole("tk1", "Brena", 0), GameState::Registration::Created);
    ASSERT_TRUE(first.state.updateRole("tk1", [](Role& role) { role.status.set_coin(99); }));
    // A second reader of the file while the first run still has it open, as after a kill.
    WorldRun reader(path);
    ASSERT_TRUE(reader.opened.store) << reader.opened.error;
    ASSERT_TRUE(reader.state.role("tk1"));
    EXPECT_EQ(reader.state.role("tk1")->status.coin(), 99);
}

// Writes a database file that this server cannot use.
using Spoil = void (*)(const std::string& path);

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file on
// return.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Opening once makes a sound database with its meta table, and the inner braces close it again
// before the version is changed by hand.
void setVersion(const std::string& path, const std::string& version) {
    { SqliteStore::open(path); }
    Poco::Data::Session session("SQLite", path);
    session << "UPDATE meta SET value = ? WHERE name = 'schema_version'", Poco::Data::Keywords::bind(version),
        Poco::Data::Keywords::now;
}

// The reason is a part of the log line, not all of it. As Spoil is a plain function pointer, the
// lambdas in the table cannot capture anything.
struct UnreadableCase {
    const char* name;
    Spoil spoil;
    const char* reason;
};

TEST(ServerWorldStore, AnUnreadableDatabaseIsMovedAsideWithOneLineAndAFreshOneMade) {
    // The cases open Poco sessions of their own, and the name "SQLite" works only once its
    // connector is registered.
    Poco::Data::SQLite::Connector::registerConnector();
    const UnreadableCase cases[] = {
        {"not a database", [](const std::string& path) { writeBytes(path, std::string(4096, 'x')); },
         "file is not a database"},
        {"a newer schema", [](const std::string& path) { setVersion(path, "2"); },
         "its schema version 2 is newer than this server's 1"},
        {"no schema version",
         [](const std::string& path) {
             // A valid SQLite file, but with a table the server did not make: it must not pass for
             // a new, empty database.
             Poco::Data::Session session("SQLite", path);
             session << "CREATE TABLE other (x INTEGER)", Poco::Data::Keywords::now;
         },
         "it holds no schema version"},
        {"a damaged role",
         [](const std::string& path) {
             { SqliteStore::open(path); }
             Poco::Data::Session session("SQLite", path);
             // The schema is sound here, so the damage shows only when the roles are read. The
             // inserts name no columns and must give a value for each column of their table, in
             // order.
             session << "INSERT INTO roles VALUES ('tk1', 10001, 'Brena')", Poco::Data::Keywords::now;
             session << "INSERT INTO role_parts VALUES ('tk1', 'fastCards', 'many')", Poco::Data::Keywords::now;
         },
         "a role cannot be read: the role's fastCards: not a number"},
    };
    for (const UnreadableCase& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir dir;
        const std::string path = dir.path() + "stand-in.sqlite";
        each.spoil(path);
        const std::string spoiled = dir.read("stand-in.sqlite");
        // Starts listening only after the spoiling, since some cases open a store themselves and
        // its lines must not be counted.
        LogLines log;
        WorldRun run(path);
        ASSERT_TRUE(run.opened.store) << run.opened.error;
        // The damaged role is not carried over into the fresh database, not even in part.
        EXPECT_FALSE(run.state.role("tk1"));

        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines.front();
        EXPECT_NE(line.find("the database " + path + " cannot be read"), std::string::npos) << line;
        EXPECT_NE(line.find(each.reason), std::string::npos) << line;
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // The end of the new name is not known beforehand, so the file is found by its
            // beginning. SQLite's side files, -wal and -shm, may lie beside it and do not count as
            // a second database.
            if (name.starts_with("stand-in.sqlite.unreadable-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(line.find("moved aside to " + dir.path() + aside.front()), std::string::npos) << line;
        EXPECT_EQ(dir.read(aside.front()), spoiled) << "moved as it was, not emptied";

        // The fresh database is a sound one: it keeps a role, and a third run reads it without a word.
        ASSERT_EQ(run.state.registerRole("tk2", "Brena", 0), GameState::Registration::Created);
        // Drops the line about the move, so that the list stays empty only if the next open logs
        // nothing.
        log.lines.clear();
        WorldRun again(path);
        ASSERT_TRUE(again.opened.store) << again.opened.error;
        EXPECT_TRUE(again.state.role("tk2"));
        EXPECT_TRUE(log.lines.empty());
    }
}

// A directory at the path gives an error and no store, and it is still there afterwards.
TEST(ServerWorldStore, AFileThatIsNoFileStopsTheStartInsteadOfBeingMoved) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "stand-in.sqlite");
    const SqliteStore::Opened opened = SqliteStore::open(dir.path() + "stand-in.sqlite");
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.error, "the database " + dir.path() + "stand-in.sqlite is not a file");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "stand-in.sqlite"));
}

TEST(ServerWorldStore, ARoleRecordReadsWithoutPartsItLacksAndPastPartsItDoesNotKnow) {
    Role role;
    role.name = "Brena";
    role.fastCards = 9;
    role.fight = standin::world::FightRecord{"log-1", 5, 1, {}, {}, 0, true};
    standin::world::RoleRecord record = recordOf(role);
    // A part that is missing reads as a new role's default, and an unknown part is passed over, so
    // records of older and newer servers can both be read.
    record.erase("fastCards");
    record["aPartFromANewerServer"] = "whatever";
    const Role read = standin::world::roleFrom(record);
    EXPECT_EQ(read.name, "Brena");
    EXPECT_EQ(read.fastCards, Role{}.fastCards);
    ASSERT_TRUE(read.fight);
    EXPECT_EQ(read.fight->logId, "log-1");

    // A part that is there but cut short is another matter than a missing one: it throws instead
    // of falling back to the default.
    record["fight"].pop_back();
    EXPECT_THROW(standin::world::roleFrom(record), standin::world::RecordError);
}

}  // namespace
