/*
 * Answers the six campaign commands by reading and changing one shared piece of state, the
 * campaign run kept in the role. The handlers go through withRole, which makes sure a run exists
 * and then lets a lambda change the role or refuse. A fight takes two commands: start opens a
 * chapter fight with the HP and MP the run has left, and finish closes it, writes the uploaded HP
 * and MP back and moves the run on after a win. Quick fights and resets skip the battle and answer
 * with the new status.
 */
#include "handlers/CampaignHandlers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"

namespace standin {

namespace {

constexpr int kSections = 15;
constexpr int kSectionsPerPoint = 5;
// The sample chapter fought at each place within a point, as the sample's campaign section table has it.
constexpr std::array<int, kSectionsPerPoint> kSectionChapters{101, 103, 101, 103, 101};
constexpr int kTeamSize = 3;
// Marks a free slot both in the stored line-up and in the numbers the client sends, so the two
// must agree on it.
constexpr int kEmpty = -1;
// Run health is counted in tenths of the character's own HP value: a character with 150 HP enters
// the run with 1500.
constexpr int kHpFactor = 10;
constexpr int kFreeFastTimes = 2;
constexpr int kFastBattleGem = 20;
constexpr int kResetGem = 50;
constexpr int kMaxMp = 300;
constexpr int kStatusWon = 1;

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// The role's team of chapter fights, which a fresh run starts with.
std::vector<int> chapterTeam(const world::Role& role) {
    // Slots are filled by the character's idx, not by list order, so a gap in the team stays a
    // gap: characters at 0 and 2 give {first, kEmpty, second}.
    std::vector<int> team(kTeamSize, kEmpty);
    for (const pb::PlayerCharacterInfo& character : role.characters)
        if (character.status() == 1 && character.idx() >= 0 && character.idx() < kTeamSize)
            team[static_cast<std::size_t>(character.idx())] = character.characherid();
    return team;
}

// Every character at full health, the chapter team in front and nobody in reserve.
void restart(world::Role& role) {
    // The furthest point is left alone here; everything else the run holds is replaced, including
    // the count of free quick fights.
    world::CampaignRun& run = role.campaign;
    run.started = true;
    run.nowPoint = 1;
    run.fights = chapterTeam(role);
    run.reserves.assign(kTeamSize, kEmpty);
    // Cleared first so that no record of an earlier run survives beside the new ones.
    run.health.clear();
    for (const pb::PlayerCharacterInfo& character : role.characters) {
        const std::int64_t full = static_cast<std::int64_t>(character.hp()) * kHpFactor;
        run.health[character.characherid()] = {full, full, 0, false};
    }
    run.freeFastTimes = kFreeFastTimes;
}

// Brings the run up to date before a handler looks at it; calling it again on a running campaign
// changes nothing for characters already in it.
void ensureStarted(world::Role& role) {
    if (!role.campaign.started) restart(role);
    // A character that joined since the run began comes in at full health.
    for (const pb::PlayerCharacterInfo& character : role.characters) {
        const std::int64_t full = static_cast<std::int64_t>(character.hp()) * kHpFactor;
        // try_emplace leaves an existing record as it is, so wounds and deaths are kept. For the
        // same reason a character whose HP grew during the run keeps the old maximum until the
        // next restart.
        role.campaign.health.try_emplace(character.characherid(), world::CampaignHealth{full, full, 0, false});
    }
}

pb::PbPlayerCampaignStatus statusOf(const world::CampaignRun& run) {
    pb::PbPlayerCampaignStatus status;
    status.set_nowpoint(run.nowPoint);
    status.set_maxpoint(run.maxPoint);
    for (int id : run.fights) status.add_fightarray(id);
    for (int id : run.reserves) status.add_reservearray(id);
    for (const auto& [id, health] : run.health) {
        pb::PbPcCampaignHp* record = status.add_characterhp();
        record->set_dead(health.dead);
        record->set_maxhp(health.maxHp);
        record->set_nowhp(health.hp);
        record->set_characterid(id);
        record->set_nowmp(health.mp);
    }
    status.set_canreset(true);
    status.set_maxmp(kMaxMp);
    status.set_resetgem(kResetGem);
    status.set_resetvip(0);
    status.set_freefasttimes(run.freeFastTimes);
    status.set_fastbattlegem(kFastBattleGem);
    status.set_totalfreefasttimes(kFreeFastTimes);
    return status;
}

// Sections count from 1, so 1 to 5 belong to point 1 and 6 starts point 2: (6 - 1) / 5 + 1 = 2.
int pointOf(int section) { return (section - 1) / kSectionsPerPoint + 1; }

// An id without a health record cannot fight, which also covers kEmpty and characters the role
// does not have.
bool canFight(const world::CampaignRun& run, int id) {
    const auto it = run.health.find(id);
    return it != run.health.end() && !it->second.dead && it->second.hp > 0;
}

// Runs a change on the stored role and hands its reply out of the updateRole callback. The run is
// started or completed with new characters before the change is called, so this happens even when
// the change then refuses.
template <class Change>
std::optional<Reply> withRole(RequestContext& context, Change change) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        ensureStarted(role);
        reply = change(role);
    });
    if (!known) return noRole();
    return reply;
}

