#include "handlers/RewardHandlers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handlers/ArenaHandlers.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/SpendingHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

enum Currency : int { kItem = 0, kCoin = 1, kGem = 2, kHonor = 11 };
enum RefreshKind : int { kMysteryShopKind = 1, kOnlineKind = 11, kLevelPackKind = 13 };
enum RewardStatus : int { kNotYet = 0, kClaimable = 2, kTaken = 3 };
enum AchievementStatus : int { kOpen = 0, kFinished = 1, kAchievementTaken = 2 };

constexpr int kAchievementsEntry = -1000;
constexpr int kNone = -1;

struct Part {
    int currency;
    int value;  // the amount, or the item id of an item
    int count;  // the items' count
};

// Any day of the week, for an offer that is not kept for one.
constexpr unsigned kEveryDay = 7;
constexpr unsigned kSunday = 0, kSaturday = 6;

struct Offer {
    int rewardId;
    const char* name;
    std::vector<Part> parts;
    // The names listed under the offer; an offer without names of its own lists what it gives (partName).
    std::vector<const char*> names;
    // The day of the week (Sunday 0) on which alone it may be taken, or kEveryDay.
    unsigned weekday = kEveryDay;
};

struct Entry {
    int promoId;
    int type;
    const char* name;
    const char* message;
    int showRewardType;
    std::vector<Offer> offers;
};

// The sample catalogue, after the achievements: a weekend feast that names both its treats and what each gives on
// every day, over the claim row of the day's treat, and a hall of heroes that lists its winners in columns over its one
// claim row: the arena's and the town's players, whom the player meets elsewhere, not the heroes of the pub.
const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> entries = {
        {501,
         2,
         "Weekend feast",
         "Log in over the weekend and take a treat for each day.",
         2,
         {{1, "Saturday treat", {{kCoin, 1000, 0}, {kItem, 7001, 2}}, {}, kSaturday},
          {2, "Sunday treat", {{kGem, 20, 0}, {kHonor, 50, 0}}, {}, kSunday}}},
        {502,
         3,
         "Hall of heroes",
         "The week's best adventurers.",
         2,
         {{11,
           "Hero's share",
           {{kItem, 7101, 1}, {kCoin, 300, 0}, {kHonor, 30, 0}},
           {"Brisa", "Corvin", "Dalla", "Edric", "Fiora", "Rowan", "Wren"}}}},
    };
    return entries;
}

// The online rewards (seconds online, currency, amount) and the level packs (level, item) as the refresh table of
// the sample world lists them.
constexpr std::array<std::array<int, 3>, 3> kOnlineRewards{{{300, kCoin, 500}, {900, kGem, 10}, {1800, kCoin, 2000}}};
constexpr std::array<std::array<int, 2>, 3> kLevelPacks{{{1, 7001}, {5, 7101}, {10, 7001}}};

// What an achievement counts: fights won, kills of one monster in one section, or whether the role holds some coins.
enum class Goal { FightsWon, Kills, CoinsHeld };

struct Achievement {
    int id;
    Goal goal;
    int target;   // the monster of a kill count, the coins to hold
    int value;    // the count that finishes it
    int section;  // where a kill counts
    int currency, amount, item, quantity;
};
// The sample achievements as the achievement table has them, with what each pays (its reward columns). The first
// victory comes first: a new role has won it by the tutorial's tips lesson.
constexpr std::array<Achievement, 5> kAchievements{{
    {100, Goal::FightsWon, 0, 1, 0, kCoin, 100, 0, 0},
    {101, Goal::FightsWon, 0, 10, 0, kCoin, 300, 0, 0},
    {102, Goal::Kills, 1011, 5, 202, kGem, 5, 7001, 2},
    {103, Goal::Kills, 1005, 3, 203, kHonor, 20, 0, 0},
    {104, Goal::CoinsHeld, 5000, 1, 0, 0, 0, 7101, 1},
}};

