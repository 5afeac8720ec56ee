/*
 * Answers the union commands of a single role: browsing and applying to fixed sample unions,
 * founding a union, and then running its members, warehouse, check-in seats, tower and training
 * rooms. A handler parses the command body first and then passes a lambda to onRole, which runs it
 * on the role inside updateRole and carries the reply out. Union state sits in two places that
 * must change together: the union id and name in role.status, which hasUnion reads, and
 * role.unionRecord, which holds the rest. The found handler fills both, leave and dissolve clear
 * both, and the other handlers work on what found put there. The record's member list holds the
 * other players and not the role itself, so code that shows or counts the whole union adds the
 * role.
 */
#include "handlers/UnionHandlers.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "SampleCities.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// Pages are counted from 0, so page 1 starts at entry 10.
constexpr int kPageSize = 10;
// The one id a founded union gets. It lies outside the ids 2 to 13 written out in kUnions.
constexpr int kFoundedUnionId = 100;
constexpr int kFoundingCoins = 500;
// Counts the role as well, so the record's member list may hold at most 19 others.
constexpr int kMaxMembers = 20;
constexpr int kMaxDeputies = 2;
// Both quoted by inviteGems and charged by invite, so the price shown and the price paid stay the
// same.
constexpr int kInviteGems = 10;
// The warehouse's ceilings. raiseFunds refuses a contribution that would pass either one and
// accepts one that lands exactly on it.
constexpr std::int64_t kMaxCoinFunds = 50000;
constexpr std::int64_t kMaxGemFunds = 2000;
// Measured in bytes, as std::string::size counts them, so a letter that takes several bytes in
// UTF-8 uses up several of the 120.
constexpr std::size_t kMaxNotice = 120;
constexpr const char* kFirstNotice = "Welcome to the union! Fight side by side and fill the union store together.";
// A second application to the same union gets this code instead of the general bad-request code
// used by the other refusals here.
constexpr int kCodeAlreadyApplied = 6057;
// The character id given to the sample players; the role's own comes from its team leader instead.
constexpr int kJob = 1;

// Filled by position in the tables below and once on the fly in listed, so a new or moved field
// changes what those braces mean.
struct SamplePlayer {
    int id;
    const char* name;
    int level;
    bool online;
};

// The sample's players: the Lanternguard's captain and those who ask to join the role's union.
constexpr SamplePlayer kCaptain{20001, "Captain Mira", 30, true};
// The order matters: found makes the first entry a deputy and gives him a seat and room 101, while
// the second gets a warehouse log line and room 102. The first is also the one giveItems picks
// when no receiver is named.
constexpr std::array<SamplePlayer, 3> kFirstMembers{
    {{20002, "Orin", 24, true}, {20003, "Tess", 18, false}, {20004, "Bram", 15, true}}};
// They start in the record's requests, from where approve moves them to the members and refuse
// drops them.
constexpr std::array<SamplePlayer, 2> kApplicants{{{20005, "Wren", 12, true}, {20006, "Pike", 9, false}}};

// A row of the union list. The leader is a bare name, so listed has to make up the rest of his
// info.
struct SampleUnion {
    int id;
    const char* name;
    const char* leader;
    int level;
    int members;
};

// Thirteen unions: a first page of ten and a second of three.
constexpr std::array<SampleUnion, 13> kUnions{{
    {samplecities::kSampleUnionId, samplecities::kSampleUnionName, "Captain Mira", 3, 12},
    {2, "Ashen Vow", "Corvin", 3, 10},
    {3, "Bright Oak", "Lysa", 2, 9},
    {4, "Cinder Hall", "Dario", 2, 8},
    {5, "Dawnriders", "Ebba", 2, 8},
    {6, "Emberwatch", "Fenn", 2, 7},
    {7, "Frost Lanterns", "Gilda", 1, 6},
    {8, "Gale Company", "Hark", 1, 5},
    {9, "Hollow Crown", "Isen", 1, 5},
    {10, "Iron Thistle", "Jora", 1, 4},
    {11, "Jade Tide", "Kell", 1, 3},
    {12, "Kingsmoor", "Lark", 1, 2},
    {13, "Lantern Wardens", "Mott", 1, 2},
}};

// The union bag a founded union starts with: its open slots and what lies in them.
constexpr int kBagSize = 8;
// Item ids and counts are parallel arrays: slot 0 holds 5 of item 7001, slot 1 holds 1 of 7101 and
// slot 2 holds 3 of 3011. Both need the same length, as the record keeps the pairing by index.
constexpr std::array<int, 3> kBagItems{7001, 7101, 3011};
constexpr std::array<int, 3> kBagCounts{5, 1, 3};
// The type of a warehouse log entry: items handed out by the leader, or funds paid in.
enum BagLogType : int { kGiftLog = 1, kPaymentLog = 2 };
// Payments use the same log entry as items, so coins and gems are written there with these item
// ids and the amount as the count.
enum BagCurrency : int { kCoinItem = 1, kGemItem = 2 };

// The time is plain text shown as given: the founding entries carry a clock time, later ones the
// word "now". The player is the receiver for a gift and the giver for a payment.
pb::PbUnionBagItemUseLog bagLogEntry(int playerId, const char* time, int itemId, int count, int type) {
    pb::PbUnionBagItemUseLog entry;
    entry.set_playerid(playerId);
    entry.set_timetext(time);
    entry.set_itemid(itemId);
    entry.set_itemnum(count);
    entry.set_type(type);
    return entry;
}

// The check-in's seats and what a check-in pays.
constexpr int kEmptySeat = -1;
// Seats hold a player id, 0 for a hired guest or -1 when empty. Code that looks for a real player
// tests for an id above 0, so neither marker may become positive.
constexpr int kGuestSeat = 0;
// Sent with the check-in data as the price of a guest and charged by checkinDo.
constexpr int kHireGems = 20;
// This and the experience below are also spelled out in the result text of checkinDo, which has to
// be changed along with them.
constexpr int kCheckinCoins = 300;
constexpr int kCheckinExp = 50;

// The worship tower: the honour a storey costs, its tower table row's, which its building question names; and the
// storeys the worship building of level 1 allows.
int storeyHonor(int storey) {
    // The row is found by its level column, with the first storey as 1. A storey without a row
    // costs 0.
    const world::TableRow* row = world::contentTable("unionSacrifice.csv").find("level", storey);
    return row ? row->integer("honor") : 0;
}
constexpr int kTowerMax = 3;
// Subtracted from the role's level before it is compared with the storey. At 0, storey 3 needs a
// role of level 3.
constexpr int kTowerLevelLimit = 0;

