/*
 * Opens the skill screens and the team selection from a name table. Each entry creates its view
 * and gives it to placeOnScene, so it is not confined to the display area of the menu scene. Only
 * the team selection needs a further call to set it up.
 */
#include "devtools/character/SkillTest.h"

#include <array>

#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"

namespace {

// The team selection of the normal team, with no parameter.
constexpr int kNormalTeam = 0;
// Fills the second initWith argument, which the normal team selection leaves at zero.
constexpr int kNoArgument = 0;

constexpr std::array<TestEntry<SkillTest>, 5> kEntries{{
    {"skillTree", &SkillTest::skillTree},
    {"teamSkill", &SkillTest::teamSkill},
    {"supportSkill", &SkillTest::supportSkill},
    {"supportSkillUpdate", &SkillTest::supportSkillUpdate},
    {"selectPlayer", &SkillTest::selectPlayer},
}};

}  // namespace

void SkillTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<SkillTest>(kEntries, names); }

void SkillTest::subTestSelected(const char* name) { runEntry<SkillTest>(*this, kEntries, name); }

void SkillTest::skillTree() { placeOnScene(*this, CCBPopupSkill::createView()); }

void SkillTest::teamSkill() { placeOnScene(*this, CCBTeamSkill::createView()); }

void SkillTest::supportSkill() { placeOnScene(*this, CCBSupportSkill::createView()); }

void SkillTest::supportSkillUpdate() { placeOnScene(*this, CCBPopupSupportSkillUpdate::createView()); }

void SkillTest::selectPlayer() {
    // placeOnScene returns null when there is no view to work on, so initWith runs only for a team
    // selection that is really on the scene.
    if (CCBPopupSelectPlayer* team = placeOnScene(*this, CCBPopupSelectPlayer::createView())) {
        team->initWith(kNormalTeam, kNoArgument);
    }
}
