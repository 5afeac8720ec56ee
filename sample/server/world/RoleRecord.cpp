/*
 * Turns a role into named byte strings and back, with a pair of templates that choose the encoding
 * from a value's type at compile time. `recordOf` and `roleFrom` walk the role's `partsOf` list,
 * which hands over each name with its member; `encode` and `decode` then descend through nested
 * records and containers to plain text or message bytes. Both directions share the same lists, so
 * a member cannot be written under one name and read under another. `Writer` and `Reader` frame
 * the pieces inside a value with lengths, and bytes that do not fit the type end in a
 * `RecordError`.
 */
#include "world/RoleRecord.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/ProtoCodec.h"

namespace standin::world {

namespace {

// Holds for `T` and `const T` alone, so one `partsOf` list serves both writing from a const record
// and reading into a mutable one, and the overloads for different records never compete.
template <class R, class T>
concept Of = std::same_as<std::remove_const_t<R>, T>;

// The parts of a role the store keeps, each under the name it is kept by.
template <Of<Role> R, class Part>
void partsOf(R& role, Part&& part) {
    // These strings are the stored keys. After a rename the value kept under the old name is
    // passed over and the member stays at its starting value. Names must also be unique:
    // `recordOf` uses `emplace`, which would drop the second of two. The order of the lines is
    // free, because reading goes by name.
    part("playerId", role.playerId);
    part("accountId", role.accountId);
    part("name", role.name);
    part("gender", role.gender);
    part("status", role.status);
    part("characters", role.characters);
    part("completedMissions", role.completedMissions);
    part("defaultCityIds", role.defaultCityIds);
    part("troopStatus", role.troopStatus);
    part("missionStates", role.missionStates);
    part("mails", role.mails);
    part("redeemedCodes", role.redeemedCodes);
    part("fight", role.fight);
    part("wonChapters", role.wonChapters);
    part("fightsStarted", role.fightsStarted);
    part("sectionGrades", role.sectionGrades);
    part("fastCards", role.fastCards);
    part("sweepRounds", role.sweepRounds);
    part("sweepSections", role.sweepSections);
    part("sweepInstance", role.sweepInstance);
    part("sweepReported", role.sweepReported);
    part("arenaRank", role.arenaRank);
    part("arenaChallengesLeft", role.arenaChallengesLeft);
    part("arenaLogs", role.arenaLogs);
    part("classicLogs", role.classicLogs);
    part("classicSinglePlays", role.classicSinglePlays);
    part("classicBattles", role.classicBattles);
    part("campaign", role.campaign);
    part("boss", role.boss);
    part("checkin", role.checkin);
    part("board", role.board);
    part("rewards", role.rewards);
    part("spending", role.spending);
    part("bag", role.bag);
    part("social", role.social);
    part("skills", role.skills);
    part("pets", role.pets);
    part("upgradeValues", role.upgradeValues);
    part("gradeFragments", role.gradeFragments);
    part("rerollOffers", role.rerollOffers);
    part("rerollGroup", role.rerollGroup);
    part("rerolls", role.rerolls);
    part("unionRecord", role.unionRecord);
    part("luckyBoxesDrawn", role.luckyBoxesDrawn);
    part("freeDrawAt", role.freeDrawAt);
    part("arenaRewardAt", role.arenaRewardAt);
    part("arenaDay", role.arenaDay);
    part("pubFragments", role.pubFragments);
    part("undeadFloor", role.undeadFloor);
    part("undeadStars", role.undeadStars);
    part("undeadPoints", role.undeadPoints);
}

// A nested record is packed into a single value as name, value, name, value, so its names are
// stored keys just as the role's are.
template <Of<FightRecord> R, class Part>
void partsOf(R& fight, Part&& part) {
    part("logId", fight.logId);
    part("seed", fight.seed);
    part("chapterId", fight.chapterId);
    part("boxes", fight.boxes);
    part("opened", fight.opened);
    part("nextPrice", fight.nextPrice);
    part("morePicksOffered", fight.morePicksOffered);
}

template <Of<CampaignHealth> R, class Part>
void partsOf(R& health, Part&& part) {
    part("hp", health.hp);
    part("maxHp", health.maxHp);
    part("mp", health.mp);
    part("dead", health.dead);
}

template <Of<CampaignRun> R, class Part>
void partsOf(R& run, Part&& part) {
    part("started", run.started);
    part("nowPoint", run.nowPoint);
    part("maxPoint", run.maxPoint);
    part("fights", run.fights);
    part("reserves", run.reserves);
    part("health", run.health);
    part("freeFastTimes", run.freeFastTimes);
}

template <Of<BossProgress> R, class Part>
void partsOf(R& boss, Part&& part) {
    part("worldBossHp", boss.worldBossHp);
    part("worldBossJoined", boss.worldBossJoined);
    part("worldSeq", boss.worldSeq);
    part("ownDamage", boss.ownDamage);
    part("coolDown", boss.coolDown);
    part("coolDownCounted", boss.coolDownCounted);
    part("worldCloses", boss.worldCloses);
    part("burn", boss.burn);
    part("worldFightKey", boss.worldFightKey);
    part("singleBossHp", boss.singleBossHp);
    part("singleBossEntered", boss.singleBossEntered);
    part("singleBossDead", boss.singleBossDead);
    part("singleBurn", boss.singleBurn);
    part("singleFightKey", boss.singleFightKey);
    part("bossFights", boss.bossFights);
}

template <Of<CheckinRecord> R, class Part>
void partsOf(R& checkin, Part&& part) {
    part("started", checkin.started);
    part("signedDays", checkin.signedDays);
    part("rowRewardTakenOn", checkin.rowRewardTakenOn);
}

template <Of<RewardRecord> R, class Part>
void partsOf(R& rewards, Part&& part) {
    part("started", rewards.started);
    part("takenPromotions", rewards.takenPromotions);
    part("achievements", rewards.achievements);
    part("fightsWon", rewards.fightsWon);
    part("kills", rewards.kills);
    part("onlineRewardAt", rewards.onlineRewardAt);
}

template <Of<SpendRecord> R, class Part>
void partsOf(R& spending, Part&& part) {
    part("alchemyExp", spending.alchemyExp);
    part("alchemiesToday", spending.alchemiesToday);
    part("energyBuysToday", spending.energyBuysToday);
    part("mysteryBought", spending.mysteryBought);
    part("mysteryRefreshes", spending.mysteryRefreshes);
    part("mysteryStockAt", spending.mysteryStockAt);
}

template <Of<BagRecord> R, class Part>
void partsOf(R& bag, Part&& part) {
    part("started", bag.started);
    part("size", bag.size);
    part("items", bag.items);
}

template <Of<SocialRecord> R, class Part>
void partsOf(R& social, Part&& part) {
    part("started", social.started);
    part("relations", social.relations);
    part("requests", social.requests);
    part("recent", social.recent);
    part("privateLines", social.privateLines);
    part("linePartners", social.linePartners);
}

template <Of<SkillRecord> R, class Part>
void partsOf(R& skills, Part&& part) {
    part("treeLevels", skills.treeLevels);
    part("skillBooks", skills.skillBooks);
    part("teamLevels", skills.teamLevels);
    part("teamLearnable", skills.teamLearnable);
    part("teamEquipped", skills.teamEquipped);
    part("supportLevels", skills.supportLevels);
    part("supportUnlocked", skills.supportUnlocked);
    part("supportSlots", skills.supportSlots);
    part("fragments", skills.fragments);
}

// A fresh record takes 32 bytes: 7 "started" 1 "0", 7 "nextSeq" 1 "1", 3 "bag" 0, 5 "sites" 0,
// where each bare number is a length byte.
template <Of<PetRecord> R, class Part>
void partsOf(R& pets, Part&& part) {
    part("started", pets.started);
    part("nextSeq", pets.nextSeq);
    part("bag", pets.bag);
    part("sites", pets.sites);
}

template <Of<UnionRecord> R, class Part>
void partsOf(R& record, Part&& part) {
    part("unionId", record.unionId);
    part("name", record.name);
    part("leaderId", record.leaderId);
    part("members", record.members);
    part("deputies", record.deputies);
    part("requests", record.requests);
    part("notice", record.notice);
    part("coin", record.coin);
    part("gem", record.gem);
    part("log", record.log);
    part("bagItems", record.bagItems);
    part("bagCounts", record.bagCounts);
    part("bagLog", record.bagLog);
    part("seats", record.seats);
    part("towerLevel", record.towerLevel);
    part("roomHolders", record.roomHolders);
    part("heldRoom", record.heldRoom);
    part("challenges", record.challenges);
    part("applied", record.applied);
}

template <Of<BoardGame> R, class Part>
void partsOf(R& board, Part&& part) {
    part("nowPoint", board.nowPoint);
    part("times", board.times);
    part("missionType", board.missionType);
    part("missionValue", board.missionValue);
    part("finishValue", board.finishValue);
    part("nextRoll", board.nextRoll);
}

// ---- the encoding: every value is bytes; a list is its elements one after another, each with its length first ----

struct AnyPart {
    // Never runs: it only gives the concept below a callable that accepts a member of whatever
    // type.
    template <class Value>
    void operator()(const char* /*name*/, Value& /*value*/) const {}
};

// Overloads of `partsOf` must be declared above this point. Argument-dependent lookup does not
// search the unnamed namespace, so one added further down would not be found and its type would
// end at the `static_assert`.
template <class T>
concept HasParts = requires(T& value) {
    partsOf(value, AnyPart{});
};

template <class T>
concept Message = std::derived_from<T, google::protobuf::MessageLite>;

// These traits match containers with the default ordering and allocator only; a `std::set` with
// its own comparator has no encoding here.
template <class T>
struct IsSequence : std::false_type {};
template <class T>
struct IsSequence<std::vector<T>> : std::true_type {};
template <class T>
struct IsSequence<std::set<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Depends on `T` so that the assertion is judged only when an unsupported type, such as a
// `double`, reaches the last branch.
template <class T>
[[maybe_unused]] constexpr bool kNoEncoding = false;

// Lengths go out seven bits at a time, lowest first, with the high bit set on all bytes but the
// last. A length of 300 becomes 0xAC 0x02: the low seven bits are 44, which with 0x80 makes 172,
// and 300 >> 7 is 2.
constexpr unsigned kVarintBits = 7;
constexpr unsigned kVarintMore = 0x80;
constexpr unsigned kVarintValue = 0x7F;
// Shifts from 0 to 63 pass, so a length has at most ten bytes; shifting a 64-bit value by 64 would
// be undefined.
constexpr unsigned kMaxShift = 64;

class Writer {
public:
    void put(std::string_view bytes) {
        std::uint64_t size = bytes.size();
        while (size >= kVarintMore) {
            out_ += static_cast<char>((size & kVarintValue) | kVarintMore);
            size >>= kVarintBits;
        }
        // Runs for a size of 0 too, so an empty value still leaves one zero byte.
        out_ += static_cast<char>(size);
        out_.append(bytes);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Hands out views into the caller's bytes and copies nothing, so those bytes must outlive the
// reader and the views taken from it.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool atEnd() const { return in_.empty(); }
    std::string_view get() {
        const std::uint64_t size = length();
        // Must come before the cut: `substr` would quietly shorten an oversized length, and
        // `remove_prefix` past the end is undefined.
        if (size > in_.size()) throw RecordError("a value is cut short");
        const std::string_view bytes = in_.substr(0, size);
        in_.remove_prefix(size);
        return bytes;
    }

private:
    std::uint64_t length() {
        std::uint64_t value = 0;
        for (unsigned shift = 0; shift < kMaxShift && !in_.empty(); shift += kVarintBits) {
            const auto byte = static_cast<unsigned char>(in_.front());
            in_.remove_prefix(1);
            value |= static_cast<std::uint64_t>(byte & kVarintValue) << shift;
            if ((byte & kVarintMore) == 0) return value;
        }
        // Also reached when `get` is called at the end of the bytes, as for a map key with no
        // value after it.
        throw RecordError("a length is cut short");
    }
    std::string_view in_;
};

template <class T>
std::string encode(const T& value);
template <class T>
void decode(std::string_view bytes, T& value);

template <class T>
std::string encode(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "1" : "0";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return value;
    } else if constexpr (Message<T>) {
        return protocol::serializePartial(value);
    } else if constexpr (IsSequence<T>::value) {
        Writer out;
        // Iterating a const `vector<bool>` yields plain `bool` values, so {true, false, false}
        // becomes 1 "1" 1 "0" 1 "0".
        for (const auto& element : value) out.put(encode(element));
        return out.take();
    } else if constexpr (IsMap<T>::value) {
        Writer out;
        for (const auto& [key, mapped] : value) {
            out.put(encode(key));
            out.put(encode(mapped));
        }
        return out.take();
    } else if constexpr (IsOptional<T>::value) {
        Writer out;
        // An empty optional gives no bytes, while one holding an empty string gives a zero length
        // byte, so the two stay apart.
        if (value) out.put(encode(*value));
        return out.take();
    } else if constexpr (HasParts<T>) {
        Writer out;
        partsOf(value, [&out](const char* name, const auto& part) {
            out.put(name);
            out.put(encode(part));
        });
        return out.take();
    } else {
        static_assert(kNoEncoding<T>, "a kept part needs an encoding");
    }
}

// The bytes carry no type, so a member whose type changes has its old values read by the new
// type's rule: "1" kept from a `bool` reads as the number 1, but "5" kept from an `int` throws for
// a `bool`.
template <class T>
void decode(std::string_view bytes, T& value) {
    // Tested ahead of the integral branch because `bool` is an integral type too, and `from_chars`
    // does not read one.
    if constexpr (std::same_as<T, bool>) {
        if (bytes != "0" && bytes != "1") throw RecordError("not a yes or no");
        value = bytes == "1";
    } else if constexpr (std::is_integral_v<T>) {
        const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
        // Both tests are needed: "12x" yields 12 without an error and only the end pointer shows
        // the leftover, while empty text or a number too large for the member sets the error.
        if (error != std::errc{} || end != bytes.data() + bytes.size()) throw RecordError("not a number");
    } else if constexpr (std::same_as<T, std::string>) {
        value.assign(bytes);
    } else if constexpr (Message<T>) {
        if (!protocol::parsePartial(value, bytes)) throw RecordError("not a message");
    } else if constexpr (IsSequence<T>::value) {
        // Clearing drops any starting elements, so a list kept empty reads back empty, whereas a
        // part missing from the record keeps its default.
        value.clear();
        for (Reader in(bytes); !in.atEnd();) {
            typename T::value_type element{};
            decode(in.get(), element);
            // Appends to a vector; for a set the position is only a hint, and a repeated element
            // is dropped.
            value.insert(value.end(), std::move(element));
        }
    } else if constexpr (IsMap<T>::value) {
        value.clear();
        for (Reader in(bytes); !in.atEnd();) {
            typename T::key_type key{};
            typename T::mapped_type mapped{};
            decode(in.get(), key);
            decode(in.get(), mapped);
            value.insert_or_assign(std::move(key), std::move(mapped));
        }
    } else if constexpr (IsOptional<T>::value) {
        value.reset();
        Reader in(bytes);
        if (!in.atEnd()) decode(in.get(), value.emplace());
    } else if constexpr (HasParts<T>) {
        for (Reader in(bytes); !in.atEnd();) {
            const std::string_view name = in.get();
            const std::string_view kept = in.get();
            // Each stored name is compared with the whole list, and with no match its bytes are
            // skipped. Members not named in the bytes keep what `value` already held.
            partsOf(value, [&](const char* partName, auto& part) {
                if (name == partName) decode(kept, part);
            });
        }
    } else {
        static_assert(kNoEncoding<T>, "a kept part needs an encoding");
    }
}

}  // namespace

RoleRecord recordOf(const Role& role) {
    RoleRecord record;
    // Parts still at their starting value are written too, so a later change of a default reaches
    // only roles whose record lacks that part.
    partsOf(role, [&record](const char* name, const auto& part) { record.emplace(name, encode(part)); });
    return record;
}

Role roleFrom(const RoleRecord& record) {
    Role role;
    partsOf(role, [&record](const char* name, auto& part) {
        const auto kept = record.find(name);
        // Leaves only the lambda; the walk goes on with the next part.
        if (kept == record.end()) return;
        try {
            decode(kept->second, part);
        } catch (const RecordError& error) {
            // Adds the outer part's name only: a bad `nextSeq` reads "the role's pets: not a
            // number".
            throw RecordError(std::string("the role's ") + name + ": " + error.what());
        }
    });
    return role;
}

}  // namespace standin::world