// The training house: rooms a door, the building level that opens each door, the challenges of a day and the
// experience a held room has earned.
constexpr std::array<int, 3> kDoorRooms{4, 3, 0};
// Index 0 belongs to door 1, as in kDoorRooms, and trainingStatus walks both arrays together, so
// they must keep the same length. With a building level of 1 the third door is not open yet, and
// it has no rooms either.
constexpr std::array<int, 3> kDoorOpensAt{1, 1, 3};
constexpr int kTrainingLevel = 1;
// Compared with the record's count in trainingChallenge, and sent as what is left of it in
// trainingRooms.
constexpr int kChallengesPerDay = 5;
constexpr int kTrainingExp = 120;

// The answer of onRole when the account has no role here.
Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }
// For input that cannot be used, mostly before the role is looked up; refusals that depend on the
// role build theirs in place.
Reply bad(const char* what) { return Reply::refusal(kCodeBadRequest, what); }

// Runs the body on the account's role and brings its reply out through the captured optional. The
// callback returns nothing to updateRole, so a refusal cannot ask for changes to be undone: a body
// must finish its checks before it changes the role.
template <class Body>
std::optional<Reply> onRole(RequestContext& context, Body&& body) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) { reply = body(role); });
    // With no role the reply would still be empty, so the refusal is made here rather than in the
    // bodies.
    if (!known) return noRole();
    return reply;
}

// Reads a command whose body is one number: a page, a union id or a player id. A missing or
// unreadable body gives nullopt, which the callers answer with a refusal; whether the number is in
// range is left to them.
std::optional<int> numberOf(const pb::Command& command) {
    pb::NumCmdObj request;
    if (!command.has_obj() || !protocol::parsePartial(request, command.obj())) return std::nullopt;
    return request.numvalue();
}

// The same for a body of one text. An empty text still counts as a value, so the callers test for
// it themselves.
std::optional<std::string> textOf(const pb::Command& command) {
    pb::StringCmdObj request;
    if (!command.has_obj() || !protocol::parsePartial(request, command.obj())) return std::nullopt;
    return request.strvalue();
}

// Contributions are derived from the level: a player of level 24 shows 2400 in total and 240 this
// week. For players of a newly founded union, newcomer sets both back to 0.
pb::PbPlayerInfos playerInfo(const SamplePlayer& player) {
    pb::PbPlayerInfos info;
    info.set_playerid(player.id);
    info.set_characterid(kJob);
    info.set_playerlevel(player.level);
    info.set_playername(player.name);
    info.set_friendstatus(0);
    info.set_online(player.online);
    info.set_eququality(1);
    info.set_gender(0);
    info.set_contribution(player.level * 100);
    info.set_contributionthisweek(player.level * 10);
    return info;
}

// Built from the live status each time, so the role's level, name and union are current. That is
// why the role is not stored among the record's members, where a copy would go stale.
pb::PbPlayerInfos roleInfo(const world::Role& role) {
    pb::PbPlayerInfos info;
    info.set_playerid(role.playerId);
    info.set_characterid(role.status.teamleaderid());
    info.set_playerlevel(role.status.level());
    info.set_playername(role.name);
    info.set_online(true);
    info.set_eququality(1);
    info.set_gender(role.gender);
    info.set_unionid(role.status.unionid());
    info.set_unionname(role.status.unionname());
    return info;
}

// A union id of 0 in the status means no union. Leaving and dissolving set it back to 0.
bool hasUnion(const world::Role& role) { return role.status.unionid() != 0; }
// After handOver the leader is one of the record's members, and this turns false for the role
// although it is still in the union.
bool leads(const world::Role& role) { return hasUnion(role) && role.unionRecord.leaderId == role.playerId; }
// Needs no union check of its own for the deputies, as leaving or dissolving replaces the record
// and empties that set.
bool officer(const world::Role& role) { return leads(role) || role.unionRecord.deputies.count(role.playerId) != 0; }

// The list entry depends on the role in one field: the request flag is set when the union's id is
// among the role's applications.
pb::PbPlayerUnion listed(const SampleUnion& u, const world::Role& role) {
    pb::PbPlayerUnion entry;
    entry.set_unionid(u.id);
    entry.set_unionname(u.name);
    // The table has no id or level for leaders, so the entry carries id 0 and level 30. Id 0
    // therefore identifies nobody; sampleUnion puts the full captain in its place.
    pb::PbPlayerInfos* leader = entry.mutable_bangzhu();
    *leader = playerInfo({0, u.leader, 30, true});
    entry.set_level(u.level);
    entry.set_membernum(u.members);
    entry.set_mxmembernum(kMaxMembers);
    entry.set_hadreq(role.unionRecord.applied.count(u.id) != 0);
    return entry;
}

// The role's founded union as the window shows it: the leader, the deputies and the members, the role among them.
pb::PbPlayerUnion ownUnion(const world::Role& role) {
    const world::UnionRecord& u = role.unionRecord;
    pb::PbPlayerUnion entry;
    entry.set_unionid(u.unionId);
    entry.set_unionname(u.name);
    entry.set_level(1);
    entry.set_ranknum(14);
    entry.set_mxmembernum(kMaxMembers);
    entry.set_desctext(u.notice);
    entry.set_leftexp(300);
    entry.set_totalexp(1000);
    entry.set_coin(u.coin);
    entry.set_gem(u.gem);
    // Works on a copy, as the role is added to it for this reply and must not end up in the stored
    // members.
    std::vector<pb::PbPlayerInfos> everyone = u.members;
    everyone.push_back(roleInfo(role));
    // The union's week is what its members gave it this week.
    std::int64_t week = 0;
    // Summed in 64 bits and narrowed once at the end for the message field.
    for (const pb::PbPlayerInfos& member : everyone) week += member.contributionthisweek();
    entry.set_weekexp(static_cast<int>(week));
    // Sorts each person into exactly one of three places. The leader is tested first, so he would
    // not be listed a second time as a deputy.
    for (const pb::PbPlayerInfos& member : everyone) {
        if (member.playerid() == u.leaderId)
            *entry.mutable_bangzhu() = member;
        else if (u.deputies.count(member.playerid()))
            *entry.add_fubangzhu() = member;
        else
            *entry.add_bangzhong() = member;
    }
    // Counts the copy with the role in it: after founding, three members and the role give 4.
    entry.set_membernum(static_cast<int>(everyone.size()));
    return entry;
}

