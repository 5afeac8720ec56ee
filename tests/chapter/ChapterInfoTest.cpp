/*
 * Opens the popup that describes one section of a chapter and checks its labels, monster and drop
 * lists, text, start button and drop icons. Each test goes through open, which makes the section
 * current, builds the popup and hangs it on the fixture's scene. Most checks read the popup's
 * getters; the button tests search its node tree and send control events as a touch would. Drop
 * tables, the problem list and the action queue are shared, so the tests empty or reload them
 * where they rely on their content.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/action/ActionType.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "chapter/ChapterScreensFixture.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "widget/Button.h"

namespace {

using chaptertest::ChapterScreens;
using Info = CCBPopupChapterInfo;

class ChapterInfo : public ChapterScreens {
protected:
    // The current chapter is set before the popup is created. The local reference ends with the
    // call, so the scene is what keeps the popup alive and the plain pointer returned is good only
    // while the popup hangs there. The last argument of initWith is the energy cost, which the
    // energy label shows as 2.
    Info* open(int sectionId, int grade, int hint) {
        ChapterMgr::instance().setCurChapter(sectionId);
        engine::Ref<Info> made = Info::createView();
        // The asserting macros need a function returning nothing, so a failed creation is recorded
        // here and null is returned by hand.
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        made->initWith(section(sectionId, grade, 1), hint, 2);
        scene()->addChild(made.get());
        return made.get();
    }
};

TEST_F(ChapterInfo, ShowsTheSectionsMonstersAndDrops) {
    Info* info = open(101, 3, Info::kNoHint);
    ASSERT_NE(info, nullptr);
    // The title comes from the sample's tables: the message built by the fixture names this
    // section "section 101".
    EXPECT_EQ(info->getTitleLabel()->getString(), "Meadow Path");
    EXPECT_EQ(info->getEnergyLabel()->getString(), "2");
    EXPECT_TRUE(info->getGradeImage()->isVisible());
    // The first sub-chapter's rounds hold slimes (1001) and a bat (1002), in id order; the drop row 7001 and 3011.
    EXPECT_EQ(info->getMonsterIds(), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(info->getDropIds(), (std::vector<int>{7001, 3011}));
    // Without a hint the chapter's description is the text.
    EXPECT_EQ(info->getDialogShown(), "Slimes have crept onto the meadow path.");
    EXPECT_EQ(info->getTextFrame()->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<ZNTextView*>(info->getTextFrame()->getChildren()[0].get()), nullptr);
}

TEST_F(ChapterInfo, GradeZeroHidesTheGradeAndUnknownSectionsStopAfterTheLabels) {
    Info* info = open(102, 0, Info::kNoHint);
    EXPECT_FALSE(info->getGradeImage()->isVisible());
    info = open(777, 2, Info::kNoHint);
    // The grade is set before the section is looked up, so an unknown section still shows it,
    // while the lists and the text frame stay empty.
    EXPECT_TRUE(info->getGradeImage()->isVisible());
    EXPECT_TRUE(info->getDropIds().empty());
    EXPECT_TRUE(info->getMonsterIds().empty());
    EXPECT_TRUE(info->getTextFrame()->getChildren().empty());
}

TEST_F(ChapterInfo, TheTrainingFieldShowsItsDropsAndASectionWithoutADropRowIsReportedMissing) {
    EXPECT_EQ(open(1, 1, Info::kNoHint)->getDropIds(), (std::vector<int>{7001, 9003}));
    // Checked before the next popup opens, so the problem found afterwards is known to come from
    // section 901.
    EXPECT_TRUE(driver.takeProblems().empty());
    // Frostfell's dragon has no drop row in the sample world.
    EXPECT_TRUE(open(901, 1, Info::kNoHint)->getDropIds().empty());
    EXPECT_EQ(driver.takeProblems(), std::vector<std::string>{"[Missing] getChapterDropData error chapterId = 901"});
}

TEST_F(ChapterInfo, HintTexts) {
    // The team-job hint keeps its four segments, the jobs' one empty when the sub-chapter names none.
    ChapterMgr::instance().setCurChapter(101);
    EXPECT_EQ(Info::getDialogText(Info::kTeamJobHint),
              "{s|Team tip: |0xffef81}{s|this fight goes better with |0xffffff}{s||0xffef81}"
              "{s| in your team.|0xffffff}");
    EXPECT_EQ(Info::getDialogText(1), "{s|The forest road leads to Emberhold.|0xffffff}");
    EXPECT_EQ(Info::getDialogText(55), "");
    EXPECT_EQ(Info::getDialogText(Info::kNoHint), "");
    // An unknown hint is not the same as no hint: the text stays empty instead of falling back on
    // the chapter's description, yet the text view is still added to its frame.
    Info* info = open(101, 1, 55);
    EXPECT_EQ(info->getDialogShown(), "");
    EXPECT_EQ(info->getTextFrame()->getChildren().size(), 1u);
}

TEST_F(ChapterInfo, ADropRowOfFragmentsOnlyStartsAtTheFirstPlace) {
    // A row whose four items are empty and whose fragment jobs are 2 and 40 (a job without a fragment row).
    std::vector<std::string> row(23, "0");
    row[0] = "101";
    row[22] = "2|40";
    DropDataMgr::instance().arrayToChatperData({row});
    CharacterFragmentDataMgr::instance().arrayToData({{"60002", "8002", "8102"}});
    Info* info = open(101, 1, Info::kNoHint);
    // The sample's rows are loaded back for the tests that follow. The popup took its ids while it
    // was being built, so the reload does not disturb the check.
    DropDataMgr::instance().loadChapterDropDataFromFile();
    CharacterFragmentDataMgr::instance().loadFromFile();
    // Job 2 leads to fragment 8002. Neither the empty items nor job 40 leaves a gap, so the list
    // has one entry.
    EXPECT_EQ(info->getDropIds(), std::vector<int>{8002});
}

TEST_F(ChapterInfo, StartAsksTheTownForTheLineUp) {
    Info* info = open(104, 1, Info::kNoHint);
    // Holds the popup through the press, so that the later checks could still read it if the
    // handler took it off the scene.
    engine::Ref<Info> keep(info);
    // Empties the queue, so the one action counted below is the button's own.
    takePosted();
    // The start button's handler, as the layout binds it.
    engine::Node* start = nullptr;
    // The search calls itself, which needs a named function object captured by reference; a plain
    // lambda cannot name itself.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (node->getName() == "button") start = node;
        for (const auto& child : node->getChildren()) find(child.get());
    };
    find(info);
    ASSERT_NE(start, nullptr);
    dynamic_cast<engine::Button*>(start)->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    const auto posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_TEAM_SELECT);
    EXPECT_EQ(posted[0]->iParam1, 4);
    EXPECT_EQ(posted[0]->iParam2, 104);
    EXPECT_EQ(posted[0]->iParam7, -1);
    // Outside the tutorial the popup stays under the line-up.
    EXPECT_NE(info->getParent(), nullptr);
    info->hideCloseButton();
    EXPECT_FALSE(info->getCloseButton()->isVisible());
}

TEST_F(ChapterInfo, ADropIconShowsItsItemWhileTouched) {
    Info* info = open(101, 1, Info::kNoHint);
    engine::Button* icon = nullptr;
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        // A drop icon carries its item id as its tag, which is how the test finds the one for 7001
        // among the popup's buttons.
        if (auto* button = dynamic_cast<engine::Button*>(node); button && button->getTag() == 7001) icon = button;
        for (const auto& child : node->getChildren()) find(child.get());
    };
    find(info);
    ASSERT_NE(icon, nullptr);
    icon->sendActionsForControlEvents(engine::ControlEvent::TouchDown);
    auto* shown = info->getChildByTag<CCBPopupItemInfo>(Info::kItemInfoTag);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getItem()->itemId, 7001);
    icon->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(info->getChildByTag(Info::kItemInfoTag), nullptr);
    // The popup's own close asks the owner to remove it.
    icon->sendActionsForControlEvents(engine::ControlEvent::TouchDown);
    info->removeItemInfoView(info->getChildByTag<CCBPopupItemInfo>(Info::kItemInfoTag));
    EXPECT_EQ(info->getChildByTag(Info::kItemInfoTag), nullptr);
}

}  // namespace
