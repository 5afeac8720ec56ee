/*
 * Serves two boss fights, a timed world boss and a single boss, from progress kept in each role's
 * own `boss` record. Entering a boss's town sets up or renews that record, starting a fight writes
 * a fresh key into it, and the uploaded result must name that key before it pays and lowers the
 * boss's HP. The world boss also loses HP to simulated other fighters whenever the client asks for
 * its state or for their hits, and it has a closing time and a cool-down between fights. The
 * handlers change the role inside updateRole and carry the outcome out in locals, from which the
 * refusal or reply is built afterwards.
 */
#include "handlers/BossHandlers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/TownSyncHandlers.h"
#include "protocol/BossProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// The world boss and its event.
constexpr int kWorldBoss = 1012;
// The level and the full HP stand a second time as plain numbers in kFrostDragon, so a change here
// has to be made there too. The same holds for the single boss and kWarlord.
constexpr int kWorldBossLevel = 30;
constexpr int kWorldSection = 901;
constexpr std::int64_t kWorldBossMaxHp = 2'000'000;
// An event opens with the boss already hurt, at 1,500,000 of 2,000,000 HP, which is three
// quarters.
constexpr std::int64_t kWorldBossStartHp = 1'500'000;
// The damage that the simulated others do for each boss-info request. From the starting HP, 122
// such requests alone bring the boss down (122 x 12,345 = 1,506,090).
constexpr std::int64_t kOthersPerInfo = 12'345;
// The simulated hits listed in each attack-numbers reply; they are taken off the boss too, 2,000
// HP a reply.
constexpr int kOthersHits[] = {1200, 800};
constexpr int kCloseSeconds = 1800;
constexpr int kCoolDown = 15;
// The least time that one boss-info request takes off the cool-down, however soon it follows the
// last count.
constexpr int kPollSeconds = 5;
constexpr int kClearCdGems = 20;
constexpr int kBurnHearts = 5, kBurnGems = 10;
constexpr int kBurnStep = 10, kBurnMax = 200;
// The single boss's town shows 88 as the price of a burn in hearts and in gems, whatever the server names.
constexpr int kSingleBurnPrice = 88;
// The others of the ranking: two of the arena's players.
constexpr int kRankedOthers[] = {80001, 80002};
// Names and damage are read with the index of kRankedOthers, whose length sets the loop, so the
// three arrays must stay equally long and in the same order.
constexpr const char* kRankedNames[] = {"Brisa", "Corvin"};
constexpr std::int64_t kRankedDamage[] = {250'000, 120'000};

// The single boss.
constexpr int kSingleBoss = 1101;
constexpr int kSingleBossLevel = 20;
constexpr int kSingleSection = 902;
constexpr std::int64_t kSingleBossMaxHp = 90'000;

// The extra monsters of both sections, one per spawn channel, and their start delays; the first drops a red potion,
// the second nothing.
constexpr int kOtherMonsters[] = {1001, 1001};
// The delays travel in the boss's data, while the monsters and their drops travel in the fight's
// set-up. They belong together only by position, so all three arrays need the same length and
// order.
constexpr int kMonsterTimes[] = {3, 8};
constexpr int kItemDrops[] = {7001, 0};
constexpr const char* kFightMap = "field_1.m2";
constexpr int kFightRewardCoins = 150, kFightRewardFaith = 5;