// Starts from the first row of kUnions, so that row has to stay the sample union's. The captain
// replaces the made-up leader and so brings his real id 20001.
pb::PbPlayerUnion sampleUnion(const world::Role& role) {
    pb::PbPlayerUnion entry = listed(kUnions[0], role);
    *entry.mutable_bangzhu() = playerInfo(kCaptain);
    entry.set_ranknum(3);
    entry.set_desctext("We keep the lanterns lit.");
    return entry;
}

// Cuts one page out of a finished list. With 13 unions, page 0 holds entries 0 to 9, page 1 holds
// 10 to 12, and page 2 starts at 20 and comes back empty. The page number is returned as it was
// asked for.
pb::PbPlayerUnionList page(const std::vector<pb::PbPlayerUnion>& all, int number, const world::Role& role) {
    pb::PbPlayerUnionList list;
    list.set_page(number);
    list.set_playerunionid(role.status.unionid());
    list.set_createunioncoin(kFoundingCoins);
    // A negative page is read as page 0. Cast to size_t without that, it would become a huge start
    // index.
    const std::size_t from = static_cast<std::size_t>(std::max(number, 0)) * kPageSize;
    for (std::size_t i = from; i < all.size() && i < from + kPageSize; ++i) *list.add_playerunionlist() = all[i];
    return list;
}

// Keeps the order of kUnions, so the same filter gives the same pages from one request to the
// next.
std::vector<pb::PbPlayerUnion> unionsWhere(const world::Role& role,
                                           const std::function<bool(const SampleUnion&)>& keep) {
    std::vector<pb::PbPlayerUnion> all;
    for (const SampleUnion& u : kUnions)
        if (keep(u)) all.push_back(listed(u, role));
    return all;
}

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be where char is signed. The text is changed byte by
    // byte.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Looks in the fixed table alone, so a union founded by the role is not something to apply to.
bool knownUnion(int unionId) {
    return std::any_of(kUnions.begin(), kUnions.end(), [&](const SampleUnion& u) { return u.id == unionId; });
}

std::optional<Reply> unionList(RequestContext& context) {
    const std::optional<int> number = numberOf(context.command);
    if (!number) return bad("bad union list request");
    return onRole(context, [&](world::Role& role) {
        return Reply::success(page(unionsWhere(role, [](const SampleUnion&) { return true; }), *number, role));
    });
}

// Applications are not stored as a list of their own: the union table is filtered by the role's
// set of applied ids, so they come in table order and not in the order they were made.
std::optional<Reply> myRequests(RequestContext& context) {
    const std::optional<int> number = numberOf(context.command);
    if (!number) return bad("bad request list request");
    return onRole(context, [&](world::Role& role) {
        auto asked = [&](const SampleUnion& u) { return role.unionRecord.applied.count(u.id) != 0; };
        return Reply::success(page(unionsWhere(role, asked), *number, role));
    });
}

std::optional<Reply> search(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return bad("bad search request");
    // The request's text is the search key and its id is the page. Key and names are both lowered,
    // so "LANTERN" finds "Frost Lanterns" as well as "Lantern Wardens".
    const std::string key = lower(request.textvalue());
    // std::string::find finds an empty key at position 0, so without this line such a search would
    // return the whole table.
    if (key.empty()) return bad("no search key");
    return onRole(context, [&](world::Role& role) {
        auto matches = [&](const SampleUnion& u) { return lower(u.name).find(key) != std::string::npos; };
        return Reply::success(page(unionsWhere(role, matches), request.id(), role));
    });
}

// A player who comes to a union as it is founded, a member or one who asks to join: he has given it nothing yet.
pb::PbPlayerInfos newcomer(const SamplePlayer& player) {
    pb::PbPlayerInfos info = playerInfo(player);
    info.set_contribution(0);
    info.set_contributionthisweek(0);
    return info;
}

