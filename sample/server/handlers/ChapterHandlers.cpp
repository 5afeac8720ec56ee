/*
 * Serves the chapter list of a city and the sweeps, which replay sections already won without a
 * battle. A sweep is checked in full by sweepRefusal, then paid and played at once by playSweep,
 * which leaves its rounds in the role. The answer to the start gives only their number, and the
 * next check hands the rounds themselves over. The grades stored in the role link the two halves:
 * they decide which sections show as completed and which may be swept.
 */
#include "handlers/ChapterHandlers.h"

#include <algorithm>

#include "core/Log.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/RoleProgress.h"
#include "world/SamplePlayer.h"

namespace standin {

namespace {

// These numbers go to the client as a section's battle status, so they cannot be renumbered on the
// server alone.
enum SectionState : int { kLocked = 0, kCurrent = 1, kCompleted = 2 };

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// The pointer leads into the static table and stays valid for the life of the program; it is null
// for an unknown id.
const SampleSection* findSection(int id) {
    for (const SampleSection& section : sampleSections())
        if (section.sectionId == id) return &section;
    return nullptr;
}

std::optional<Reply> chapterStatus(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad chapter request");
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    pb::ChapterInfo info;
    // City and kind are packed into one id: city 10001 with kind 1 gives 100011.
    info.set_chapterid(request.id() * 10 + request.index());
    info.set_instance(request.index());
    info.set_playerbaghasemtrybox(true);
    info.set_cityid(request.id());
    info.set_fastbattlesecond(0);
    info.set_useenergy(kFightEnergy);
    info.set_fastbattlegrade(kSweepGrade);
    // Set once the first section without a grade has been met. That one is open to fight and later
    // ones without a grade are locked, while a graded section shows as completed wherever it
    // stands.
    bool currentGiven = false;
    for (const SampleSection& section : sampleSections()) {
        if (section.cityId != request.id() || section.kind != request.index()) continue;
        const auto grade = role->sectionGrades.find(section.sectionId);
        // The chapter goes by the name of its first section in table order.
        if (info.name().empty()) info.set_name(section.name);
        pb::SectionInfo* entry = info.add_section();
        entry->set_sectionid(section.sectionId);
        entry->set_name(section.name);
        entry->set_grade(grade == role->sectionGrades.end() ? 0 : grade->second);
        if (entry->grade() > 0) {
            entry->set_battlestatus(kCompleted);
        } else {
            entry->set_battlestatus(currentGiven ? kLocked : kCurrent);
            currentGiven = true;
        }
    }
    // An unknown city or kind matches no row of the table and ends here.
    if (info.section_size() == 0) return Reply::refusal(kCodeBadRequest, "No chapter of that kind in this city");
    return Reply::success(info);
}

std::optional<Reply> fastCards(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    pb::PbFastBattleItem cards;
    cards.set_num(role->fastCards);
    cards.set_usegem(kCardPrice);
    return Reply::success(cards);
}

// Builds the reward of one swept round without touching the role; playSweep does the crediting.
pb::FightItem roundOf(const SampleSection& section, int grade) {
    pb::FightItem round;
    round.set_sectionid(section.sectionId);
    round.set_exp(kSweepTeamExp);
    round.set_coin(section.coins);
    round.set_life(0);
    round.set_gem(0);
    round.set_grade(grade);
    round.set_status(1);
    round.set_honor(0);
    round.set_faith(0);
    round.set_teamexp(kSweepTeamExp);
    pb::ObjData* drop = round.add_itemdata();
    drop->set_id(kSweepDropItem);
    drop->set_num(1);
    return round;
}

// The sweep state the checks report: every round of the last start, all finished.
pb::PbFastFightItemList sweepList(const world::Role& role, bool withRounds) {
    pb::PbFastFightItemList list;
    if (withRounds)
        for (const pb::FightItem& round : role.sweepRounds) *list.add_fightitemlist() = round;
    // The times are all zero and the end flag is set because the rounds were already played when
    // the sweep started, so the client has nothing to wait for.
    list.set_totalsecond(0);
    list.set_nextresultsecond(0);
    list.set_idx(static_cast<int>(role.sweepRounds.size()));
    for (int id : role.sweepSections) list.add_sectionidlist(id);
    list.set_nowsecond(0);
    list.set_end(true);
    list.set_roundcount(static_cast<int>(role.sweepRounds.size()));
    list.set_instance(role.sweepInstance);
    list.set_useenergy(kFightEnergy);
    return list;
}

// Why a sweep of these sections cannot start for the role, or "" when it can.
const char* sweepRefusal(const world::Role& role, const pb::PbFastFight& fight, int rounds) {
    // The two kinds of sweep differ in shape: an instance sweep plays each listed section once,
    // the other repeats a single section. Bounding the rounds first also keeps the products below
    // small.
    if (fight.sectionidlist_size() == 0 || rounds < 1 || rounds > kMaxSweepRounds) return "bad sweep request";
    if (!fight.instance() && fight.sectionidlist_size() != 1) return "bad sweep request";
    for (int id : fight.sectionidlist()) {
        const auto grade = role.sectionGrades.find(id);
        // Both lookups must succeed, since playSweep dereferences the section and reads the grade
        // without asking again.
        if (!findSection(id) || grade == role.sectionGrades.end() || grade->second < kSweepGrade)
            return "This section cannot be swept yet";
    }
    const pb::PlayerStatus& status = role.status;
    // Both energy pools count together, as one price for all rounds.
    if (status.basicenergy() + status.extraenergy() < rounds * kFightEnergy) return "Not enough energy";
    // Gems stand in for the cards that are lacking: 5 rounds with 3 cards leave 2 to pay for,
    // while 5 rounds with 8 cards leave 0, not -3.
    const int missing = std::max(rounds - role.fastCards, 0);
    if (status.chargegem() < missing * kCardPrice) return "Not enough gems for the missing sweep cards";
    return "";
}

// Pays a started sweep: energy, cards (gems for the missing ones), and what every round brings.
void playSweep(world::Role& role, const pb::PbFastFight& fight, int rounds) {
    pb::PlayerStatus& status = role.status;
    // Must be worked out before the cards are taken. With 2 cards and 5 rounds, 3 are paid in
    // gems; after the next line the count would be 0 and all 5 would be charged.
    const int missing = std::max(rounds - role.fastCards, 0);
    role.fastCards = std::max(role.fastCards - rounds, 0);
    status.set_chargegem(status.chargegem() - missing * kCardPrice);
    world::spendEnergy(status, rounds * kFightEnergy);
    // The rounds of the previous sweep are dropped here, whether or not a check has fetched them.
    role.sweepRounds.clear();
    role.sweepSections.assign(fight.sectionidlist().begin(), fight.sectionidlist().end());
    role.sweepInstance = fight.instance();
    for (int k = 0; k < rounds; ++k) {
        // For an instance sweep the round number is also the index into the list, which holds
        // because rounds was set to the list's size.
        const int id = fight.instance() ? fight.sectionidlist(k) : fight.sectionidlist(0);
        pb::FightItem round = roundOf(*findSection(id), role.sectionGrades[id]);
        // Each round is a fight of the section won; it names no monsters killed.
        countChapterWin(role, id, {});
        status.set_coin(status.coin() + round.coin());
        // The round's drops are the player's: sold at their price when the player asked for it (what has no price
        // still goes to the bag), else in the bag; a full bag loses them, as the sweep's question warned.
        int sold = 0;
        for (const pb::ObjData& drop : round.itemdata()) {
            const int price = fight.sellall() ? bag::sellPrice(drop.id()) : 0;
            if (price > 0)
                sold += price * drop.num();
            else if (!bag::give(bag::open(role), drop.id(), drop.num()))
                engine::log("[Server]the bag is full: the swept item %d is lost", drop.id());
        }
        if (sold > 0) {
            // Written before the round is stored below, so the report shows the sale; the sum is
            // credited apart from the round's own coins.
            round.set_sellitemcoin(sold);
            status.set_coin(status.coin() + sold);
        }
        world::gainExp(role, round.teamexp());
        role.sweepRounds.push_back(round);
    }
    // Opens the report again, so the next check delivers these new rounds.
    role.sweepReported = false;
}

std::optional<Reply> startSweep(RequestContext& context) {
    pb::PbFastFight fight;
    if (!context.command.has_obj() || !protocol::parsePartial(fight, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad sweep request");
    // An instance sweep ignores the client's round count and takes the length of the list.
    const int rounds = fight.instance() ? fight.sectionidlist_size() : fight.roundcount();
    const char* refusal = "";
    std::optional<world::Role> after;
    pb::PbFastFightItemList list;
    // Check and payment happen in the same update, so the role that was checked is the role that
    // pays.
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = sweepRefusal(role, fight, rounds);
        if (*refusal != '\0') return;
        playSweep(role, fight, rounds);
        // The copy is taken after playing, so the pushes built outside the update show the energy,
        // gems, coins and experience as the sweep left them.
        after = role;
        list = sweepList(role, false);
    });
    if (!known) return noRole();
    // The refusal points to a string literal and is still valid after the update. Past this line
    // after is known to hold a role.
    if (*refusal != '\0') return Reply::refusal(kCodeBadRequest, refusal);
    engine::log("[Server]sweep of %d rounds started", rounds);
    Reply reply = Reply::success(list);
    reply.pushes.push_back(playerStatusPush(after->status));
    reply.pushes.push_back(characterStatusPush(*after));
    return reply;
}

// The rounds not reported yet, once; a later check reports the finished sweep without rounds.
std::optional<Reply> checkSweep(RequestContext& context) {
    pb::PbFastFightItemList list;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // The list has to be built before the flag is set, or the rounds would never be sent. They
        // stay in the role afterwards, so later checks still report their number.
        list = sweepList(role, !role.sweepReported);
        role.sweepReported = true;
    });
    if (!known) return noRole();
    return Reply::success(list);
}

}  // namespace