// A boss as its monster row and values would give it.
struct SampleBoss {
    // The two bosses below fill these fields by position, so a field added in the middle shifts
    // the values after it.
    int id;
    const char* name;
    int modelType, monsterType, skill, aniId, weapon, searchRange, escape, velocityX;
    int level;
    std::int64_t hp;
    int attack;
};
constexpr SampleBoss kFrostDragon{kWorldBoss, "Frost Dragon", 1, 1, 0, 411, 9012, 250, 100, 115, 30, 2'000'000, 40};
constexpr SampleBoss kWarlord{kSingleBoss, "Warlord", 3, 51, 2101, 412, 9101, 400, 300, 100, 20, 90'000, 30};

// The common answer of the handlers when the account has no role here.
Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// Builds the boss's description in two halves, what it is and how strong it is, which carry the
// same id. Only the boss itself is described; the extra monsters appear just as delays.
pb::PbBossData bossData(const SampleBoss& boss) {
    pb::PbBossData data;
    pb::PbBossMonster* monster = data.add_monster();
    monster->set_id(boss.id);
    monster->set_modeltype(boss.modelType);
    monster->set_monstertype(boss.monsterType);
    monster->set_monstervalue(0);
    monster->set_interruptrate(0);
    monster->set_name(boss.name);
    monster->set_skill(boss.skill);
    monster->set_aniid(boss.aniId);
    monster->set_weapon(boss.weapon);
    monster->set_weaponquantity(1);
    // The setters in such a list must all have the same signature or the loop does not compile. A
    // field of another type needs its own line.
    for (auto setter :
         {&pb::PbBossMonster::set_armor, &pb::PbBossMonster::set_ring, &pb::PbBossMonster::set_shoe,
          &pb::PbBossMonster::set_jumpheight, &pb::PbBossMonster::set_organtype, &pb::PbBossMonster::set_colltype,
          &pb::PbBossMonster::set_helmet, &pb::PbBossMonster::set_necklace})
        (monster->*setter)(0);
    monster->set_movetype(1);
    monster->set_searchrange(boss.searchRange);
    monster->set_escape(boss.escape);
    monster->set_velocityx(boss.velocityX);
    monster->set_gravity(600);
    monster->set_passiveskills("");

    pb::PbBossMonsterValue* value = data.add_monstervalue();
    value->set_id(boss.id);
    value->set_monsterlevel(boss.level);
    value->set_hpbasic(boss.hp);
    value->add_attackbasic(boss.attack);
    value->add_attackitemid(boss.weapon);
    // The boss has no defence, dodge, block or critical values, so its strength lies in its HP and
    // its attack alone.
    for (auto setter :
         {&pb::PbBossMonsterValue::set_attackcs, &pb::PbBossMonsterValue::set_defensebasic,
          &pb::PbBossMonsterValue::set_defensecs, &pb::PbBossMonsterValue::set_defensepower,
          &pb::PbBossMonsterValue::set_attackcorrect, &pb::PbBossMonsterValue::set_cscorrect,
          &pb::PbBossMonsterValue::set_cs, &pb::PbBossMonsterValue::set_tenacity, &pb::PbBossMonsterValue::set_block,
          &pb::PbBossMonsterValue::set_breakdata, &pb::PbBossMonsterValue::set_dodge, &pb::PbBossMonsterValue::set_hit,
          &pb::PbBossMonsterValue::set_csvalue, &pb::PbBossMonsterValue::set_blockvalue,
          &pb::PbBossMonsterValue::set_attakpower})
        (value->*setter)(0);
    value->set_name(boss.name);
    value->set_cscoefficient(0);
    value->set_blockcoefficient(0);
    // Twice the basic attack: 80 for the Frost Dragon, 60 for the Warlord.
    data.set_superattack(boss.attack * 2);
    for (int delay : kMonsterTimes) data.add_monstertimes(delay);
    return data;
}

// The set-up that both bosses' fights share; the caller gives the key it has just stored in the
// role and the HP the boss has left, so damage from earlier fights still counts.
pb::PbBossFightInfo fightInfo(const world::Role& role, const std::string& key, std::int64_t hp, int bossId) {
    pb::PbBossFightInfo info;
    info.set_logid(key);
    info.set_mapdata(kFightMap);
    // The heroes have to be in the message before the pairs are built, because monsterPairs reads
    // them back from it. A team without fighters gives no buffers and so no pairs.
    for (const pb::PbCharacterBuffer& buffer : teamBuffers(role)) *info.add_characterbuffer() = buffer;
    info.set_bossnowhp(hp);
    info.set_monsterid(bossId);
    for (int id : kOtherMonsters) info.add_othermonsters(id);
    // The boss comes first, then the extra monsters. Three heroes against 1012, 1001 and 1001 make
    // nine pairs; the repeated monster simply repeats its pair.
    std::vector<int> monsters{bossId};
    monsters.insert(monsters.end(), std::begin(kOtherMonsters), std::end(kOtherMonsters));
    for (pb::PbMonsterData& pair : monsterPairs(info.characterbuffer(), monsters))
        *info.add_monsterdatas() = std::move(pair);
    // The 0 of a monster without a drop is sent as well, so that each drop keeps the place of its
    // monster.
    for (int item : kItemDrops) info.add_itemdrops(item);
    info.set_sectionhppercent(100);
    return info;
}

// Reads the uploaded result, or gives nothing when the command has no body or the body cannot be
// parsed; the callers refuse both before they touch the role.
std::optional<pb::PbBossResult> resultOf(const RequestContext& context) {
    pb::PbBossResult result;
    if (!context.command.has_obj() || !protocol::parsePartial(result, context.command.obj())) return std::nullopt;
    return result;
}

// Coins and faith are the same for every fight; only the experience follows the damage. The
// division drops the remainder: 1,250 damage gives 12, and 99 gives 0.
pb::PbAttackBossLog logOf(int damage) {
    pb::PbAttackBossLog log;
    log.set_attackvalue(damage);
    log.set_coinvalue(kFightRewardCoins);
    log.set_faithvalue(kFightRewardFaith);
    log.set_expvalue(damage / 100);
    return log;
}

// The reward the result screen shows is the role's: its coins, faith and team experience.
void pay(world::Role& role, const pb::PbAttackBossLog& log) {
    // The amounts come from the log that is also sent as the reply, so the result screen and the
    // role's record cannot differ.
    role.status.set_coin(role.status.coin() + log.coinvalue());
    role.status.set_faithnum(role.status.faithnum() + log.faithvalue());
    world::gainExp(role, log.expvalue());
}

// What the player picked up in the fight is his: each drop the fight's monsters carry comes once at most, and an id
// they do not carry comes not at all. What the bag has no room for waits in the mail.
void keepPicked(world::Role& role, const pb::PbBossResult& result) {
    // The drops still to be claimed, without the zeros: here just one 7001. An upload naming 7001
    // twice gets one potion, since the first match is erased and the second finds nothing.
    std::vector<int> left;
    for (int item : kItemDrops)
        if (item > 0) left.push_back(item);
    // bag::receive notes the changed slots here. The notes end with this call: the reply carries
    // the log and the push carries the status.
    pb::MoveBagItem move;
    for (int picked : result.dropitemids()) {
        const auto drop = std::find(left.begin(), left.end(), picked);
        if (drop == left.end()) continue;
        left.erase(drop);
        bag::receive(role, picked, 1, move);
    }
}

// The end of both bosses' result handlers. The status must be copied after pay() has run, or the
// push would show the old coins.
Reply paidReply(const pb::PbAttackBossLog& log, const pb::PlayerStatus& status) {
    Reply reply = Reply::success(log);
    reply.pushes.push_back(playerStatusPush(status));
    return reply;
}

// Each burn adds 10 up to 200: from 0, the twentieth burn reaches the limit, and further ones
// leave it there.
int burnAfter(int burn) { return std::min(burn + kBurnStep, kBurnMax); }

// --- the world boss -------------------------------------------------------------------------------------------------

void openEvent(world::BossProgress& boss, std::int64_t now) {
    // Everything that belongs to one event starts afresh here. The burn value and the counters for
    // fight keys and replies are not touched and run on into the next event.
    boss.worldBossJoined = true;
    boss.worldBossHp = kWorldBossStartHp;
    boss.ownDamage = 0;
    boss.coolDown = 0;
    boss.coolDownCounted = now;
    boss.worldCloses = now + kCloseSeconds;
}

// Opens an event only for a role that has never joined one. Unlike a join, it leaves a closed or
// finished event as it is, so that polling or starting a fight does not quietly begin a new one.
void joinIfNew(world::BossProgress& boss, std::int64_t now) {
    if (!boss.worldBossJoined) openEvent(boss, now);
}

// The closing second itself counts as closed: an event opened at 1000 closes at 2800, so it is
// open at 2799 and closed at 2800.
bool closed(const world::BossProgress& boss, std::int64_t now) { return now >= boss.worldCloses; }

// The event has one boss: once its HP is spent the event is over, and the next join opens the next one.
bool fallen(const world::BossProgress& boss) { return boss.worldBossHp <= 0; }

// Stops at 0, so a blow larger than the HP left does not make it negative. fallen() reads that 0
// as the end of the event.
void strike(world::BossProgress& boss, std::int64_t damage) {
    boss.worldBossHp = std::max<std::int64_t>(boss.worldBossHp - damage, 0);
}

// Takes the seconds passed since the cool-down was last counted off it, at least `atLeast` of them.
void countCoolDown(world::BossProgress& boss, std::int64_t now, std::int64_t atLeast) {
    // With 15 seconds left and 2 passed, a caller giving 0 leaves 13, while bossInfo, giving 5,
    // leaves 10.
    const std::int64_t passed = std::max(now - boss.coolDownCounted, atLeast);
    boss.coolDown = static_cast<int>(std::max<std::int64_t>(boss.coolDown - passed, 0));
    // The count restarts from now even when nothing was left to take off. Without this the same
    // seconds would be taken off again at the next call.
    boss.coolDownCounted = now;
}

// The event's fighters, the two others and the role, by their damage: the ranking that the boss's town lists by
// name and counts, and that the full ranking shows with the damage.
std::vector<pb::PbAttackCount> rankingOf(const world::Role& role) {
    std::vector<pb::PbAttackCount> rows;
    for (std::size_t i = 0; i < std::size(kRankedOthers); ++i) {
        pb::PbAttackCount row;
        row.set_playerid(kRankedOthers[i]);
        row.set_name(kRankedNames[i]);
        row.set_attackvalue(kRankedDamage[i]);
        rows.push_back(row);
    }
    pb::PbAttackCount own;
    own.set_playerid(role.playerId);
    own.set_name(role.name);
    own.set_attackvalue(role.boss.ownDamage);
    // The role goes in last and the sort keeps the order of equals, so on a tie it stands below
    // the other fighter. With 200,000 damage it is second, between 250,000 and 120,000.
    rows.push_back(own);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.attackvalue() > b.attackvalue(); });
    return rows;
}