// One handler for applying and for withdrawing, chosen by the join flag. An application is just an
// id in the role's set; the role stays without a union.
std::optional<Reply> apply(RequestContext& context, bool join) {
    const std::optional<int> unionId = numberOf(context.command);
    if (!unionId || !knownUnion(*unionId)) return bad("There is no such union");
    return onRole(context, [&](world::Role& role) {
        if (hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are already in a union");
        std::set<int>& applied = role.unionRecord.applied;
        // insert reports false in second when the id was there already. Applying to union 4 twice
        // therefore adds it once and refuses the second time.
        if (join && !applied.insert(*unionId).second) return Reply::refusal(kCodeAlreadyApplied, "Already applied");
        // erase returns how many ids it removed, so 0 means there was no application and the set
        // is unchanged.
        if (!join && applied.erase(*unionId) == 0) return Reply::refusal(kCodeBadRequest, "No application to withdraw");
        return Reply::success(pb::NumCmdObj());
    });
}

// Founds the role's union in one step: takes the coins, builds a new record with the sample's
// people and goods, sets the status and answers with the union as the window shows it.
std::optional<Reply> found(RequestContext& context) {
    const std::optional<std::string> name = textOf(context.command);
    if (!name || name->empty()) return bad("A union needs a name");
    return onRole(context, [&](world::Role& role) {
        if (hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are already in a union");
        // Exactly 500 coins are enough and leave the role with 0.
        if (role.status.coin() < kFoundingCoins) return Reply::refusal(kCodeBadRequest, "Not enough coins");
        role.status.set_coin(role.status.coin() - kFoundingCoins);
        world::UnionRecord& u = role.unionRecord;
        // Starts from an empty record, so nothing of an earlier union remains and the role's open
        // applications are dropped. The reference stays valid, as the record is overwritten in
        // place.
        u = world::UnionRecord{};
        u.unionId = kFoundedUnionId;
        u.name = *name;
        // A new union's hall greets its members until the leader writes a notice of his own.
        u.notice = kFirstNotice;
        u.leaderId = role.playerId;
        for (const SamplePlayer& p : kFirstMembers) u.members.push_back(newcomer(p));
        // One of the two deputy places is taken from the start, which leaves makeDeputy room for
        // one more.
        u.deputies.insert(kFirstMembers[0].id);
        for (const SamplePlayer& p : kApplicants) u.requests.push_back(newcomer(p));
        u.coin = 5000;
        u.gem = 100;
        u.bagItems = {kBagItems.begin(), kBagItems.end()};
        u.bagCounts = {kBagCounts.begin(), kBagCounts.end()};
        u.bagLog.push_back(bagLogEntry(kFirstMembers[1].id, "07:30", kCoinItem, 200, kPaymentLog));
        u.bagLog.push_back(bagLogEntry(kApplicants[0].id, "07:10", kCoinItem, 50, kPaymentLog));
        // Five seats: the deputy, a guest and three empty ones, so seat indexes 2 to 4 can be
        // taken.
        u.seats = {kFirstMembers[0].id, kGuestSeat, kEmptySeat, kEmptySeat, kEmptySeat};
        // Rooms 101 and 102 are the first two behind door 1, numbered as roomId does; 103 and 104
        // stay free.
        u.roomHolders = {{101, kFirstMembers[0].id}, {102, kFirstMembers[1].id}};
        // The status has to be set before ownUnion is called below, because roleInfo copies the
        // union id and name from it.
        role.status.set_unionid(u.unionId);
        role.status.set_unionname(u.name);
        pb::PbPlayerUnionDesInfo info;
        *info.mutable_playerunion() = ownUnion(role);
        info.set_playerunionid(u.unionId);
        Reply reply = Reply::success(info);
        // The coins and the union are both part of the status, so the new one goes out with the
        // reply.
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

// Shows two unions in full: the role's own, built from its record, and the sample union. The
// role's own is tested first, and other ids are refused.
std::optional<Reply> showUnion(RequestContext& context) {
    const std::optional<int> unionId = numberOf(context.command);
    if (!unionId) return bad("bad union request");
    return onRole(context, [&](world::Role& role) {
        pb::PbPlayerUnionDesInfo info;
        info.set_playerunionid(role.status.unionid());
        if (hasUnion(role) && *unionId == role.status.unionid()) {
            *info.mutable_playerunion() = ownUnion(role);
        } else if (*unionId == samplecities::kSampleUnionId) {
            *info.mutable_playerunion() = sampleUnion(role);
        } else {
            return Reply::refusal(kCodeBadRequest, "There is no such union");
        }
        return Reply::success(info);
    });
}

// Returns end() when the player is missing, which the callers test before they use it. The
// iterator lasts until the list is next changed.
std::vector<pb::PbPlayerInfos>::iterator findIn(std::vector<pb::PbPlayerInfos>& list, int playerId) {
    return std::find_if(list.begin(), list.end(), [&](const pb::PbPlayerInfos& p) { return p.playerid() == playerId; });
}

// Handlers that keep a local variable called number hide this function inside their own scope.
pb::NumCmdObj number(int value) {
    pb::NumCmdObj n;
    n.set_numvalue(value);
    return n;
}

// Answers an act on a player with that player's id.
Reply named(int playerId) {
    pb::NumCmdObj reply;
    reply.set_numvalue(playerId);
    return Reply::success(reply);
}

// An officer's act on one player of the role's union.
template <class Act>
std::optional<Reply> officerAct(RequestContext& context, bool leaderOnly, Act&& act) {
    // Shared by the acts that need a rank and a target. The act receives the record and the id,
    // not the role, so an act that must know who is asking, such as expel, does not go through
    // here.
    const std::optional<int> playerId = numberOf(context.command);
    if (!playerId) return bad("bad player");
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        // With leaderOnly the role must be the leader; otherwise a deputy will do as well.
        if (leaderOnly ? !leads(role) : !officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        return act(role.unionRecord, *playerId);
    });
}

std::optional<Reply> requests(RequestContext& context) {
    const std::optional<int> number = numberOf(context.command);
    if (!number) return bad("bad request page");
    return onRole(context, [&](world::Role& role) {
        if (!officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        pb::PbPlayerInfosList list;
        list.set_page(*number);
        // The requests are not split into pages: page 0 carries the whole list, and other pages
        // come back empty with their number.
        if (*number == 0)
            for (const pb::PbPlayerInfos& p : role.unionRecord.requests) *list.add_playerinfos() = p;
        return Reply::success(list);
    });
}

Reply refuse(world::UnionRecord& u, int playerId) {
    auto it = findIn(u.requests, playerId);
    if (it == u.requests.end()) return Reply::refusal(kCodeBadRequest, "No such request");
    u.requests.erase(it);
    return named(playerId);
}

// Turns a request into a membership, with the player's info taken over unchanged.
Reply approve(world::UnionRecord& u, int playerId) {
    auto it = findIn(u.requests, playerId);
    if (it == u.requests.end()) return Reply::refusal(kCodeBadRequest, "No such request");
    // The 1 is the role, which is not in the list. With 18 others the count is 19 and one more may
    // join; with 19 others it is 20 and the union is full.
    if (u.members.size() + 1 >= static_cast<std::size_t>(kMaxMembers))
        return Reply::refusal(kCodeBadRequest, "The union is full");
    // Copied before it is erased. The iterator belongs to the requests, so growing the members
    // does not disturb it.
    u.members.push_back(*it);
    u.requests.erase(it);
    return named(playerId);
}

// A deputy stays in the member list and is marked by his id in the set. The duplicate test comes
// before the limit, so naming a deputy again gets its own message even when both places are taken.
Reply makeDeputy(world::UnionRecord& u, int playerId) {
    if (findIn(u.members, playerId) == u.members.end()) return Reply::refusal(kCodeBadRequest, "No such member");
    if (u.deputies.count(playerId)) return Reply::refusal(kCodeBadRequest, "Already a deputy leader");
    if (u.deputies.size() >= static_cast<std::size_t>(kMaxDeputies))
        return Reply::refusal(kCodeBadRequest, "The union has its deputy leaders");
    u.deputies.insert(playerId);
    return named(playerId);
}

Reply removeDeputy(world::UnionRecord& u, int playerId) {
    // The player loses the rank and stays a member.
    if (u.deputies.erase(playerId) == 0) return Reply::refusal(kCodeBadRequest, "Not a deputy leader");
    return named(playerId);
}

// Leaders may expel deputies and plain members, deputies just plain members. The role is not in
// the member list, so it cannot expel itself.
std::optional<Reply> expel(RequestContext& context) {
    const std::optional<int> playerId = numberOf(context.command);
    if (!playerId) return bad("bad player");
    return onRole(context, [&](world::Role& role) {
        world::UnionRecord& u = role.unionRecord;
        if (!officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        auto it = findIn(u.members, *playerId);
        if (it == u.members.end() || *playerId == u.leaderId) return Reply::refusal(kCodeBadRequest, "No such member");
        if (!leads(role) && u.deputies.count(*playerId)) return Reply::refusal(kCodeBadRequest, "Only the leader may");
        u.members.erase(it);
        // The id must leave the deputies too, or it would go on filling one of the two places.
        u.deputies.erase(*playerId);
        return named(*playerId);
    });
}

// The new leader must be a deputy first and gives up that place as he takes the lead. The role
// becomes a plain member, which is what lets it leave: found, hand over to 20002, then leave.
Reply handOver(world::UnionRecord& u, int playerId) {
    if (!u.deputies.count(playerId)) return Reply::refusal(kCodeBadRequest, "Only a deputy leader may lead");
    u.deputies.erase(playerId);
    u.leaderId = playerId;
    return named(playerId);
}

// For a member who does not lead. The record is dropped whole and the status cleared with it, so
// hasUnion and the record agree again.
std::optional<Reply> leave(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        if (leads(role)) return Reply::refusal(kCodeBadRequest, "The leader hands the union over first");
        role.unionRecord = world::UnionRecord{};
        role.status.set_unionid(0);
        role.status.set_unionname("");
        return Reply::success(pb::NumCmdObj());
    });
}

std::optional<Reply> dissolve(RequestContext& context) {
    const std::optional<int> unionId = numberOf(context.command);
    if (!unionId) return bad("bad union");
    return onRole(context, [&](world::Role& role) {
        // The request has to name the role's own union, so an id of another one is refused even
        // from a leader.
        if (!leads(role) || *unionId != role.status.unionid())
            return Reply::refusal(kCodeBadRequest, "Only the leader may dissolve the union");
        // Copied out first, because the next line replaces the record that holds the set.
        const std::set<int> applied = role.unionRecord.applied;
        role.unionRecord = world::UnionRecord{};
        role.unionRecord.applied = applied;
        role.status.set_unionid(0);
        role.status.set_unionname("");
        return Reply::success(pb::NumCmdObj());
    });
}

std::optional<Reply> notice(RequestContext& context) {
    const std::optional<std::string> text = textOf(context.command);
    // Both ends are allowed: 1 byte and 120 bytes pass, 0 and 121 do not.
    if (!text || text->empty() || text->size() > kMaxNotice) return bad("A notice of 1 to 120 bytes");
    return onRole(context, [&](world::Role& role) {
        if (!officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        role.unionRecord.notice = *text;
        return Reply::success(pb::NumCmdObj());
    });
}

// Quotes the price and changes nothing; invite takes the gems.
std::optional<Reply> inviteGems(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        pb::NumCmdObj reply;
        reply.set_numvalue(kInviteGems);
        return Reply::success(reply);
    });
}

// Does not read the command's body. It takes the gems and pushes the status with the new balance.
std::optional<Reply> invite(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!officer(role)) return Reply::refusal(kCodeBadRequest, "Only officers may");
        if (role.status.chargegem() < kInviteGems) return Reply::refusal(kCodeBadRequest, "Not enough gems");
        role.status.set_chargegem(role.status.chargegem() - kInviteGems);
        Reply reply = Reply::success(pb::NumCmdObj());
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

// Sends the record's own log, which is separate from bagLog, where payments and gifts are written.
std::optional<Reply> contributionLog(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        pb::PbUnionContribution log;
        log.set_unionid(role.unionRecord.unionId);
        for (const pb::PbPlayerContribution& entry : role.unionRecord.log) *log.add_logs() = entry;
        return Reply::success(log);
    });
}

// Moves coins and gems from the role into the warehouse. Both amounts are checked before either
// moves, so a mixed contribution goes through whole or not at all.
std::optional<Reply> raiseFunds(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return bad("bad contribution");
    // In this command the id field carries coins and the num field gems; the reply uses the same
    // two fields.
    const std::int64_t coins = request.id();
    const std::int64_t gems = request.num();
    // A negative amount would pass the limits below and then move funds from the warehouse to the
    // role.
    if (coins < 0 || gems < 0) return bad("A contribution is never negative");
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        world::UnionRecord& u = role.unionRecord;
        const std::int64_t ownGems = role.status.chargegem();
        if (coins > role.status.coin() || gems > ownGems) return Reply::refusal(kCodeBadRequest, "Not enough funds");
        // The sums are made in 64 bits. A new union holds 5000 coins and 100 gems, so at first it
        // can take 45000 coins and 1900 gems.
        if (u.coin + coins > kMaxCoinFunds || u.gem + gems > kMaxGemFunds)
            return Reply::refusal(kCodeBadRequest, "The warehouse is full");
        role.status.set_coin(static_cast<int>(role.status.coin() - coins));
        role.status.set_chargegem(static_cast<int>(ownGems - gems));
        u.coin += coins;
        u.gem += gems;
        // Coins and gems get a log line each, and an amount of 0 gets none.
        if (coins > 0)
            u.bagLog.push_back(bagLogEntry(role.playerId, "now", kCoinItem, static_cast<int>(coins), kPaymentLog));
        if (gems > 0)
            u.bagLog.push_back(bagLogEntry(role.playerId, "now", kGemItem, static_cast<int>(gems), kPaymentLog));
        pb::ObjData raised;
        raised.set_id(static_cast<int>(coins));
        raised.set_num(static_cast<int>(gems));
        Reply reply = Reply::success(raised);
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

// The items are sent in slot order, and a request to giveItems points back at them by that index,
// so the order must be kept.
pb::PbUnionBag unionBag(const world::Role& role) {
    const world::UnionRecord& u = role.unionRecord;
    pb::PbUnionBag bag;
    bag.set_unionid(u.unionId);
    bag.set_coin(u.coin);
    bag.set_gem(u.gem);
    pb::PbUnionItemList* items = bag.mutable_pbunionitemlist();
    items->set_bagsize(kBagSize);
    // Stops at the shorter of the two arrays, so an item without a count is not read past the end.
    for (std::size_t i = 0; i < u.bagItems.size() && i < u.bagCounts.size(); ++i) {
        items->add_itemid(u.bagItems[i]);
        items->add_num(u.bagCounts[i]);
    }
    for (const pb::PbUnionBagItemUseLog& entry : u.bagLog) *bag.add_logs() = entry;
    return bag;
}

// True when the command names the union the role is in. A body that cannot be read counts as no,
// so the caller refuses it in the same way.
bool ownUnionAsked(const world::Role& role, const pb::Command& command) {
    const std::optional<int> unionId = numberOf(command);
    return unionId && hasUnion(role) && *unionId == role.status.unionid();
}

std::optional<Reply> bagData(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!ownUnionAsked(role, context.command)) return Reply::refusal(kCodeBadRequest, "Not your union's warehouse");
        return Reply::success(unionBag(role));
    });
}

