/*
 * Fills a skill record from a server message and then looks up the skill's row for the special
 * flag, so the copied fields are set even when no row is found.
 */
#include "player/skill/SkillStatus.h"

#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/skill/SkillDataMgr.h"
#include "protocol/UserProto.pb.h"

void SkillStatus::initWith(const com::zelno::veltrane::kr5::protocol::PbSkillStatus* message) {
    if (message == nullptr) return;
    skillId = message->skillid();
    level = message->skilllevel();
    status = message->status();
    parentSkill = message->parentskill();
    const SkillData* row = SkillDataMgr::instance().getSkillData(skillId);
    if (row == nullptr) {
        engine::log("initWith:(PbSkillStatus *)status error skillID = %d", skillId);
        return;
    }
    // Any non-zero value marks the skill as special.
    special = row->mValue10 != 0;
}

std::string SkillStatus::getLevelString() const { return TextFormat::format("LV%d", {static_cast<long long>(level)}); }