// Only reads the role, so callers must open the event, strike and count the cool-down first for
// the reply to show the new state.
pb::PbBossInfo infoOf(const world::Role& role, std::int64_t now) {
    const world::BossProgress& boss = role.boss;
    pb::PbBossInfo info;
    // The seconds until the event closes, from 1800 at its opening down to 0, and never below.
    info.set_bosscolsetime(static_cast<int>(std::max<std::int64_t>(boss.worldCloses - now, 0)));
    info.set_bossnowhp(boss.worldBossHp);
    info.set_cdtimevalue(boss.coolDown);
    const std::vector<pb::PbAttackCount> ranking = rankingOf(role);
    // Only the ids are sent, best first; the damage behind them goes out through attackDesc.
    for (const pb::PbAttackCount& row : ranking) info.add_tops(row.playerid());
    info.set_playercount(static_cast<int>(ranking.size()));
    info.set_monsterid(kWorldBoss);
    // The end flag is set only for a fallen boss. An event that ran out of time shows it by a
    // closing time of 0 instead.
    if (fallen(boss)) info.set_isend(true);
    return info;
}

// A join after the event's town has closed or its boss has fallen opens the next event, whose boss is born at once.
std::optional<Reply> joinWorldBoss(RequestContext& context) {
    // Stays empty when the role's update does not run, which is how the missing role is told apart
    // below. Several handlers here use the same pattern.
    std::optional<pb::PbBossCity> city;
    const std::int64_t now = context.state.seconds();
    context.state.updateRole(*context.account, [&](world::Role& role) {
        if (!role.boss.worldBossJoined || closed(role.boss, now) || fallen(role.boss)) openEvent(role.boss, now);
        // Takes off only the time really passed, since joining is not a poll. It comes before
        // infoOf so that the reply names what is left.
        countCoolDown(role.boss, now, 0);
        pb::PbBossCity out;
        out.set_bossborntime(0);
        out.set_bossmaxhp(kWorldBossMaxHp);
        *out.mutable_bossinfo() = infoOf(role, now);
        out.set_cityid(samplecities::kFrostfell);
        // These prices are shown by the town and charged by burn() and clearCoolDown(), which use
        // the same constants.
        out.set_burnlife(role.boss.burn);
        out.set_bossdatakey("frost-dragon-1");
        out.set_styleid(1);
        out.set_citym2name(samplecities::cityFileName(samplecities::kFrostfell));
        out.set_burnlifeuseheart(kBurnHearts);
        out.set_clearcduse(kClearCdGems);
        out.set_burnlifeusegem(kBurnGems);
        out.set_sectionid(kWorldSection);
        out.set_bosslevel(kWorldBossLevel);
        // The crowd is given the same town whose id and file name the reply carries, so a move to
        // another town has to change all three.
        townCrowd().enterTown(role.playerId, samplecities::kFrostfell);
        city = out;
    });
    if (!city) return noRole();
    return Reply::success(*city);
}

