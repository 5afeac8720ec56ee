/*
 * Answers a player's mission, mailbox and promotion code commands, each handler reading or
 * changing the role of the request's account. Commands that carry data are parsed first, and a
 * body that cannot be read is refused before the role is touched. Changes run inside a lambda
 * given to updateRole, which leaves its outcome in local variables; the handler then turns these
 * into a reply, testing first whether the role was known. Missions are taken and handed in through
 * one shared routine that differs only in the step it is given and in whether status is pushed.
 */
#include "handlers/MissionHandlers.h"

#include <algorithm>

#include "SampleCities.h"
#include "core/Log.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/MissionProgress.h"

namespace standin {

namespace {

constexpr int kCouponItem = 7001;
// The currencies a mail may carry.
enum MailCurrency : int { kCoinCurrency = 1, kGemCurrency = 2, kEnergyCurrency = 13, kGiftGemCurrency = 99 };

// Gives the number a command carries, or nothing when the body is missing, does not parse or
// leaves the field unset; the last test keeps an absent number from being taken for mission or
// mail 0.
std::optional<int> numberOf(const RequestContext& context) {
    pb::NumCmdObj number;
    if (!context.command.has_obj() || !protocol::parsePartial(number, context.command.obj()) || !number.has_numvalue())
        return std::nullopt;
    return number.numvalue();
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// Called only for outcomes other than Done, which would fall to the empty text.
const char* refusalText(world::MissionStep step) {
    switch (step) {
        case world::MissionStep::Unknown:
            return "No such mission";
        case world::MissionStep::NotOffered:
            return "This mission is not yours to take";
        case world::MissionStep::NotReady:
            return "This mission is not finished yet";
        default:
            return "";
    }
}

// Applies a mission step to the role and answers the status list, or the refusal of the step.
Reply missionStep(RequestContext& context, world::MissionStep (*step)(world::Role&, int), bool pushStatus) {
    const std::optional<int> id = numberOf(context);
    if (!id) return Reply::refusal(kCodeBadRequest, "bad mission id");
    // These three outlive the lambda, which fills them; the reply is built from them once
    // updateRole has returned.
    world::MissionStep outcome = world::MissionStep::Unknown;
    pb::PbMissionInfo info;
    std::optional<world::Role> after;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // The step runs before missionInfo, so that the list in the reply already shows the
        // mission's new state.
        outcome = step(role, *id);
        info = world::missionInfo(role, *id);
        after = role;
    });
    // Tested before after is used: for an unknown role it is still empty, and reading through it
    // would be undefined.
    if (!known) return noRole();
    if (outcome != world::MissionStep::Done) return Reply::refusal(kCodeBadRequest, refusalText(outcome));
    Reply reply = Reply::success(info);
    // A handed-in mission's team exp is the fighters' too.
    if (pushStatus) {
        reply.pushes.push_back(playerStatusPush(after->status));
        reply.pushes.push_back(characterStatusPush(*after));
    }
    return reply;
}

std::optional<Reply> acceptMission(RequestContext& context) {
    return missionStep(context, &world::acceptMission, false);
}

// A mission handed in pays its reward item into the bag, or into the mail when the bag is full.
world::MissionStep handInAndPay(world::Role& role, int id) {
    const world::MissionStep outcome = world::handInMission(role, id);
    // Only a step that ended in Done goes on to the reward, so a refused hand-in pays no item.
    if (outcome != world::MissionStep::Done) return outcome;
    pb::MoveBagItem move;
    for (const pb::PbMissionData& mission : samplecities::missions())
        if (mission.id() == id && mission.rewarditem() > 0) bag::receive(role, mission.rewarditem(), 1, move);
    return outcome;
}

std::optional<Reply> handInMission(RequestContext& context) { return missionStep(context, &handInAndPay, true); }

std::optional<Reply> receivableMissions(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    return Reply::success(world::receivableMissions(*role));
}

pb::PbSystemMailBoxList mailBoxOf(const world::Role& role) {
    pb::PbSystemMailBoxList list;
    for (const pb::PbSystemMailBox& mail : role.mails) *list.add_mailbox() = mail;
    return list;
}

std::optional<Reply> mailBox(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    return Reply::success(mailBoxOf(*role));
}

// Pays a mail's currency into the status: coins, gems (as gift gems) or energy.
void payCurrency(pb::PlayerStatus& status, int type, int value) {
    switch (type) {
        case kCoinCurrency:
            status.set_coin(status.coin() + value);
            break;
        // Both gem kinds raise the gift gems: with 10 held, a mail of 30 leaves 40 whether its
        // type is 2 or 99. The charged gems stay as they are.
        case kGemCurrency:
        case kGiftGemCurrency:
            status.set_giftgem(status.giftgem() + value);
            break;
        case kEnergyCurrency:
            status.set_basicenergy(status.basicenergy() + value);
            break;
        // Any other type adds nothing, and the mail carrying it is still taken.
        default:
            break;
    }
}

// Taking a mail puts its attachment into the bag and its currency into the status; a bag with no room for the item
// leaves the mail where it is.
std::optional<Reply> takeMail(RequestContext& context) {
    const std::optional<int> logId = numberOf(context);
    if (!logId) return Reply::refusal(kCodeBadRequest, "bad mail id");
    // Every path through the lambda sets this, so it is empty only when there was no role to
    // update, which the test of known catches first.
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const auto mail = std::find_if(role.mails.begin(), role.mails.end(),
                                       [&](const pb::PbSystemMailBox& m) { return m.logid() == *logId; });
        if (mail == role.mails.end()) {
            reply = Reply::refusal(kCodeBadRequest, "This mail was already taken");
            return;
        }
        // A copy, because erasing the mail ends the iterator while its item and currency are still
        // to be paid.
        const pb::PbSystemMailBox taken = *mail;
        // Room is tested before anything changes, so a refusal leaves mail, bag and status
        // untouched. A mail with currency alone skips the test and can be taken with a full bag.
        if (taken.itemid() > 0 && taken.itemnum() > 0 &&
            !bag::holds(bag::open(role), taken.itemid(), taken.itemnum())) {
            reply = Reply::refusal(kCodeBadRequest, "Your bag is full: make room to take this mail");
            return;
        }
        // The mail goes before its item is received: receive may itself add a mail, which could
        // invalidate the iterator.
        role.mails.erase(mail);
        pb::MoveBagItem move;
        if (taken.itemid() > 0) bag::receive(role, taken.itemid(), taken.itemnum(), move);
        payCurrency(role.status, taken.currencytype(), taken.currencyvalue());
        // Built after the erase, so the list sent back no longer has the taken mail.
        reply = Reply::success(mailBoxOf(role));
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> redeemCode(RequestContext& context) {
    pb::PbPromoteCode request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad promotion code request");
    // Points into the list that samplePromotionCodes keeps for the whole run, so it stays valid
    // after the loop. The comparison is exact, letter case included.
    const PromotionCode* match = nullptr;
    for (const PromotionCode& code : samplePromotionCodes())
        if (request.code() == code.code) match = &code;
    // The code itself is never logged: it can be redeemed.
    if (match == nullptr) {
        engine::log("[Server]promotion code refused (%zu characters)", request.code().size());
        return Reply::refusal(kCodeBadRequest, "This code is not valid");
    }
    // insert reports true only when the code was not yet in the role's set, so testing and marking
    // are one step: the first use gives true, a repeat gives false and changes nothing. Another
    // role can still use the same code.
    bool fresh = false;
    const bool known = context.state.updateRole(
        *context.account, [&](world::Role& role) { fresh = role.redeemedCodes.insert(match->code).second; });
    if (!known) return noRole();
    if (!fresh) return Reply::refusal(kCodeBadRequest, "This code was already used");
    pb::NumCmdObj item;
    item.set_numvalue(match->itemId);
    return Reply::success(item);
}

}  // namespace

const std::vector<PromotionCode>& samplePromotionCodes() {
    // Static, so it is built on the first call and the reference returned stays good; redeemCode
    // keeps a pointer into it.
    static const std::vector<PromotionCode> codes = {{"WELCOME2026", kCouponItem}};
    return codes;
}

void addMissionHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    // All six handlers dereference context.account without testing it, so their routes need an
    // access level under which the account is set.
    router.add(pb::CmdTypeReceiveMission, Access::NeedsSession, acceptMission);
    router.add(pb::CmdTypeCompleteMission, Access::NeedsSession, handInMission);
    router.add(pb::CmdTypePlayerCanRecMission, Access::NeedsSession, receivableMissions);
    router.add(pb::CmdTypePlayerMailBoxShow, Access::NeedsSession, mailBox);
    router.add(pb::CmdTypePlayerMailBoxGet, Access::NeedsSession, takeMail);
    router.add(pb::CmdTypePromoteCodeCheck, Access::NeedsSession, redeemCode);
}

}  // namespace standin