std::optional<Reply> memberList(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!ownUnionAsked(role, context.command)) return Reply::refusal(kCodeBadRequest, "Not your union");
        pb::PbPlayerInfosList list;
        list.set_page(0);
        *list.add_playerinfos() = roleInfo(role);
        for (const pb::PbPlayerInfos& member : role.unionRecord.members) *list.add_playerinfos() = member;
        return Reply::success(list);
    });
}

// Gives union-bag items: to the member named, or (without one) to the first other member, as the server decides.
std::optional<Reply> giveItems(RequestContext& context, bool chosen) {
    pb::PbUseUnionItem use;
    if (!context.command.has_obj() || !protocol::parsePartial(use, context.command.obj())) return bad("bad gift");
    return onRole(context, [&](world::Role& role) {
        world::UnionRecord& u = role.unionRecord;
        if (!leads(role)) return Reply::refusal(kCodeBadRequest, "Only the leader gives the union's items");
        // The three lists belong together by position: entry i takes num[i] of itemid[i] from slot
        // idx[i]. Lists of different lengths or empty ones are refused before an index is used.
        if (use.idx_size() == 0 || use.idx_size() != use.itemid_size() || use.idx_size() != use.num_size())
            return bad("bad gift");
        // With no members to choose from, the receiver becomes 0 and the next test refuses it. In
        // a new union the choice falls on 20002, the first member. The role can be named but is
        // not picked by itself, as it is not in the list.
        int receiver = chosen ? use.playerid() : (u.members.empty() ? 0 : u.members.front().playerid());
        if (receiver != role.playerId && findIn(u.members, receiver) == u.members.end())
            return Reply::refusal(kCodeBadRequest, "No such member");
        // The entries are checked before the loop further down changes anything, so a refusal here
        // leaves the warehouse as it was. The item id must match its slot, which catches a request
        // made from an outdated view of the warehouse.
        for (int i = 0; i < use.idx_size(); ++i) {
            const int slot = use.idx(i);
            if (slot < 0 || slot >= static_cast<int>(u.bagItems.size()) || u.bagItems[slot] != use.itemid(i) ||
                use.num(i) <= 0 || use.num(i) > u.bagCounts[slot])
                return Reply::refusal(kCodeBadRequest, "The warehouse holds no such items");
        }
        pb::MoveBagItem move;
        for (int i = 0; i < use.idx_size(); ++i) {
            // A slot that reaches 0 stays in place, so the indexes of the slots after it do not
            // shift.
            u.bagCounts[use.idx(i)] -= use.num(i);
            u.bagLog.push_back(bagLogEntry(receiver, "now", use.itemid(i), use.num(i), kGiftLog));
            // What the leader gives himself lands in his own bag; the sample's other members keep no bag.
            if (receiver == role.playerId) bag::receive(role, use.itemid(i), use.num(i), move);
        }
        return Reply::success(unionBag(role));
    });
}

