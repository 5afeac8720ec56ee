/*
 * Answers the chat and friends commands for one role, with the town's walkers and the arena's
 * ranked players standing in for other people. A handler parses and checks its request first, then
 * usually enters withSocial, which finds the role, seeds its social record on first use and runs
 * the handler's own step on it. The shared state is that record: relations, requests, recent
 * contacts and the private lines with their partners. Replies go straight back, while a walker's
 * answer to a private line is also queued for the town poll.
 */
#include "handlers/SocialHandlers.h"

#include <array>
#include <string>
#include <vector>

#include "core/Log.h"
#include "handlers/ArenaHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/TownSyncHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/SamplePlayer.h"
#include "world/SampleRivals.h"
#include "world/TownCrowd.h"

namespace standin {

namespace {

// A relation is stored per player id, and kNone is never stored: it is what relationOf gives for
// an id without an entry.
enum Relation : int { kFriend = 2, kNone = 0, kBlacklisted = -1 };
// The lists are a separate numbering from the relations, though 2, 0 and -1 fall on matching
// meanings. Requests and recent contacts have no relation of their own and come from their own
// sets.
enum List : int { kFriends = 2, kRecent = 4, kRequests = 1, kStrangers = 0, kBlacklist = -1 };
enum Channel : int { kWorld = 1, kCity = 2, kUnion = 3, kPrivate = 4, kSystem = 5 };

// Three different walkers, so that a new role finds one friend, one pending request and one recent
// contact. The talker gets no relation, which puts him among the strangers as well as the recent
// contacts.
constexpr int kSeedFriend = world::TownCrowd::kFirstWalkerId + 1;
constexpr int kSeedRequest = world::TownCrowd::kFirstWalkerId + 2;
constexpr int kSeedTalker = world::TownCrowd::kFirstWalkerId;
constexpr int kDonateKind = 1;
// Indexed directly by the gift option: option 1 is free, 2 costs 5 gems, 3 costs 30. The entry at
// 0 is filler, since giveLife refuses an index below 1.
constexpr std::array<int, 4> kGiftGems{0, 0, 5, 30};
// An exclusive limit in bytes, not characters: 99 bytes pass and 100 are refused, so text in a
// multi-byte encoding reaches it with fewer characters.
constexpr std::size_t kMaxLine = 100;
constexpr int kSystemPages = 2;
constexpr int kSystemPerPage = 4;

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }
Reply badRequest(const char* what) { return Reply::refusal(kCodeBadRequest, what); }

// The two lists run in parallel, the partner at index i belonging to the line at index i. Add
// lines through here, or friendChat will show them under the wrong partner or not at all.
void keepLine(world::SocialRecord& social, int partner, const pb::PbChatMessage& line) {
    social.privateLines.push_back(line);
    social.linePartners.push_back(partner);
}

pb::PbChatMessage welcomeLine() {
    return world::TownCrowd::lineOf(kSeedTalker, "Welcome to town! Need a hand?", kPrivate);
}

// Runs its seeding once per record: the flag is set before anything is added, so later calls leave
// the role's own changes alone and the greeting is not kept twice.
void start(world::SocialRecord& social) {
    if (social.started) return;
    social.started = true;
    social.relations[kSeedFriend] = kFriend;
    social.requests.insert(kSeedRequest);
    social.recent.insert(kSeedTalker);
    keepLine(social, kSeedTalker, welcomeLine());
}

int relationOf(const world::SocialRecord& social, int playerId) {
    const auto it = social.relations.find(playerId);
    return it == social.relations.end() ? kNone : it->second;
}

// Membership is worked out from the relation and the two sets, not stored per list. A player can
// therefore stand in several lists at once, for example a friend who is also a recent contact.
bool inList(const world::SocialRecord& social, int list, int playerId) {
    const int relation = relationOf(social, playerId);
    switch (list) {
        case kFriends:
            return relation == kFriend;
        case kBlacklist:
            return relation == kBlacklisted;
        case kRequests:
            // A request shows only while there is no relation, so a friend or blacklisted player
            // is not offered as a request even if his id were still in the set.
            return relation == kNone && social.requests.count(playerId) != 0;
        case kRecent:
            return relation != kBlacklisted && social.recent.count(playerId) != 0;
        case kStrangers:
            // Pending requests are left out here, so nobody appears both as a player to meet and
            // as one who has already asked.
            return relation == kNone && social.requests.count(playerId) == 0;
        default:
            return false;
    }
}

pb::PbPlayerInfos infoOf(const world::SocialRecord& social, int playerId) {
    // The arena's ranked players are known by the arena, everybody else by the town.
    pb::PbPlayerInfosList list =
        world::rivalOf(playerId) ? arenaPlayerInfos({playerId}) : townCrowd().infos({playerId});
    // An empty answer from the lookup becomes a blank entry that carries just the relation, so
    // callers need no failure case.
    pb::PbPlayerInfos info = list.playerinfos_size() > 0 ? list.playerinfos(0) : pb::PbPlayerInfos();
    // The relation is the viewing role's own, which neither the arena nor the town is given, so it
    // is filled in last.
    info.set_friendstatus(relationOf(social, playerId));
    return info;
}

// Another player's heroes: his own team, each hero at the level his lists show, grown by the rule every hero of the
// sample grows by.
std::vector<pb::PlayerCharacterInfo> charactersOf(int playerId) {
    // Ranked rivals are looked up first and bring their own heroes; the walker's level and team
    // below are used for every other id.
    if (const world::Rival* rival = world::rivalOf(playerId)) return world::heroesOf(*rival);
    constexpr int kFighting = 1;
    const int level = world::TownCrowd::levelOf(playerId);
    std::vector<pb::PlayerCharacterInfo> characters;
    for (int job : world::TownCrowd::teamOf(playerId)) {
        pb::PlayerCharacterInfo c = world::heroAt(job, level);
        c.set_status(kFighting);
        // The index is taken before the hero is added, so the team is numbered from 0 in the order
        // teamOf gives.
        c.set_idx(static_cast<int>(characters.size()));
        characters.push_back(std::move(c));
    }
    return characters;
}

// False both for a command without a body and for one that does not parse; callers refuse either
// with the same bad request.
template <class Message>
bool parseObj(const RequestContext& context, Message& message) {
    return context.command.has_obj() && protocol::parsePartial(message, context.command.obj());
}

// Every social command acts on the role's record: a missing role is refused, and the record is started first.
template <class Act>
std::optional<Reply> withSocial(RequestContext& context, Act&& act) {
    // Filled by the act inside the update and returned after it, which is why the lambda captures
    // it by reference.
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role.social);
        reply = act(role);
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> sendChat(RequestContext& context) {
    pb::PbSendChatMessage line;
    // The checks run before the role is touched, so an empty, overlong or unreadable line changes
    // nothing and is not logged.
    if (!parseObj(context, line) || line.message().empty() || line.message().size() >= kMaxLine)
        return badRequest("bad chat line");
    // Channels 1 to 4 are open to players. The system channel, 5, lies just above the range, so a
    // client cannot post a line as a system message.
    if (line.sendtype() < kWorld || line.sendtype() > kPrivate) return badRequest("no such channel");
    engine::log("[Server]chat line of %zu bytes on channel %d", line.message().size(), line.sendtype());
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        // A line on the world, city or union channel is accepted but neither kept nor answered;
        // the rest of the step is for private lines.
        if (line.sendtype() != kPrivate) return Reply::success(pb::NumCmdObj());
        const int to = line.receiverid();
        if (!world::TownCrowd::isPlayer(to)) return Reply::refusal(kCodeBadRequest, "Nobody of that id is here");
        world::SocialRecord& social = role.social;
        pb::PbChatMessage said;
        // The sender's id, name, leader and gender come from the role and not from the request, so
        // a client cannot speak under another name.
        said.set_senderid(role.playerId);
        said.set_sendername(role.name);
        said.set_message(line.message());
        said.set_sendtype(kPrivate);
        said.set_sendercharacterid(role.status.teamleaderid());
        said.set_gender(role.gender);
        keepLine(social, to, said);
        social.recent.insert(to);
        // The walker answers in the next poll, unless the role is on his blacklist's other side.
        if (relationOf(social, to) != kBlacklisted) {
            // The answer repeats the line behind an 8-byte prefix, so a line of 99 bytes gives one
            // of 107. The length limit applies to what the player sends and not to this.
            pb::PbChatMessage answer = world::TownCrowd::lineOf(to, "Got it: " + line.message(), kPrivate);
            // Kept after the player's own line, because friendChat reads backwards and should show
            // the answer as the newest.
            keepLine(social, to, answer);
            // Keeping the line serves the conversation window; queueing the same line under the
            // role's id is what brings it to the client without a request for that window.
            pb::PbPlayerLocList queued;
            *queued.add_playerchat() = answer;
            townCrowd().queueChat(role.playerId, queued);
        }
        return Reply::success(pb::NumCmdObj());
    });
}