// The client's poll, which also drives the event on: each request is one round of damage by the
// others and at least five seconds of recovery.
std::optional<Reply> bossInfo(RequestContext& context) {
    std::optional<pb::PbBossInfo> info;
    const std::int64_t now = context.state.seconds();
    context.state.updateRole(*context.account, [&](world::Role& role) {
        joinIfNew(role.boss, now);
        strike(role.boss, kOthersPerInfo);
        countCoolDown(role.boss, now, kPollSeconds);
        info = infoOf(role, now);
    });
    if (!info) return noRole();
    return Reply::success(*info);
}

std::optional<Reply> startWorldFight(RequestContext& context) {
    std::optional<pb::PbBossFightInfo> info;
    // These must start as false: if the update does not run, none of the refusals below may apply
    // and the answer has to be the missing role.
    bool coolingDown = false, over = false, dead = false;
    const std::int64_t now = context.state.seconds();
    context.state.updateRole(*context.account, [&](world::Role& role) {
        joinIfNew(role.boss, now);
        // The time passed is taken off before the check, so a player who waited long enough can
        // start without having polled.
        countCoolDown(role.boss, now, 0);
        over = closed(role.boss, now);
        dead = fallen(role.boss);
        coolingDown = role.boss.coolDown > 0;
        if (over || dead || coolingDown) return;
        // The number is shared by both bosses and rises with each fight, so keys do not repeat:
        // player 7 may get boss-7-3 and then sboss-7-4. A new start replaces the stored key, and a
        // result for the earlier fight is refused.
        role.boss.worldFightKey =
            "boss-" + std::to_string(role.playerId) + "-" + std::to_string(++role.boss.bossFights);
        info = fightInfo(role, role.boss.worldFightKey, role.boss.worldBossHp, kWorldBoss);
    });
    // When several reasons hold, the first one here is named: closed before fallen, and fallen
    // before recovering.
    if (over) return Reply::refusal(kCodeBadRequest, "The boss's town has closed");
    if (dead) return Reply::refusal(kCodeBadRequest, "The boss has fallen");
    if (coolingDown) return Reply::refusal(kCodeBadRequest, "Still recovering");
    if (!info) return noRole();
    return Reply::success(*info);
}