// Sends the seat values as they are, with player info for the real players among them. The info
// list can be shorter than the seat list, so it has to be matched by player id and not by
// position.
pb::PbUnionCheckData checkData(const world::Role& role) {
    const world::UnionRecord& u = role.unionRecord;
    pb::PbUnionCheckData data;
    bool seated = false;
    for (int id : u.seats) {
        data.add_playerid(id);
        // The done flag comes from the seats themselves: the role has checked in when one of them
        // holds its id.
        if (id == role.playerId) {
            seated = true;
            *data.add_playerinfos() = roleInfo(role);
        } else if (id > 0) {
            auto member = std::find_if(u.members.begin(), u.members.end(),
                                       [&](const pb::PbPlayerInfos& p) { return p.playerid() == id; });
            // A seat whose player is no longer a member still shows his id but brings no info.
            if (member != u.members.end()) *data.add_playerinfos() = *member;
        }
    }
    data.set_callcheckingem(kHireGems);
    data.set_rewardcoin(kCheckinCoins);
    data.set_rewardexp(kCheckinExp);
    data.set_doneflag(seated);
    return data;
}

std::optional<Reply> checkinShow(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        return Reply::success(checkData(role));
    });
}

// A member takes an empty seat once a day; after that he may hire a guest for another empty seat for gems.
std::optional<Reply> checkinDo(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return bad("bad check-in");
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        std::vector<int>& seats = role.unionRecord.seats;
        const int seat = request.index();
        // Applies to both ways of using a seat. A guest's seat holds 0, not -1, so it counts as
        // taken.
        if (seat < 0 || seat >= static_cast<int>(seats.size()) || seats[seat] != kEmptySeat)
            return Reply::refusal(kCodeBadRequest, "That seat is taken");
        // Read before a seat is changed. It blocks a second check-in and is the condition for
        // hiring a guest.
        const bool seated = std::find(seats.begin(), seats.end(), role.playerId) != seats.end();
        std::string result;
        // The flag asks for a guest instead of a check-in. In a new union a role may take seat 2
        // for 300 coins and 50 experience, and then pay 20 gems to put a guest on seat 3.
        if (request.flag()) {
            if (!seated) return Reply::refusal(kCodeBadRequest, "Check in yourself first");
            if (role.status.chargegem() < kHireGems) return Reply::refusal(kCodeBadRequest, "Not enough gems");
            role.status.set_chargegem(role.status.chargegem() - kHireGems);
            seats[seat] = kGuestSeat;
            result = "A guest takes the seat";
        } else {
            if (seated) return Reply::refusal(kCodeBadRequest, "You have checked in today");
            seats[seat] = role.playerId;
            role.status.set_coin(role.status.coin() + kCheckinCoins);
            world::gainExp(role, kCheckinExp);
            result = "Checked in: 300 coins and 50 experience";
        }
        // Built after the seat is filled, so the reply shows the new seat and the done flag.
        pb::PbUnionCheckData data = checkData(role);
        data.set_opresult(result);
        Reply reply = Reply::success(data);
        reply.pushes.push_back(playerStatusPush(role.status));
        reply.pushes.push_back(characterStatusPush(role));
        return reply;
    });
}