std::optional<Reply> societyList(RequestContext& context) {
    pb::ObjData request;
    if (!parseObj(context, request)) return badRequest("bad list request");
    const int list = request.id();
    if (list != kFriends && list != kRecent && list != kRequests && list != kStrangers && list != kBlacklist)
        return badRequest("no such list");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        pb::PbFriendList reply;
        reply.set_friendstatus(list);
        reply.set_page(0);
        // The tutorial's friend comes first, but only once he is a friend or blacklisted, never among the strangers.
        const int elder = world::TownCrowd::kTutorialFriendId;
        // Strangers are excluded explicitly, because without any relation or request this player
        // would otherwise pass inList for that list.
        if (list != kStrangers && inList(role.social, list, elder))
            *reply.add_playerinfos() = infoOf(role.social, elder);
        // Every walker is tested in id order, so a list's order is fixed and does not follow when
        // somebody was added. The whole list goes out as page 0.
        for (int i = 0; i < world::TownCrowd::kWalkers; ++i) {
            const int id = world::TownCrowd::kFirstWalkerId + i;
            if (inList(role.social, list, id)) *reply.add_playerinfos() = infoOf(role.social, id);
        }
        return Reply::success(reply);
    });
}

// A new friend counts towards the board's mission of making friends; one already a friend does not.
void befriend(world::Role& role, int id) {
    // try_emplace leaves an existing entry as it was, which separates three cases: a new id and a
    // blacklisted one become friends and count for the mission, while a friend returns early
    // without counting.
    auto [relation, added] = role.social.relations.try_emplace(id, kFriend);
    if (!added && relation->second == kFriend) return;
    relation->second = kFriend;
    countBoardMission(role, kBoardNewFriend);
}