std::optional<Reply> worldFightResult(RequestContext& context) {
    const std::optional<pb::PbBossResult> result = resultOf(context);
    if (!result) return Reply::refusal(kCodeBadRequest, "bad boss result");
    bool wrongKey = false;
    const std::int64_t now = context.state.seconds();
    const pb::PbAttackBossLog log = logOf(result->attacknum());
    pb::PlayerStatus status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // The key is checked before anything is changed, so a result of another fight leaves the
        // role untouched.
        if (result->fightvalue() != role.boss.worldFightKey) {
            wrongKey = true;
            return;
        }
        role.boss.worldFightKey.clear();
        pay(role, log);
        keepPicked(role, *result);
        status = role.status;
        // The ranking counts the whole blow even when the boss had less HP left: 1,500 damage
        // against the last 1,000 HP adds 1,500 here, while strike() stops at 0.
        role.boss.ownDamage += result->attacknum();
        strike(role.boss, result->attacknum());
        // The recovery starts with the result and not with the fight. Both values are set
        // together, or the time spent fighting would be taken off it at the next count.
        role.boss.coolDown = kCoolDown;
        role.boss.coolDownCounted = now;
    });
    if (!known) return noRole();
    if (wrongKey) return Reply::refusal(kCodeBadRequest, "No such boss fight");
    return paidReply(log, status);
}

std::optional<Reply> attackDesc(RequestContext& context) {
    // Works on a copy of the role and changes nothing, so opening the full ranking does not move
    // the event on.
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    pb::PbAttackDesc desc;
    for (const pb::PbAttackCount& row : rankingOf(*role)) *desc.add_attackcount() = row;
    return Reply::success(desc);
}