// Two numbers told apart by position: the storeys built, then the level limit.
pb::PbNumArray towerStatus(const world::Role& role) {
    pb::PbNumArray numbers;
    numbers.add_num(role.unionRecord.towerLevel);
    numbers.add_num(kTowerLevelLimit);
    return numbers;
}

std::optional<Reply> towerShow(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        return Reply::success(towerStatus(role));
    });
}

// Adds one storey, paid by the role in honour. From level 0 the first build needs a role of level
// 1 and costs the honour of storey 1.
std::optional<Reply> towerBuild(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        // A reference into the record, so the increment below is stored with the role.
        int& level = role.unionRecord.towerLevel;
        if (level >= kTowerMax) return Reply::refusal(kCodeBadRequest, "Raise the worship building first");
        if (role.status.level() - kTowerLevelLimit < level + 1)
            return Reply::refusal(kCodeBadRequest, "Your level is too low for that storey");
        // The price is that of the storey to be built, so it has to be read before the level goes
        // up.
        const int cost = storeyHonor(level + 1);
        if (role.status.honor() < cost) return Reply::refusal(kCodeBadRequest, "Not enough honour");
        role.status.set_honor(role.status.honor() - cost);
        ++level;
        pb::NumCmdObj built;
        built.set_numvalue(level);
        Reply reply = Reply::success(built);
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

// Doors count from 1 and indexes from 0: door 2, index 0 gives room 201. trainingChallenge takes
// the number apart again with / 100 and % 100, which works while a door has fewer than 100 rooms.
int roomId(int door, int index) { return door * 100 + index + 1; }

// The role's room is kept in heldRoom and the others' rooms in the map, so both are consulted, the
// role's first. 0 means the room is empty.
int holderOf(const world::Role& role, int room) {
    if (role.unionRecord.heldRoom == room) return role.playerId;
    auto at = role.unionRecord.roomHolders.find(room);
    return at == role.unionRecord.roomHolders.end() ? 0 : at->second;
}

// Returns a copy, with the role built fresh from its status. Id 0, an empty room's holder, matches
// no member and gives nullopt.
std::optional<pb::PbPlayerInfos> memberInfo(const world::Role& role, int playerId) {
    if (playerId == role.playerId) return roleInfo(role);
    for (const pb::PbPlayerInfos& member : role.unionRecord.members)
        if (member.playerid() == playerId) return member;
    return std::nullopt;
}

std::optional<Reply> trainingStatus(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        pb::PbTrainingTypeStatus status;
        status.set_unionid(role.status.unionid());
        // Adds one number per door to three lists that are read by position. In a new union door 1
        // has 2 of 4 rooms taken, door 2 has 0 of 3 and door 3 has 0 of 0.
        for (std::size_t door = 0; door < kDoorRooms.size(); ++door) {
            int taken = 0;
            for (int i = 0; i < kDoorRooms[door]; ++i)
                taken += holderOf(role, roomId(static_cast<int>(door) + 1, i)) != 0;
            status.add_traingstatus(taken);
            status.add_roomnum(kDoorRooms[door]);
            status.add_minopenlevel(kDoorOpensAt[door]);
        }
        status.set_traingexp(role.unionRecord.heldRoom != 0 ? kTrainingExp : 0);
        status.set_bulidinglevel(kTrainingLevel);
        status.mutable_characterstatus()->add_fights(role.status.teamleaderid());
        return Reply::success(status);
    });
}

std::optional<Reply> trainingRooms(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return bad("bad room list");
    // The num field is the door, counted from 1. It is checked here because it becomes an array
    // index below.
    const int door = request.num();
    if (door < 1 || door > static_cast<int>(kDoorRooms.size())) return bad("There is no such door");
    return onRole(context, [&](world::Role& role) {
        if (!hasUnion(role)) return Reply::refusal(kCodeBadRequest, "You are in no union");
        pb::PbUnionTrainingRoomList list;
        for (int i = 0; i < kDoorRooms[static_cast<std::size_t>(door - 1)]; ++i) {
            pb::PbUnionTrainingRoom* room = list.add_trainingroom();
            room->set_roomtype(door);
            room->set_roomid(roomId(door, i));
            // An empty room is still listed with its type and id, just without a player or a time.
            if (std::optional<pb::PbPlayerInfos> holder = memberInfo(role, holderOf(role, roomId(door, i)))) {
                *room->mutable_playerinfos() = *holder;
                // Other holders get a fixed time by position: 3600 in a door's first room, 7200 in
                // the second. The role's own room shows 0.
                room->set_trainingtime(holder->playerid() == role.playerId ? 0 : 3600 * (i + 1));
            }
        }
        list.set_trainingsecond(0);
        list.set_challengetimes(kChallengesPerDay - role.unionRecord.challenges);
        return Reply::success(list);
    });
}

// A challenge of a room takes it: an empty room at once, an occupied one after a fight the server decides (the
// sample's fights are always won and carry no replay).
std::optional<Reply> trainingChallenge(RequestContext& context) {
    pb::PbTrainingRoomPvp request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return bad("bad challenge");
    return onRole(context, [&](world::Role& role) {
        world::UnionRecord& u = role.unionRecord;
        if (!hasUnion(role) || request.unionid() != role.status.unionid())
            return Reply::refusal(kCodeBadRequest, "Not your union's house");
        // One room at a time: heldRoom has place for a single id, and a second one would overwrite
        // it.
        if (u.heldRoom != 0) return Reply::refusal(kCodeBadRequest, "Leave your own room first");
        if (u.challenges >= kChallengesPerDay) return Reply::refusal(kCodeBadRequest, "No challenges left today");
        const int room = request.trainingroomid();
        // Room 205 means door 2, room 5, which is refused since door 2 has 3 rooms. Door 3 has
        // none, so no number from 300 to 399 passes. The door is tested first, which keeps the
        // array index below in range.
        const int door = room / 100;
        if (door < 1 || door > static_cast<int>(kDoorRooms.size()) || room % 100 < 1 ||
            room % 100 > kDoorRooms[static_cast<std::size_t>(door - 1)])
            return Reply::refusal(kCodeBadRequest, "There is no such room");
        // Counted after the checks, so a refused challenge costs nothing. An empty room uses one
        // up just like an occupied one.
        ++u.challenges;
        // The former holder has to go from the map, or he would show up in the room again once the
        // role leaves it. For an empty room this does nothing.
        u.roomHolders.erase(room);
        u.heldRoom = room;
        role.status.set_trainingroomstatus(1);
        role.status.set_traingroomnowtime(0);
        pb::PbTrainingRoomResult result;
        result.set_win(true);
        return Reply::success(result);
    });
}

