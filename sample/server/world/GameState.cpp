/*
 * Keeps roles by account and session ids in maps behind one mutex, and gives callers copies of a
 * role, so that a kept role changes only under the lock. The private helpers take no lock
 * themselves and count on the public method that calls them to hold it. A role made or edited is
 * handed to the store before that lock is released. The dice have a mutex of their own, which lets
 * an updateRole callback roll them.
 */
#include "world/GameState.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "world/SamplePlayer.h"
#include "world/TownCrowd.h"
#include "world/WorldStore.h"

namespace standin::world {

namespace {

constexpr int kSessionBytes = 16;
constexpr int kDrawnHero = 2;  // the job of the hero that the tutorial's draw brings a new role

// Gives 32 hex digits, two for each random byte, high half first: 0x3F becomes "3f". The device is
// shared by every GameState in the process, so it has its own lock rather than relying on the
// caller's.
std::string randomSessionId() {
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    static const char* kHex = "0123456789abcdef";
    std::string sid;
    for (int i = 0; i < kSessionBytes; ++i) {
        const unsigned byte = device() & 0xFFu;
        sid += kHex[byte >> 4];
        sid += kHex[byte & 0xFu];
    }
    return sid;
}

}  // namespace

void GameState::setNewAccounts(NewAccounts policy) {
    std::lock_guard lock(mutex_);
    newAccounts_ = policy;
}

// Replaces the roles held so far rather than merging with them, so it belongs before the first
// login. The player id moves past the highest one kept: with 10003 the next role gets 10004, and
// with no roles it stays where it was.
void GameState::resume(WorldStore& store) {
    KeptWorld kept = store.kept();
    std::lock_guard lock(mutex_);
    store_ = &store;
    roles_ = std::move(kept.roles);
    // Every role took the next player id and account number when it was made.
    for (const auto& [account, role] : roles_) nextPlayerId_ = std::max(nextPlayerId_, role.playerId + 1);
    // Account numbers are recovered by counting, which works because no role is ever removed:
    // three kept roles make the next one "sample-4".
    nextAccountNumber_ = static_cast<int>(roles_.size()) + 1;
}

// Without a store the roles live in memory only.
void GameState::keep(const std::string& account, const Role& role) {
    if (store_) store_->keepRole(account, role);
}

// The role keeps the second at which a wait ends, and the status gets what is left of it: an end
// at 1000 seen at 940 gives 60, and from 1000 on it gives 0. Any change to a wait must therefore
// be made to the kept second, as the status number is overwritten at the next look.
void GameState::countDown(Role& role) const {
    const std::int64_t now = secondsHeld();
    role.status.set_luckboxfreetime(static_cast<int>(std::max<std::int64_t>(role.freeDrawAt - now, 0)));
    // An online reward is waited for while the status names one (a negative count: none is left).
    if (role.status.has_nextolrewardsecond() && role.status.nextolrewardsecond() >= 0)
        role.status.set_nextolrewardsecond(
            static_cast<int>(std::max<std::int64_t>(role.rewards.onlineRewardAt - now, 0)));
}

void GameState::startAsRegistered(Role& role) {
    // A registered role has won nothing yet: no section is cleared, none can be swept.
    role.sectionGrades.clear();
    // sampleRoleOf derives the won chapters and the fight count from the section grades, so all
    // three are emptied together.
    role.wonChapters.clear();
    role.rewards.fightsWon = 0;
    // Nor has he gathered the fragments of the hero that the tutorial's draw brings him: the pub offers that hero
    // short of them rather than for hire before the draw.
    role.pubFragments.erase(kDrawnHero);
    // His calendar opens on the day he came, with no day signed before it.
    role.checkin.started = true;
}

// Uses up a player id and an account number at each call, so callers first make sure that the role
// will be added.
Role GameState::makeRole(const std::string&) {
    const int playerId = nextPlayerId_++;
    return sampleRoleOf(playerId, "sample-" + std::to_string(nextAccountNumber_++));
}

// Takes the ids from outside so that resetRole can rebuild a role without spending new ones.
// Members not set here keep the defaults of Role.
Role GameState::sampleRoleOf(int playerId, std::string accountId) {
    const SampleRole sample = sampleRole();
    Role role;
    role.playerId = playerId;
    role.accountId = std::move(accountId);
    role.name = sample.name;
    role.gender = sample.gender;
    role.status = startingStatus(role.playerId);
    role.characters = startingCharacters();
    role.completedMissions = sample.completedMissions;
    role.defaultCityIds = sample.defaultCityIds;
    role.troopStatus = sample.troopStatus;
    role.missionStates = sample.missionStates;
    role.mails = sample.mails;
    role.sectionGrades = sample.sectionGrades;
    for (const auto& [section, grade] : sample.sectionGrades) role.wonChapters.insert(section);
    // The sample's cleared sections were each won once.
    role.rewards.fightsWon = static_cast<int>(sample.sectionGrades.size());
    role.fastCards = sample.fastCards;
    return role;
}

std::optional<Role> GameState::roleForLogin(const std::string& account) {
    std::lock_guard lock(mutex_);
    auto it = roles_.find(account);
    if (it != roles_.end()) {
        countDown(it->second);
        return it->second;
    }
    if (newAccounts_ == NewAccounts::MustRegister) return std::nullopt;
    const Role& made = roles_.emplace(account, makeRole(account)).first->second;
    keep(account, made);
    return made;
}

// Compares names exactly, so a difference in case makes another name. It reads the roles without
// locking; the caller holds the mutex.
bool GameState::nameTaken(const std::string& name) const {
    if (TownCrowd::playerNamed(name) != 0) return true;
    for (const auto& [account, role] : roles_) {
        if (role.name == name) return true;
    }
    return false;
}

GameState::Registration GameState::registerRole(const std::string& account, const std::string& name, int gender) {
    std::lock_guard lock(mutex_);
    // Both refusals come before makeRole, so a failed registration spends no ids. An account that
    // has a role is told so even when the name is taken as well.
    if (roles_.count(account) != 0) return Registration::AlreadyHasRole;
    if (nameTaken(name)) return Registration::NameTaken;
    Role role = makeRole(account);
    role.name = name;
    role.gender = gender;
    startAsRegistered(role);
    keep(account, roles_.emplace(account, std::move(role)).first->second);
    return Registration::Created;
}

bool GameState::resetRole(const std::string& account) {
    std::lock_guard lock(mutex_);
    auto it = roles_.find(account);
    if (it == roles_.end()) return false;
    // The new role is built apart and assigned last, because its name, gender and ids are read
    // from the old one. Open sessions of the account go on.
    Role fresh = sampleRoleOf(it->second.playerId, it->second.accountId);
    fresh.name = it->second.name;
    fresh.gender = it->second.gender;
    if (newAccounts_ == NewAccounts::MustRegister) startAsRegistered(fresh);
    it->second = std::move(fresh);
    keep(account, it->second);
    return true;
}

std::optional<Role> GameState::role(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = roles_.find(account);
    if (it == roles_.end()) return std::nullopt;
    Role role = it->second;
    // Only the copy is brought up to date here; the kept role stays as it was.
    countDown(role);
    return role;
}

// The callback runs with the mutex held, so calling a method that takes it, such as role or today,
// would lock up. Countdowns are set first, so the callback sees current ones.
bool GameState::updateRole(const std::string& account, const std::function<void(Role&)>& change) {
    std::lock_guard lock(mutex_);
    auto it = roles_.find(account);
    if (it == roles_.end()) return false;
    countDown(it->second);
    change(it->second);
    keep(account, it->second);
    return true;
}

std::string GameState::openSession(const std::string& account) {
    std::lock_guard lock(mutex_);
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second == account; });
    std::string sid = randomSessionId();
    sessions_[sid] = account;
    return sid;
}