std::optional<Reply> attackNums(RequestContext& context) {
    std::optional<pb::PbAttackNums> nums;
    context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PbAttackNums out;
        // Rises by one with each reply of this role, so successive replies carry different
        // numbers.
        out.set_seqid(++role.boss.worldSeq);
        for (int hit : kOthersHits) {
            out.add_attack(hit);
            strike(role.boss, hit);
        }
        out.set_monsterid(kWorldBoss);
        if (fallen(role.boss)) out.set_isend(true);
        nums = out;
    });
    if (!nums) return noRole();
    return Reply::success(*nums);
}

// Clearing a running cool-down takes the gems the boss's town named; a cool-down already over costs nothing.
std::optional<Reply> clearCoolDown(RequestContext& context) {
    const std::int64_t now = context.state.seconds();
    bool poor = false;
    std::optional<pb::PlayerStatus> paid;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // Counted first, so that the player does not pay for a cool-down that has already run out:
        // 15 seconds set 20 seconds ago are 0 here, and the handler returns without taking gems.
        countCoolDown(role.boss, now, 0);
        if (role.boss.coolDown <= 0) return;
        poor = role.status.chargegem() < kClearCdGems;
        if (poor) return;
        role.status.set_chargegem(role.status.chargegem() - kClearCdGems);
        role.boss.coolDown = 0;
        // Filled only when gems were taken, so a free clear succeeds without a status push.
        paid = role.status;
    });
    if (!known) return noRole();
    if (poor) return Reply::refusal(kCodeBadRequest, "Not enough gems");
    Reply reply;
    if (paid) reply.pushes.push_back(playerStatusPush(*paid));
    return reply;
}

// A burn takes the price the boss's town shows, in hearts or, when asked, in gems; the new currencies are pushed
// before the reply.
std::optional<Reply> burn(RequestContext& context, bool single) {
    // Without a body the flag keeps its default of false, and the burn is paid in hearts. A body
    // that cannot be parsed is refused.
    pb::PbBooleanArg asked;
    if (context.command.has_obj() && !protocol::parsePartial(asked, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad burn");
    const bool gems = asked.flag();
    // The world boss costs 5 hearts or 10 gems; the single boss costs 88 of either.
    const int price = single ? kSingleBurnPrice : gems ? kBurnGems : kBurnHearts;
    std::optional<int> value;
    std::string refusal;
    pb::PlayerStatus paid;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerStatus& status = role.status;
        if ((gems ? status.chargegem() : status.revivalnum()) < price) {
            refusal = gems ? "Not enough gems" : "Not enough hearts";
            return;
        }
        if (gems)
            status.set_chargegem(status.chargegem() - price);
        else
            status.set_revivalnum(status.revivalnum() - price);
        // A reference, so that the new value lands in the record of the boss that was asked for.
        // The two bosses' burns are counted apart.
        int& burn = single ? role.boss.singleBurn : role.boss.burn;
        burn = burnAfter(burn);
        value = burn;
        // Copied after the price was taken, so the push shows what the player has left.
        paid = status;
    });
    if (!known) return noRole();
    // The text doubles as the sign of failure. Past this line the burn has happened, so `value` is
    // filled and may be read.
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    pb::NumCmdObj number;
    number.set_numvalue(*value);
    Reply reply = Reply::success(number);
    reply.pushes.push_back(playerStatusPush(paid));
    return reply;
}

// --- the single boss ------------------------------------------------------------------------------------------------

std::optional<Reply> enterSingleBoss(RequestContext& context) {
    std::optional<pb::PbSBossInfo> info;
    context.state.updateRole(*context.account, [&](world::Role& role) {
        // A beaten boss stands again, whole, for the next round of fights; the characters it felled fight again.
        if (!role.boss.singleBossEntered || role.boss.singleBossHp <= 0) {
            role.boss.singleBossEntered = true;
            role.boss.singleBossDead.clear();
            // The HP otherwise lasts from visit to visit: a boss left at 40,000 is still at 40,000
            // when the role comes back.
            role.boss.singleBossHp = kSingleBossMaxHp;
        }
        pb::PbSBossInfo out;
        out.set_bosslevel(kSingleBossLevel);
        // The full HP, beside the HP left that `nowhp` carries; the two differ once the boss has
        // been hurt.
        out.set_bosshp(kSingleBossMaxHp);
        out.set_burnheart(role.boss.singleBurn);
        out.set_nowhp(role.boss.singleBossHp);
        out.set_monsterid(kSingleBoss);
        for (int job : role.boss.singleBossDead) out.add_deadcharacter(job);
        out.set_sbosscityid(samplecities::kWarlordKeep);
        out.set_styleid(1);
        out.set_citym2name(samplecities::cityFileName(samplecities::kWarlordKeep));
        out.set_sectionid(kSingleSection);
        out.set_burnheartgem(kSingleBurnPrice);
        townCrowd().enterTown(role.playerId, samplecities::kWarlordKeep);
        info = out;
    });
    if (!info) return noRole();
    return Reply::success(*info);
}