std::optional<Reply> changeRelation(RequestContext& context) {
    pb::ObjData request;
    if (!parseObj(context, request)) return badRequest("bad relation change");
    const int id = request.id();
    const int relation = request.index();
    // Other values are refused here because the blacklist branch below stores the number as it
    // came.
    if (relation != kFriend && relation != kNone && relation != kBlacklisted) return badRequest("no such relation");
    if (!world::TownCrowd::isPlayer(id)) return Reply::refusal(kCodeBadRequest, "Nobody of that id is here");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        world::SocialRecord& social = role.social;
        if (relation == kNone) {
            // Erased instead of stored as 0, in keeping with relationOf, which reads a missing
            // entry as no relation.
            social.relations.erase(id);
        } else if (relation == kFriend) {
            befriend(role, id);
        } else {
            social.relations[id] = relation;
        }
        // Befriending or blacklisting settles a pending request. If it stayed in the set, it would
        // show up again once the relation was removed.
        if (relation != kNone) social.requests.erase(id);
        return Reply::success(pb::NumCmdObj());
    });
}

std::optional<Reply> friendChat(RequestContext& context) {
    pb::ObjData request;
    if (!parseObj(context, request)) return badRequest("bad conversation request");
    const int partner = request.id();
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        pb::PbChatMessageList reply;
        reply.set_page(request.index());
        const world::SocialRecord& social = role.social;
        // Counts down from the end for newest first. The test comes before the decrement, so the
        // unsigned index stops at 0 and an empty list is never entered.
        for (std::size_t i = social.privateLines.size(); i-- > 0;) {
            // The size check guards the parallel read: a line without a recorded partner is
            // skipped instead of reading past the end.
            if (i < social.linePartners.size() && social.linePartners[i] == partner)
                *reply.add_chats() = social.privateLines[i];
        }
        return Reply::success(reply);
    });
}

