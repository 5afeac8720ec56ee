/*
 * Answers the pub's commands from one fixed table, kPubHeroes, in which the listing and the hire
 * look a hero up by job. The listing works on a copy of the role. A hire and a change of leader
 * run inside updateRole, where a lambda changes the role and leaves its outcome in captured
 * locals, from which the reply is built afterwards. A false from updateRole means there is no role
 * and is tested before those locals are. hireHero gets its request already parsed and is not
 * routed here.
 */
#include "handlers/PubHandlers.h"

#include <algorithm>
#include <array>

#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/SamplePlayer.h"

namespace standin {

namespace {

struct PubHero {
    int job;
    int sign;  // the tavern sign's picture; 0 shows none
    // The fragments a hire takes: at 10, a role holding 10 passes and one holding 9 is refused.
    int needed;
};
// The pub's tutorial lesson points at the first card and lets only its hero be searched for: he comes first.
constexpr std::array<PubHero, 7> kPubHeroes{{
    {11, 2, 40},
    {2, 1, 10},
    {3, 2, 10},
    {4, 0, 20},
    {5, 0, 30},
    {6, 0, 10},
    {7, 1, 10},
}};

bool hasJob(const world::Role& role, int job) {
    return std::any_of(role.characters.begin(), role.characters.end(),
                       [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
}

// The fragments the role holds of the hero.
int fragmentsOf(const world::Role& role, const PubHero& hero) {
    // Looked up with find because the role is const; a hero without an entry counts as zero
    // fragments.
    const auto held = role.pubFragments.find(hero.job);
    return held == role.pubFragments.end() ? 0 : held->second;
}

const PubHero* heroOf(int job) {
    auto it =
        std::find_if(kPubHeroes.begin(), kPubHeroes.end(), [job](const PubHero& hero) { return hero.job == job; });
    // Points into the constant table, so it stays valid after the call; null for a job the pub
    // does not offer.
    return it == kPubHeroes.end() ? nullptr : &*it;
}

pb::PbPubInfoList listOf(const world::Role& role) {
    pb::PbPubInfoList list;
    for (const PubHero& hero : kPubHeroes) {
        if (hasJob(role, hero.job)) continue;
        pb::PbPubInfo* entry = list.add_pbpubinfo();
        entry->set_characterid(hero.job);
        entry->set_tips(hero.sign);
        entry->set_num(fragmentsOf(role, hero));
        entry->set_reqnum(hero.needed);
        // The power he joins with.
        entry->set_charactervalue(world::hiredCharacter(hero.job).charactervalue());
    }
    return list;
}

std::optional<Reply> showPub(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return Reply::success(listOf(*role));
}

// The reason a hire cannot be made, or nothing.
std::string hire(world::Role& role, const pb::ObjData& asked) {
    // The index is the job plus one: 12 asks for job 11, while 0 gives -1, which matches no hero.
    const PubHero* hero = heroOf(asked.index() - 1);
    if (!hero) return "No such hero in the pub";
    if (hasJob(role, hero->job)) return "This hero is already in your band";
    if (fragmentsOf(role, *hero) < hero->needed) return "Not enough fragments";
    joinRole(role, hero->job);
    return {};
}

}  // namespace

std::vector<int> pubHeroJobs() {
    std::vector<int> jobs;
    for (const PubHero& hero : kPubHeroes) jobs.push_back(hero.job);
    return jobs;
}

void joinRole(world::Role& role, int job) { role.characters.push_back(world::hiredCharacter(job)); }

std::optional<Reply> hireHero(RequestContext& context, const pb::ObjData& asked) {
    std::string refusal;
    std::optional<pb::Result> heroes;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = hire(role, asked);
        // Built after the hero has joined, still inside the update, so that the push carries his
        // record.
        if (refusal.empty()) heroes = characterStatusPush(role);
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    pb::ObjData done;
    done.set_id(asked.id());
    done.set_index(asked.index());
    Reply reply = Reply::success(done);
    // An empty refusal means that heroes was filled, and the two returns above have dealt with the
    // other cases.
    reply.pushes.push_back(*heroes);
    return reply;
}

namespace {

std::optional<Reply> changeLeader(RequestContext& context) {
    pb::NumCmdObj asked;
    if (!context.command.has_obj() || !protocol::parsePartial(asked, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad leader");
    bool owned = false;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // The test and the change share one update; a job the role lacks leaves the leader as it
        // was.
        owned = hasJob(role, asked.numvalue());
        if (owned) role.status.set_teamleaderid(asked.numvalue());
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!owned) return Reply::refusal(kCodeBadRequest, "That hero is not in your band");
    return Reply::success(asked);
}

}  // namespace

void addPubHandlers(CommandRouter& router) {
    router.add(pb::CmdTypePubViewShow, CommandRouter::Access::NeedsSession, showPub);
    router.add(pb::CmdTypeChangeTeamLeader, CommandRouter::Access::NeedsSession, changeLeader);
}

}  // namespace standin