// There is no closing time or cool-down here, so a fight can follow the last one at once.
std::optional<Reply> startSingleFight(RequestContext& context) {
    std::optional<pb::PbBossFightInfo> info;
    context.state.updateRole(*context.account, [&](world::Role& role) {
        role.boss.singleFightKey =
            "sboss-" + std::to_string(role.playerId) + "-" + std::to_string(++role.boss.bossFights);
        info = fightInfo(role, role.boss.singleFightKey, role.boss.singleBossHp, kSingleBoss);
    });
    if (!info) return noRole();
    return Reply::success(*info);
}

std::optional<Reply> singleFightResult(RequestContext& context) {
    const std::optional<pb::PbBossResult> result = resultOf(context);
    if (!result) return Reply::refusal(kCodeBadRequest, "bad boss result");
    bool wrongKey = false;
    const pb::PbAttackBossLog log = logOf(result->attacknum());
    pb::PlayerStatus status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        if (result->fightvalue() != role.boss.singleFightKey) {
            wrongKey = true;
            return;
        }
        role.boss.singleFightKey.clear();
        pay(role, log);
        keepPicked(role, *result);
        status = role.status;
        // Only the boss's HP is lowered, without ranking or recovery. At 0 it stays there until
        // enterSingleBoss raises the boss again.
        role.boss.singleBossHp = std::max<std::int64_t>(role.boss.singleBossHp - result->attacknum(), 0);
    });
    if (!known) return noRole();
    if (wrongKey) return Reply::refusal(kCodeBadRequest, "No such boss fight");
    return paidReply(log, status);
}

std::optional<Reply> singleBossData(RequestContext& context) {
    // The role is looked up only to refuse an account without one; the data is the same for
    // everyone.
    if (!context.state.role(*context.account)) return noRole();
    return Reply::success(bossData(kWarlord));
}

std::optional<Reply> worldBossData(RequestContext& context) {
    if (!context.state.role(*context.account)) return noRole();
    return Reply::success(bossData(kFrostDragon));
}

}  // namespace

// Every command is added with NeedsSession. The handlers use context.account without checking it,
// so they rely on the router to have set it.
void addBossHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeJoinBossBattle, Access::NeedsSession, joinWorldBoss);
    router.add(pb::CmdTypeStartBossBattle, Access::NeedsSession, startWorldFight);
    router.add(pb::CmdTypeBossInfo, Access::NeedsSession, bossInfo);
    // Both burn commands share one handler, and the flag picks the boss whose price and burn value
    // are used.
    router.add(pb::CmdTypeBossBurnUseGem, Access::NeedsSession, [](RequestContext& c) { return burn(c, false); });
    router.add(pb::CmdTypeBossFightResult, Access::NeedsSession, worldFightResult);
    router.add(pb::CmdTypeBossAttackDesc, Access::NeedsSession, attackDesc);
    router.add(pb::CmdTypeBossData, Access::NeedsSession, worldBossData);
    router.add(pb::CmdTypeBossAttackNum, Access::NeedsSession, attackNums);
    router.add(pb::CmdTypeClearBossBattleCD, Access::NeedsSession, clearCoolDown);
    router.add(pb::CmdTypeSingleBossEnter, Access::NeedsSession, enterSingleBoss);
    router.add(pb::CmdTypeSingleBossStart, Access::NeedsSession, startSingleFight);
    router.add(pb::CmdTypeSingleBossFinish, Access::NeedsSession, singleFightResult);
    router.add(pb::CmdTypeSingleBossBurnUseGem, Access::NeedsSession, [](RequestContext& c) { return burn(c, true); });
    router.add(pb::CmdTypeSingleBossData, Access::NeedsSession, singleBossData);
}

}  // namespace standin