std::optional<Reply> addByName(RequestContext& context) {
    pb::StringCmdObj request;
    if (!parseObj(context, request)) return badRequest("bad name");
    const int id = world::TownCrowd::playerNamed(request.strvalue());
    // playerNamed's 0 is taken as no match, so the refusal comes before any relation is written
    // under that id.
    if (id == 0) return Reply::refusal(kCodeBadRequest, "No player of that name");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        // The player becomes a friend at once, with no approval step, and any request of his is
        // settled with it.
        befriend(role, id);
        role.social.requests.erase(id);
        return Reply::success(pb::NumCmdObj());
    });
}

std::optional<Reply> otherPlayerInfo(RequestContext& context) {
    pb::NumCmdObj request;
    if (!parseObj(context, request)) return badRequest("bad player");
    const int id = request.numvalue();
    // Ranked rivals are accepted besides the town's players, unlike in chat and relation changes,
    // which take town players alone.
    if (!world::TownCrowd::isPlayer(id) && !world::rivalOf(id))
        return Reply::refusal(kCodeBadRequest, "Nobody of that id is here");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        pb::PbOtherPlayerData data;
        *data.mutable_otherinfo() = infoOf(role.social, id);
        for (const auto& c : charactersOf(id)) *data.add_characterinfo() = c;
        return Reply::success(data);
    });
}

std::optional<Reply> otherPlayerBuffer(RequestContext& context) {
    pb::NumCmdObj request;
    if (!parseObj(context, request)) return badRequest("bad player");
    const int id = request.numvalue();
    if (!world::TownCrowd::isPlayer(id) && !world::rivalOf(id))
        return Reply::refusal(kCodeBadRequest, "Nobody of that id is here");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        pb::PbCharacterCompare compare;
        // Both sides are sent in full: the role's stored heroes, then the other player's built
        // afresh by charactersOf.
        for (const auto& c : role.characters) *compare.add_mycharacter() = c;
        for (const auto& c : charactersOf(id)) *compare.add_othercharacter() = c;
        return Reply::success(compare);
    });
}

std::optional<Reply> systemMessages(RequestContext& context) {
    pb::NumCmdObj request;
    if (!parseObj(context, request)) return badRequest("bad page");
    const int page = request.numvalue();
    pb::PbChatMessageList reply;
    reply.set_page(page);
    // The page is tested in the loop condition, so a negative page or one from 2 up gives an empty
    // list and still succeeds, which lets a client page past the end.
    for (int i = 0; page >= 0 && page < kSystemPages && i < kSystemPerPage; ++i) {
        // Numbers fall from newest to oldest across the pages: page 0 gives (2 - 0) * 4 - i, so 8
        // to 5, and page 1 gives 4 to 1.
        const int number = (kSystemPages - page) * kSystemPerPage - i;
        pb::PbChatMessage* line = reply.add_chats();
        line->set_senderid(0);
        line->set_sendername("");
        line->set_message(
            "Notice " + std::to_string(number) +
            (number % 2 == 0 ? ": the mill opens at dawn." : ": the Frost Dragon has woken in Frostfell."));
        line->set_sendtype(kSystem);
        line->set_sendercharacterid(0);
    }
    return Reply::success(reply);
}

