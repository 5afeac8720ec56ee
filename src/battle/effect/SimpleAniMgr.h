#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/sprite/SimpleAnimation.h"

// The one place that knows the keyframes of the battle's short decorative animations: pick-ups and drops, unit texts
// ("block", "miss"), status icons, the skill cut-in and the team-skill banner. Each operation returns a new stopped
// animation; the caller keeps it, plays it and draws it. Offsets are in the animation's own drawing system, y down,
// so a negative y is above its point.
//
// A direction flag d of 0 leaves the cut-in as written; any other value mirrors its motion.
class SimpleAniMgr {
public:
    using Ani = engine::Ref<SimpleAnimation>;

    static SimpleAniMgr& instance();

    // --- pick-ups and drops --------------------------------------------------------------------------------------
    Ani createGetItemAni1() const;
    Ani createGetItemAni2(const std::string& file) const;
    Ani createGetItemAni2ByRandomReader(const std::string& name) const;
    Ani createItemIconAni(const std::string& file) const;
    Ani createItemIconAniByRandomReader(const std::string& name) const;
    // Falls from `from` to `to` in one segment that grows by 1/24 s per 15 points.
    Ani createItemDropAni(engine::Point from, engine::Point to, const std::string& file) const;
    Ani createMoneyAni() const;

    // --- unit texts and status icons -----------------------------------------------------------------------------
    Ani createAttTypeAni(const std::string& file) const;
    Ani createChapterBufferAni(const std::string& name, engine::Point point) const;

    // --- skill cut-in --------------------------------------------------------------------------------------------
    Ani createSkillEffect(engine::Point point, const std::vector<std::string>& files) const;
    Ani createSkillEffect2(const std::string& name, engine::Point point, float s, int d) const;
    // dx keeps its sign when the motion is mirrored; only the constant parts change.
    Ani createSkillEffect3(const std::string& name, engine::Point point, float s, int d, bool fromArchive,
                           float dx) const;
    Ani createSkillEffect4(const std::string& name, engine::Point point, float s, int d) const;

    // --- team-skill banner ---------------------------------------------------------------------------------------
    Ani createTeamSkillTeam(engine::Point point) const;
    Ani createTeamSkillAni1(const std::string& name, engine::Point point) const;
    Ani createTeamSkillAni2(const std::string& name, engine::Point point) const;
    Ani createTeamSkillAni3(const std::string& name, engine::Point point) const;
    Ani createTeamSkillAni4(const std::string& name, engine::Point point) const;
    Ani createTeamSkillAni5(const std::string& name, engine::Point point) const;

    // --- slide-ins -----------------------------------------------------------------------------------------------
    Ani createStatAni1(const std::string& name, engine::Point point, bool fromArchive) const;
    Ani createStatAni2(const std::string& name, engine::Point point, bool fromArchive) const;
    Ani createStatAni3() const;
    Ani createStatAni4(const std::string& name, engine::Point point) const;

private:
    SimpleAniMgr() = default;
};