std::optional<Reply> trainingLeave(RequestContext& context) {
    return onRole(context, [&](world::Role& role) {
        if (role.unionRecord.heldRoom == 0) return Reply::refusal(kCodeBadRequest, "You hold no room");
        // The room is empty afterwards, as its earlier holder was removed when the role took it.
        role.unionRecord.heldRoom = 0;
        role.status.set_trainingroomstatus(0);
        role.status.set_traingroomnowtime(0);
        Reply reply = Reply::success(number(kTrainingExp));
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

}  // namespace

// Puts items into the warehouse from outside the command handlers. It returns the reason as text
// when it refuses and an empty string when it succeeds. It goes by the record's union id and
// writes no log entry.
std::string putIntoUnionBag(world::Role& role, int itemId, int count) {
    world::UnionRecord& u = role.unionRecord;
    if (u.unionId == 0) return "You are in no union";
    if (itemId <= 0 || count <= 0) return "Give an item id and a count above 0";
    for (std::size_t i = 0; i < u.bagItems.size() && i < u.bagCounts.size(); ++i) {
        // Items of the same id share a slot: 2 more of item 7001 turn a count of 5 into 7. This
        // comes before the limit below, so a warehouse with 8 slots in use still takes more of
        // what it holds. A slot that was emptied is found and refilled too.
        if (u.bagItems[i] == itemId) {
            u.bagCounts[i] += count;
            return {};
        }
    }
    // The limit is on slots, not on pieces. A new union uses 3 of 8, so 5 new kinds of item fit.
    if (u.bagItems.size() >= static_cast<std::size_t>(kBagSize)) return "The union's warehouse is full";
    u.bagItems.push_back(itemId);
    u.bagCounts.push_back(count);
    return {};
}

// Ties the command numbers to the handlers. The handlers use the account without checking it, so a
// new one should be registered as needing a session like the rest.
void addUnionHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeUnionList, Access::NeedsSession, unionList);
    router.add(pb::CmdTypeCreateUnion, Access::NeedsSession, found);
    router.add(pb::CmdTypeDestroyUnion, Access::NeedsSession, dissolve);
    // The lambda fixes the flag for a shared handler: true applies here, and false withdraws in
    // the CancelApproveUnion entry below.
    router.add(pb::CmdTypeApplyJoinUnion, Access::NeedsSession, [](RequestContext& c) { return apply(c, true); });
    router.add(pb::CmdTypeShowPlayerUnion, Access::NeedsSession, showUnion);
    router.add(pb::CmdTypeCancelApproveUnion, Access::NeedsSession, [](RequestContext& c) { return apply(c, false); });
    router.add(pb::CmdTypeSearchUnion, Access::NeedsSession, search);
    router.add(pb::CmdTypeMyUnionRequestList, Access::NeedsSession, myRequests);
    router.add(pb::CmdTypeShowUnionReq, Access::NeedsSession, requests);
    // The false lets deputies decide on requests too; the entries that name or remove deputies and
    // the one that changes the leader pass true.
    router.add(pb::CmdTypeRefuseJoinUnionReq, Access::NeedsSession,
               [](RequestContext& c) { return officerAct(c, false, refuse); });
    router.add(pb::CmdTypeApproveJoinUnionReq, Access::NeedsSession,
               [](RequestContext& c) { return officerAct(c, false, approve); });
    router.add(pb::CmdTypeLeaveUnion, Access::NeedsSession, leave);
    router.add(pb::CmdTypeAddFubangzhu, Access::NeedsSession,
               [](RequestContext& c) { return officerAct(c, true, makeDeputy); });
    router.add(pb::CmdTypeDeleteFubangzhu, Access::NeedsSession,
               [](RequestContext& c) { return officerAct(c, true, removeDeputy); });
    router.add(pb::CmdTypeDeleteMember, Access::NeedsSession, expel);
    router.add(pb::CmdTypeEditUnionText, Access::NeedsSession, notice);
    router.add(pb::CmdTypeSendUnionInvite, Access::NeedsSession, invite);
    router.add(pb::CmdTypeChangeUnionLeader, Access::NeedsSession,
               [](RequestContext& c) { return officerAct(c, true, handOver); });
    router.add(pb::CmdTypePlayerUnionLog, Access::NeedsSession, contributionLog);
    router.add(pb::CmdTypeUnionRaiseFunds, Access::NeedsSession, raiseFunds);
    router.add(pb::CmdTypeInviteGem, Access::NeedsSession, inviteGems);
    router.add(pb::CmdTypeUnionBagData, Access::NeedsSession, bagData);
    router.add(pb::CmdTypeTrainingRoomType, Access::NeedsSession, trainingStatus);
    router.add(pb::CmdTypeTrainingRoomList, Access::NeedsSession, trainingRooms);
    router.add(pb::CmdTypeTrainingRoomPvp, Access::NeedsSession, trainingChallenge);
    router.add(pb::CmdTypeTrainingRoomGoout, Access::NeedsSession, trainingLeave);
    router.add(pb::CmdTypeUnionSacificeShow, Access::NeedsSession, towerShow);
    router.add(pb::CmdTypeUnionSacificeUpgrade, Access::NeedsSession, towerBuild);
    router.add(pb::CmdTypeUnionCheckinShow, Access::NeedsSession, checkinShow);
    router.add(pb::CmdTypeUnionCheckinDo, Access::NeedsSession, checkinDo);
    router.add(pb::CmdTypeUnionPlayerList, Access::NeedsSession, memberList);
    // With true the request names the receiver; with false, in the next entry, giveItems takes the
    // first member.
    router.add(pb::CmdTypeUnionBagUse, Access::NeedsSession, [](RequestContext& c) { return giveItems(c, true); });
    router.add(pb::CmdTypeUnionBagAutoUse, Access::NeedsSession, [](RequestContext& c) { return giveItems(c, false); });
}

}  // namespace standin