// Uses the same command and message as the reply of giftsLeft, so the client can read the count
// the same way whether it asked or not.
pb::Result giftsPush(int left) {
    pb::NumCmdObj count;
    count.set_numvalue(left);
    pb::Result push;
    push.set_cmd(pb::CmdTypeDonateLifeCount);
    push.set_code(pb::CODE_SUCCESS);
    push.set_obj(protocol::serializePartial(count));
    return push;
}

std::optional<Reply> giftsLeft(RequestContext& context) {
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        pb::NumCmdObj count;
        count.set_numvalue(role.status.donatetimesleft());
        return Reply::success(count);
    });
}

std::optional<Reply> giveLife(RequestContext& context) {
    pb::ObjData request;
    // The option must be 1 to 3 here, since it later indexes kGiftGems without another check.
    if (!parseObj(context, request) || request.id() != kDonateKind || request.index() < 1 || request.index() > 3)
        return badRequest("bad gift");
    const int target = request.num();
    if (!world::TownCrowd::isPlayer(target)) return Reply::refusal(kCodeBadRequest, "Nobody of that id is here");
    return withSocial(context, [&](world::Role& role) -> std::optional<Reply> {
        // Every refusal comes before the first deduction, so a refused gift costs neither gems nor
        // one of the day's gifts.
        if (relationOf(role.social, target) != kFriend) return Reply::refusal(kCodeBadRequest, "Only friends get life");
        if (role.status.donatetimesleft() <= 0) return Reply::refusal(kCodeBadRequest, "No gifts left today");
        const int gems = kGiftGems[static_cast<std::size_t>(request.index())];
        if (role.status.chargegem() < gems) return Reply::refusal(kCodeBadRequest, "Not enough gems");
        role.status.set_chargegem(role.status.chargegem() - gems);
        role.status.set_donatetimesleft(role.status.donatetimesleft() - 1);
        Reply reply = Reply::success(pb::NumCmdObj());
        reply.pushes.push_back(giftsPush(role.status.donatetimesleft()));
        // The free option leaves the gem balance as it was, so the status is pushed for the paid
        // ones alone.
        if (gems > 0) reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

}  // namespace

// Starting the record first means the greeting handed out is also kept in the conversation, so a
// later friendChat with the talker finds it. Repeated calls return the same text and keep nothing
// more.
pb::PbChatMessage privateWelcome(world::SocialRecord& social) {
    start(social);
    return welcomeLine();
}

// The handlers that use withSocial dereference the request's account, so they must run on a
// request that has one.
void addSocialHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeSendChatMessage, Access::NeedsSession, sendChat);
    router.add(pb::CmdTypeSocietyList, Access::NeedsSession, societyList);
    router.add(pb::CmdTypeChangeFriendStatus, Access::NeedsSession, changeRelation);
    router.add(pb::CmdTypeFriendChat, Access::NeedsSession, friendChat);
    router.add(pb::CmdTypeAddFriendByName, Access::NeedsSession, addByName);
    router.add(pb::CmdTypeOtherPlayerInfo, Access::NeedsSession, otherPlayerInfo);
    router.add(pb::CmdTypeOtherPlayerBuffer, Access::NeedsSession, otherPlayerBuffer);
    router.add(pb::CmdTypeSysMessage, Access::NeedsSession, systemMessages);
    router.add(pb::CmdTypeDonateLifeCount, Access::NeedsSession, giftsLeft);
    router.add(pb::CmdTypeDonateLife, Access::NeedsSession, giveLife);
}

}  // namespace standin