// Built on the first call and never changed. The order of rows matters: within a city and kind it
// is the order in which chapterStatus lists sections and picks the one open to fight. Section 202
// has kind 2, so it forms a chapter of its own, apart from 201, 203 and 204.
const std::vector<SampleSection>& sampleSections() {
    static const std::vector<SampleSection> sections = {
        {10001, 1, world::kTrainingFieldSection, "Training Field", 20},
        {10001, 1, 101, "Meadow Path", 40},
        {10001, 1, 102, "Goblin Camp", 50},
        {10001, 1, 103, "Bat Cave", 60},
        {10001, 1, 104, "Spider Hollow", 70},
        {10001, 1, 105, "Haunted Mill", 80},
        {10001, 1, 106, "Dragon Peak", 100},
        {10002, 1, 201, "Ember Gate", 90},
        {10002, 1, 203, "Sunken Crypt", 110},
        {10002, 1, 204, "Ash Roost", 130},
        {10002, 2, 202, "Golem Forge", 120},
    };
    return sections;
}

void addChapterHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeChapterStatus, Access::NeedsSession, chapterStatus);
    router.add(pb::CmdTypeFastCardCount, Access::NeedsSession, fastCards);
    router.add(pb::CmdTypeFastBattleOnTimer, Access::NeedsSession, startSweep);
    // The two check commands share one handler and one reported flag, so whichever comes first
    // after a sweep receives the rounds.
    router.add(pb::CmdTypeFastBattleOnTimerCheck, Access::NeedsSession, checkSweep);
    router.add(pb::CmdTypeFastBattleRestartCheck, Access::NeedsSession, checkSweep);
}

}  // namespace standin