// The progress the role has made towards the achievement, by what it did.
int progressOf(const world::Role& role, const Achievement& achievement) {
    switch (achievement.goal) {
        case Goal::FightsWon:
            return std::min(role.rewards.fightsWon, achievement.value);
        case Goal::Kills: {
            const auto kills = role.rewards.kills.find(achievement.id);
            return kills == role.rewards.kills.end() ? 0 : std::min(kills->second, achievement.value);
        }
        case Goal::CoinsHeld:
            return role.status.coin() >= achievement.target ? achievement.value : 0;
    }
    return 0;
}

int statusOf(const world::Role& role, const Achievement& achievement) {
    const auto kept = role.rewards.achievements.find(achievement.id);
    if (kept != role.rewards.achievements.end() && kept->second == kAchievementTaken) return kAchievementTaken;
    return progressOf(role, achievement) >= achievement.value ? kFinished : kOpen;
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// Pays a currency, or `count` of the item `amount` names into the bag (or the mail, when the bag is full).
void pay(world::Role& role, int currency, int amount, int count = 0) {
    pb::PlayerStatus& status = role.status;
    switch (currency) {
        case kItem: {
            pb::MoveBagItem move;
            if (amount > 0) bag::receive(role, amount, count, move);
            break;
        }
        case kCoin:
            status.set_coin(status.coin() + amount);
            break;
        case kGem:
            status.set_chargegem(status.chargegem() + amount);
            break;
        case kHonor:
            status.set_honor(status.honor() + amount);
            break;
        default:
            break;
    }
}

void start(world::Role& role) {
    world::RewardRecord& record = role.rewards;
    if (record.started) return;
    record.started = true;
    role.status.set_nextolreward(kOnlineRewards[0][0]);
    role.status.set_nextolrewardsecond(0);
    role.status.set_levelpacksvalue(kLevelPacks[0][0]);
}

bool openOn(const Offer& offer, std::chrono::weekday today) {
    return offer.weekday == kEveryDay || offer.weekday == today.c_encoding();
}

// A taken offer is taken; one kept for another day is not yet there.
int statusOf(const Offer& offer, const world::RewardRecord& record, std::chrono::weekday today) {
    if (record.takenPromotions.count(offer.rewardId) != 0) return kTaken;
    return openOn(offer, today) ? kClaimable : kNotYet;
}

// What a part gives, as the game's reward lists write it: "Coins X1000", or an item's name from the item table with
// its count, "Red potion X2".
std::string partName(const Part& part) {
    switch (part.currency) {
        case kItem: {
            const world::TableRow* item = world::contentTable("item.csv").find("id", part.value);
            const std::string name = item ? item->text("name") : std::string();
            return (name.empty() ? "Item " + std::to_string(part.value) : name) + " X" + std::to_string(part.count);
        }
        case kCoin:
            return "Coins X" + std::to_string(part.value);
        case kGem:
            return "Gems X" + std::to_string(part.value);
        case kHonor:
            return "Honour X" + std::to_string(part.value);
        default:
            return {};
    }
}

std::chrono::weekday weekdayOf(const world::GameState& state) { return std::chrono::weekday{state.today()}; }

pb::PbPromotionData entryOf(const Entry& entry, const world::RewardRecord& record, std::chrono::weekday today) {
    pb::PbPromotionData data;
    data.set_promoid(entry.promoId);
    data.set_showrewardlist(true);
    data.set_name(entry.name);
    data.set_message(entry.message);
    data.set_showrewardtype(entry.showRewardType);
    for (const Offer& offer : entry.offers) {
        pb::PbPromotionReward* reward = data.add_rewardlist();
        for (const Part& part : offer.parts) {
            reward->add_currencytype(part.currency);
            reward->add_currencyvalue(part.value);
            reward->add_currencynum(part.count);
        }
        reward->set_name(offer.name);
        reward->set_rewardstatus(statusOf(offer, record, today));
        reward->set_rewardid(offer.rewardId);
        for (const char* name : offer.names) reward->add_rewardnames(name);
        if (offer.names.empty()) {
            for (const Part& part : offer.parts)
                if (std::string name = partName(part); !name.empty()) reward->add_rewardnames(std::move(name));
        }
    }
    data.add_promoidlist(kAchievementsEntry);
    data.add_promotypelist(1);
    for (const Entry& listed : catalogue()) {
        data.add_promoidlist(listed.promoId);
        data.add_promotypelist(listed.type);
    }
    return data;
}

const Entry* findEntry(int promoId) {
    for (const Entry& entry : catalogue())
        if (entry.promoId == promoId) return &entry;
    return nullptr;
}

std::optional<Reply> promotionList(RequestContext& context) {
    int wanted = catalogue().front().promoId;
    if (context.command.has_obj()) {
        pb::NumCmdObj request;
        if (!protocol::parsePartial(request, context.command.obj())) return Reply::refusal(kCodeBadRequest, "bad list");
        if (request.numvalue() != kNone) wanted = request.numvalue();
    }
    const Entry* entry = findEntry(wanted);
    if (!entry) return Reply::refusal(kCodeBadRequest, "no such event");
    std::optional<Reply> reply;
    const std::chrono::weekday today = weekdayOf(context.state);
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const bool first = !role.rewards.started;
        start(role);
        reply = Reply::success(entryOf(*entry, role.rewards, today));
        if (first) reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> promotionDo(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad claim");
    const Entry* entry = findEntry(request.id());
    const Offer* offer = nullptr;
    if (entry)
        for (const Offer& candidate : entry->offers)
            if (candidate.rewardId == request.index()) offer = &candidate;
    if (!offer) return Reply::refusal(kCodeBadRequest, "no such reward");
    if (!openOn(*offer, weekdayOf(context.state)))
        return Reply::refusal(kCodeBadRequest, std::string("The ") + offer->name + " is not for today");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role);
        if (!role.rewards.takenPromotions.insert(offer->rewardId).second) {
            reply = Reply::refusal(kCodeBadRequest, "You have taken this reward");
            return;
        }
        for (const Part& part : offer->parts) pay(role, part.currency, part.value, part.count);
        pb::ObjData claimed;
        claimed.set_id(entry->promoId);
        claimed.set_index(offer->rewardId);
        reply = Reply::success(claimed);
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

// The list as the board shows it: the achievements whose reward waits first, each part in the table's order, so that
// the tutorial's reward lesson, whose pointer stands over the top row, points at a reward the role can claim even
// when it claimed its first victory before.
pb::PbAchievementList achievementsOf(const world::Role& role) {
    pb::PbAchievementList list;
    for (const bool waiting : {true, false}) {
        for (const Achievement& achievement : kAchievements) {
            const int state = statusOf(role, achievement);
            if ((state == kFinished) != waiting) continue;
            pb::PbAchievementStatus* status = list.add_achievementstatus();
            status->set_id(achievement.id);
            status->set_count(progressOf(role, achievement));
            status->set_status(state);
        }
    }
    return list;
}

std::optional<Reply> achievementList(RequestContext& context) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role);
        reply = Reply::success(achievementsOf(role));
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> achievementReward(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad claim");
    const Achievement* achievement = nullptr;
    for (const Achievement& candidate : kAchievements)
        if (candidate.id == request.numvalue()) achievement = &candidate;
    if (!achievement) return Reply::refusal(kCodeBadRequest, "no such achievement");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role);
        if (statusOf(role, *achievement) != kFinished) {
            reply = Reply::refusal(kCodeBadRequest, "Finish the achievement first");
            return;
        }
        role.rewards.achievements[achievement->id] = kAchievementTaken;
        pay(role, achievement->currency, achievement->amount);
        pay(role, kItem, achievement->item, achievement->quantity);
        pb::PbAchievementList list = achievementsOf(role);
        list.set_rewardcurrency(achievement->currency);
        list.set_rewardvalue(achievement->amount);
        list.set_rewarditem(achievement->item);
        list.set_rewardquantity(achievement->quantity);
        reply = Reply::success(list);
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

// The next online reward after the one of `seconds`, or none.
std::optional<std::array<int, 3>> onlineAfter(int seconds) {
    for (const auto& reward : kOnlineRewards)
        if (reward[0] > seconds) return reward;
    return std::nullopt;
}

// Takes the online reward that is due at the server's second `now`; the next one is due as many seconds later as it
// lies after this one.
std::optional<Reply> claimOnline(world::Role& role, std::int64_t now) {
    pb::PlayerStatus& status = role.status;
    const auto* current = std::find_if(kOnlineRewards.begin(), kOnlineRewards.end(),
                                       [&](const auto& reward) { return reward[0] == status.nextolreward(); });
    if (current == kOnlineRewards.end()) return Reply::refusal(kCodeBadRequest, "No online reward is left");
    if (status.nextolrewardsecond() > 0) return Reply::refusal(kCodeBadRequest, "Stay online a little longer");
    pay(role, (*current)[1], (*current)[2]);
    const std::optional<std::array<int, 3>> next = onlineAfter((*current)[0]);
    status.set_nextolreward(next ? (*next)[0] : kNone);
    status.set_nextolrewardsecond(next ? (*next)[0] - (*current)[0] : kNone);
    if (next) role.rewards.onlineRewardAt = now + status.nextolrewardsecond();
    pb::PbRefreshRet ret;
    ret.set_system(kOnlineKind);
    ret.set_rettype((*current)[1]);
    ret.set_retvalue((*current)[2]);
    Reply reply = Reply::success(ret);
    reply.pushes.push_back(playerStatusPush(status));
    return reply;
}

std::optional<Reply> claimLevelPack(world::Role& role) {
    pb::PlayerStatus& status = role.status;
    const auto* current = std::find_if(kLevelPacks.begin(), kLevelPacks.end(),
                                       [&](const auto& pack) { return pack[0] == status.levelpacksvalue(); });
    if (current == kLevelPacks.end()) return Reply::refusal(kCodeBadRequest, "No level pack is left");
    if (status.level() < (*current)[0]) return Reply::refusal(kCodeBadRequest, "Reach the pack's level first");
    const auto* next = std::next(current);
    status.set_levelpacksvalue(next != kLevelPacks.end() ? (*next)[0] : kNone);
    pay(role, kItem, (*current)[1], 1);
    pb::PbRefreshRet ret;
    ret.set_system(kLevelPackKind);
    ret.set_rettype(kItem);
    ret.set_retvalue((*current)[1]);
    Reply reply = Reply::success(ret);
    reply.pushes.push_back(playerStatusPush(status));
    return reply;
}

std::optional<Reply> refreshUse(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad refresh");
    if (request.numvalue() == kMysteryShopKind) return renewMysteryShop(context);
    if (request.numvalue() == kArenaChallengeRefresh) return buyArenaChallenge(context);
    if (request.numvalue() != kOnlineKind && request.numvalue() != kLevelPackKind)
        return Reply::refusal(kCodeBadRequest, "There is nothing to refresh here");
    const std::int64_t now = context.state.seconds();
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role);
        reply = request.numvalue() == kOnlineKind ? claimOnline(role, now) : claimLevelPack(role);
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void countWonFight(world::Role& role, int sectionId, const std::vector<int>& killed) {
    ++role.rewards.fightsWon;
    for (const Achievement& achievement : kAchievements)
        if (achievement.goal == Goal::Kills && achievement.section == sectionId)
            role.rewards.kills[achievement.id] +=
                static_cast<int>(std::count(killed.begin(), killed.end(), achievement.target));
}

void addRewardHandlers(CommandRouter& router) {
    router.add(pb::CmdTypePromotionList, CommandRouter::Access::NeedsSession, promotionList);
    router.add(pb::CmdTypePromotionDo, CommandRouter::Access::NeedsSession, promotionDo);
    router.add(pb::CmdTypeAchievementList, CommandRouter::Access::NeedsSession, achievementList);
    router.add(pb::CmdTypeAchievementReward, CommandRouter::Access::NeedsSession, achievementReward);
    router.add(pb::CmdTypeRefreshUse, CommandRouter::Access::NeedsSession, refreshUse);
}

}  // namespace standin
