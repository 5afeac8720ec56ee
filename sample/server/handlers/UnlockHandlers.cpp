#include "handlers/UnlockHandlers.h"

#include "handlers/PetHandlers.h"
#include "handlers/PubHandlers.h"
#include "handlers/SkillHandlers.h"
#include "handlers/TeamHandlers.h"
#include "protocol/DataProto.pb.h"

namespace standin {

namespace {

constexpr int kUnlockHero = 2;
constexpr int kUnlockTeamPlace = 3;
constexpr int kUnlockSupportSlot = 41;
constexpr int kUnlockSupportSkill = 42;

std::optional<Reply> unlock(RequestContext& context) {
    pb::ObjData asked;
    if (!context.command.has_obj() || !protocol::parsePartial(asked, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad unlock");
    switch (asked.id()) {
        case kUnlockHero:
            return hireHero(context, asked);
        case kUnlockTeamPlace:
            return unlockTeamPlace(context, asked);
        case kUnlockSupportSlot:
        case kUnlockSupportSkill:
            return unlockSupport(context, asked);
        case pets::kUnlockSystem:
            return pets::unlockSite(context, asked);
        default:
            return Reply::refusal(kCodeBadRequest, "Nothing to unlock of that kind");
    }
}

}  // namespace

void addUnlockHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeUnlockRes, CommandRouter::Access::NeedsSession, unlock);
}

}  // namespace standin