std::optional<std::string> GameState::accountOfSession(const std::string& sid) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(sid);
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

void GameState::closeSession(const std::string& sid) {
    std::lock_guard lock(mutex_);
    sessions_.erase(sid);
}

void GameState::setToday(std::optional<std::chrono::year_month_day> day) {
    std::lock_guard lock(mutex_);
    today_ = day;
}

std::chrono::year_month_day GameState::today() const {
    {
        std::lock_guard lock(mutex_);
        if (today_) return *today_;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C calendar counts years from 1900 and months from 0: 124 and 2 stand for March 2024.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void GameState::setSeconds(std::optional<std::int64_t> seconds) {
    std::lock_guard lock(mutex_);
    seconds_ = seconds;
}

std::int64_t GameState::seconds() const {
    std::lock_guard lock(mutex_);
    return secondsHeld();
}

// Separate from seconds() because countDown needs the clock while the mutex is already held, and
// locking it again would hang.
std::int64_t GameState::secondsHeld() const {
    if (seconds_) return *seconds_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void GameState::seedDice(std::uint32_t seed) {
    std::lock_guard lock(diceMutex_);
    dice_.seed(seed);
}

int GameState::roll(int bound) {
    // Returns without a throw, so such a call does not move a seeded sequence on. A bound of 6
    // gives 0 to 5.
    if (bound < 2) return 0;
    std::lock_guard lock(diceMutex_);
    return std::uniform_int_distribution<int>(0, bound - 1)(dice_);
}

}  // namespace standin::world
