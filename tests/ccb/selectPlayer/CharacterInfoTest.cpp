/*
 * Fills the character card from a roster record and reads back its labels, skill children and
 * stars. The roster has to be set before initWithJob, which looks the job up there.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/selectPlayer/CCBPopupCharacterInfo.h"
#include "text/Label.h"

namespace {

using characterscreens::Roster;

class ChapterCharacterInfo : public Roster {};

TEST_F(ChapterCharacterInfo, TheCardShowsTheRecordAndItsGradeInStars) {
    roster({{1, 14, 3, 777}});
    engine::Ref<CCBPopupCharacterInfo> card = CCBPopupCharacterInfo::createView();
    ASSERT_NE(card, nullptr);
    card->initWithJob(1);
    EXPECT_EQ(card->getLevelLabel()->getString(), "Level 14");
    EXPECT_EQ(card->getPowerValueLabel()->getString(), "777");
    EXPECT_EQ(card->getInfoLayer()->getChildByTag<engine::Label>(1)->getString(), "Power 777");
    EXPECT_FALSE(card->getNameLabel()->getString().empty());
    EXPECT_EQ(card->getSkillLayer()->getChildren().size(), 1u);
    // One card goes through all three grades, so refreshGrade has to set each star afresh. Stars
    // are tagged from 1 to kStars.
    for (const auto& [grade, shown] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{6, 6}}) {
        card->refreshGrade(grade);
        int visible = 0;
        for (int n = 1; n <= CCBPopupCharacterInfo::kStars; ++n)
            visible += card->getStarLayer()->getChildByTag(n)->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, shown) << grade;
    }
}

TEST_F(ChapterCharacterInfo, AJobWithoutARecordFillsNoValues) {
    // With an empty roster the labels stay blank and do not show a zero level or power.
    roster({});
    engine::Ref<CCBPopupCharacterInfo> card = CCBPopupCharacterInfo::createView();
    ASSERT_NE(card, nullptr);
    card->initWithJob(1);
    EXPECT_EQ(card->getPowerValueLabel()->getString(), "");
    EXPECT_EQ(card->getLevelLabel()->getString(), "");
}

}  // namespace