// Pass paid as true when gems were taken, so that the client also learns its new gem count; the
// campaign status itself does not carry it.
Reply statusReply(const world::Role& role, bool paid) {
    Reply reply = Reply::success(statusOf(role.campaign));
    if (paid) reply.pushes.push_back(playerStatusPush(role.status));
    return reply;
}

std::optional<Reply> show(RequestContext& context) {
    return withRole(context, [](world::Role& role) { return std::optional<Reply>(statusReply(role, false)); });
}

std::optional<Reply> team(RequestContext& context) {
    pb::PbNumArray slots;
    // Six numbers are needed, the three fighters first and the three reserves after them; any
    // further numbers are ignored.
    if (!context.command.has_obj() || !protocol::parsePartial(slots, context.command.obj()) ||
        slots.num_size() < 2 * kTeamSize)
        return Reply::refusal(kCodeBadRequest, "bad campaign team");
    return withRole(context, [&](world::Role& role) -> std::optional<Reply> {
        world::CampaignRun& run = role.campaign;
        std::vector<int> chosen(slots.num().begin(), slots.num().begin() + 2 * kTeamSize);
        // All six ids are checked before anything is stored, so a refused team leaves the old
        // line-up whole.
        for (int id : chosen)
            if (id != kEmpty && !canFight(run, id))
                return Reply::refusal(kCodeBadRequest, "That hero cannot fight now");
        run.fights.assign(chosen.begin(), chosen.begin() + kTeamSize);
        run.reserves.assign(chosen.begin() + kTeamSize, chosen.end());
        return Reply{pb::CODE_SUCCESS, {}, std::nullopt};
    });
}

std::optional<Reply> start(RequestContext& context) {
    return withRole(context, [](world::Role& role) -> std::optional<Reply> {
        world::CampaignRun& run = role.campaign;
        // A finished run stands at section 16. Without this check the remainder below would turn
        // 16 into index 0 and open chapter 101 again.
        if (run.nowPoint > kSections) return Reply::refusal(kCodeBadRequest, "The campaign is complete");
        // One able fighter in front is enough; reserves do not count here, and empty slots count
        // as unable.
        if (std::none_of(run.fights.begin(), run.fights.end(), [&](int id) { return canFight(run, id); }))
            return Reply::refusal(kCodeBadRequest, "Choose a hero who can still fight");
        // The place within the point picks the chapter: section 7 gives (7 - 1) % 5 = 1, which is
        // chapter 103.
        const int chapter = kSectionChapters[static_cast<std::size_t>((run.nowPoint - 1) % kSectionsPerPoint)];
        std::optional<pb::FightInfo> info =
            openChapterFight(role, chapter, run.fights, run.reserves, FightKind::Campaign);
        if (!info) return Reply::refusal(kCodeBadRequest, "No such section");
        // The fight starts from what the run has left of each character.
        for (pb::PbCharacterBuffer& buffer : *info->mutable_characterbuffer()) {
            const world::CampaignHealth& health = run.health[buffer.id()];
            // The maximum also comes from the run, so it stays in the same scale as the remaining
            // HP.
            buffer.set_hp(health.maxHp);
            buffer.set_nowhp(health.hp);
            buffer.set_nowmp(health.mp);
        }
        return Reply::success(*info);
    });
}

std::optional<Reply> finish(RequestContext& context) {
    pb::FightResult upload;
    if (!context.command.has_obj() || !protocol::parsePartial(upload, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad fight result");
    return withRole(context, [&](world::Role& role) -> std::optional<Reply> {
        std::string refusal;
        std::optional<pb::FightItem> item = closeChapterFight(role, upload, refusal);
        // Leaving here keeps the run's health, line-up and section as they were before the upload.
        if (!item) return Reply::refusal(kCodeBadRequest, refusal);
        world::CampaignRun& run = role.campaign;
        for (const pb::PbHpData& record : upload.pbhpdata()) {
            auto it = run.health.find(record.characterid());
            if (it == run.health.end()) continue;
            // Uploaded values are forced into the run's own range: with a maximum of 1500, an HP
            // of 1800 is stored as 1500 and -20 as 0, which marks the character as fallen. This
            // happens after a lost fight too.
            it->second.hp = std::clamp<std::int64_t>(record.nowhp(), 0, it->second.maxHp);
            it->second.mp = std::clamp(record.nowmp(), 0, kMaxMp);
            it->second.dead = it->second.hp <= 0;
        }
        // The line-up is taken over as the fight left it, so swaps between front and reserve carry
        // on into the next section.
        run.fights.assign(upload.fightarray().begin(), upload.fightarray().end());
        run.reserves.assign(upload.reservearray().begin(), upload.reservearray().end());
        if (upload.status() == kStatusWon) {
            // Winning section 15 moves the run to 16, the value that start and fast read as
            // complete; the cap keeps it from going further. A lost fight leaves the section
            // unchanged, so it can be tried again.
            run.nowPoint = std::min(run.nowPoint + 1, kSections + 1);
            run.maxPoint = std::max(run.maxPoint, run.nowPoint);
        }
        Reply reply = Reply::success(*item);
        reply.pushes.push_back(playerStatusPush(role.status));
        return reply;
    });
}

// Takes the whole price or nothing: with exactly 50 gems a reset goes through and leaves 0, with
// 49 it returns false and the count stays.
bool pay(world::Role& role, int gems) {
    if (role.status.chargegem() < gems) return false;
    role.status.set_chargegem(role.status.chargegem() - gems);
    return true;
}

std::optional<Reply> reset(RequestContext& context) {
    return withRole(context, [](world::Role& role) -> std::optional<Reply> {
        // Paying comes before the restart, so a role short of gems keeps its current run.
        if (!pay(role, kResetGem)) return Reply::refusal(kCodeBadRequest, "Not enough gems");
        const int reached = role.campaign.maxPoint;
        restart(role);
        // What the role has reached outlives the reset, because fast measures its permission
        // against it.
        role.campaign.maxPoint = reached;
        return statusReply(role, true);
    });
}

std::optional<Reply> fast(RequestContext& context) {
    return withRole(context, [](world::Role& role) -> std::optional<Reply> {
        world::CampaignRun& run = role.campaign;
        if (run.nowPoint > kSections) return Reply::refusal(kCodeBadRequest, "The campaign is complete");
        if (run.maxPoint < kSectionsPerPoint * pointOf(run.nowPoint))
            return Reply::refusal(kCodeBadRequest, "Clear this point once before fighting it quickly");
        bool paid = false;
        // Free quick fights are used up before gems are touched. A reset gives two new ones
        // through restart.
        if (run.freeFastTimes > 0) {
            --run.freeFastTimes;
        } else if (pay(role, kFastBattleGem)) {
            paid = true;
        } else {
            return Reply::refusal(kCodeBadRequest, "Not enough gems");
        }
        // Only the section moves; the health records and the line-up stay as they are.
        run.nowPoint = std::min(run.nowPoint + 1, kSections + 1);
        return statusReply(role, paid);
    });
}

}  // namespace

void addCampaignHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeCampaignShow, Access::NeedsSession, show);
    router.add(pb::CmdTypeCampaignTeam, Access::NeedsSession, team);
    router.add(pb::CmdTypeCampaignStart, Access::NeedsSession, start);
    router.add(pb::CmdTypeCampaignFinish, Access::NeedsSession, finish);
    router.add(pb::CmdTypeCampaignReset, Access::NeedsSession, reset);
    router.add(pb::CmdTypeCampaignFast, Access::NeedsSession, fast);
}

}  // namespace standin
