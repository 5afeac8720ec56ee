/*
 * Opens the popup for choosing a section of a city's chapter and checks its pages, section
 * buttons, rewards, sweeps, questions and hint picking. Tests build a chapter message with the
 * fixture's helpers, hand it to open and then press buttons or call the popup's handlers directly.
 * Results show up in three places: the popup's getters, other popups on the scene or inside this
 * one, and the queue of posted actions. Many handlers take the popup off the scene, so a test that
 * looks at it afterwards holds its own reference. The player's status and the running lesson are
 * shared state and are set explicitly where they matter.
 */
#include <gtest/gtest.h>

#include "app/action/ActionType.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/stat/CCBStatItem.h"
#include "chapter/ChapterScreensFixture.h"
#include "entry/ScreensStage.h"
#include "render/TextureCache.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/PageScrollView.h"
#include "widget/Button.h"

namespace {

using chaptertest::ChapterScreens;
using Popup = CCBPopupSelectChapter;

class ChapterSelect : public ChapterScreens {
protected:
    // The popup is kept as a plain pointer and belongs to the scene. Once it is removed from its
    // parent the pointer is good only if the test stored the result of open in a reference;
    // otherwise open has to be called again before the pointer is used.
    Popup* open(const pb::ChapterInfo& info) {
        engine::Ref<Popup> made = Popup::createView();
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        made->initChapterView(info);
        scene()->addChild(made.get());
        popup = made.get();
        return popup;
    }
    // The index counts through the pages, since the container holds the buttons of every page:
    // index 5 is the first button of the second page. An index past the end throws, and a child of
    // another type gives null.
    CCBChapterButton* button(int index) const {
        const auto& children = popup->getPageContainer()->getChildren();
        return dynamic_cast<CCBChapterButton*>(children.at(static_cast<std::size_t>(index)).get());
    }
    // The section popup opens beside this one on the scene, not inside it, so the scene's direct
    // children are searched. The first match is returned, which is why a test that opens several
    // has to remove each.
    CCBPopupChapterInfo* infoPopup() const {
        for (const auto& child : stage.scene->getChildren())
            if (auto* info = dynamic_cast<CCBPopupChapterInfo*>(child.get())) return info;
        return nullptr;
    }
    // The parent is an argument because the questions hang in different places: those before a
    // fight are children of the popup, the one before a sweep is a child of the scene.
    CCBPopupConfirmView* question(engine::Node* parent) const {
        for (const auto& child : parent->getChildren())
            if (auto* view = dynamic_cast<CCBPopupConfirmView*>(child.get())) return view;
        return nullptr;
    }
    static void press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    }
    // Sections 201 (plain), 202 (a boss and an instance chapter) and the first city's, as many as asked for.
    static std::vector<pb::SectionInfo> sections(int count, int grade, int status) {
        static constexpr int kIds[] = {101, 102, 103, 104, 105, 106, 201, 202};
        std::vector<pb::SectionInfo> all;
        // Beyond eight the ids repeat, so a list of ten holds 101 and 102 twice. That does for
        // counting pages, but a test that looks for one section has to give its own ids.
        for (int k = 0; k < count; ++k) all.push_back(section(kIds[k % 8], grade, status));
        return all;
    }

    Popup* popup = nullptr;
};

TEST_F(ChapterSelect, PagesHoldFiveSectionsEach) {
    struct Case {
        int sections, pages;
        bool nextShown;
    };
    // Pages are rounded up, with at least one: 0 and 5 sections give one page, 6 give two and 11
    // give three. The button for the next page shows from the second page on.
    for (const Case& c : {Case{0, 1, false}, Case{5, 1, false}, Case{6, 2, true}, Case{11, 3, true}}) {
        SCOPED_TRACE(c.sections);
        open(chapter(kCity, 1, sections(c.sections, 0, Popup::kLocked)));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPageCount(), c.pages);
        EXPECT_EQ(popup->getPageScrollView()->getMaxPage(), c.pages);
        EXPECT_EQ(popup->getPageContainer()->getChildren().size(), static_cast<std::size_t>(c.sections));
        EXPECT_EQ(popup->getButton("nextPageBtn")->isVisible(), c.nextShown);
        if (c.sections > 5) {
            // The sixth button opens the second page and stands at 885: five steps of 176 and 5
            // more for the page it has passed.
            EXPECT_FLOAT_EQ(button(5)->getPositionX(), 5 * 176 + 5);
        }
        popup->removeFromParent();
    }
}

TEST_F(ChapterSelect, TheSoughtSectionPicksPageAndBubbleSide) {
    // The leader looks for a section whatever his mission says (state 3); on a page the last two places get the
    // bubble on the left.
    struct Case {
        int index, page;
        bool left;
    };
    // The page is the index divided by five and the place is the remainder. Index 8 is page 1,
    // place 3, so its bubble is on the left; index 6 is page 1, place 1, so on the right. Places 2
    // and 3 are the two sides of the border.
    for (const Case& c : {Case{8, 1, true}, Case{6, 1, false}, Case{2, 0, false}, Case{3, 0, true}}) {
        SCOPED_TRACE(c.index);
        std::vector<pb::SectionInfo> list = sections(10, 1, Popup::kCompleted);
        // Unique ids from 100 to 109 make sure that the sought id matches one button.
        for (int k = 0; k < 10; ++k) list[static_cast<std::size_t>(k)].set_sectionid(100 + k);
        leader->setCurSectionID(100 + c.index);
        leader->setFindChapterState(3);
        open(chapter(kCity, 1, list));
        EXPECT_EQ(popup->getStartPage(), c.page);
        EXPECT_EQ(button(c.index)->getLeftBubble()->isVisible(), c.left);
        EXPECT_EQ(button(c.index)->getRightBubble()->isVisible(), !c.left);
        // A button that is not sought must show no bubble; the third button serves for this unless
        // it is the sought one.
        EXPECT_FALSE(button(c.index == 2 ? 1 : 2)->getRightBubble()->isVisible());
        popup->removeFromParent();
    }
    // Without the forcing state the leader's mission decides: none known, no section is sought.
    leader->setFindChapterState(1);
    open(chapter(kCity, 1, sections(10, 1, Popup::kCompleted)));
    EXPECT_EQ(popup->getStartPage(), 0);
}

TEST_F(ChapterSelect, RewardMarksFollowTheGrades) {
    struct Case {
        std::vector<int> grades;
        bool cleared, perfect;
    };
    // Cleared needs a grade above 0 in each section, perfect needs grade 4 in each. A single 0
    // beside a 4 spoils both marks, while a 1 spoils only the perfect one.
    for (const Case& c : {Case{{0, 0}, false, false}, Case{{4, 4}, true, true}, Case{{1, 4}, true, false},
                          Case{{4, 0}, false, false}}) {
        std::vector<pb::SectionInfo> list;
        for (int grade : c.grades) list.push_back(section(101, grade, Popup::kCompleted));
        open(chapter(kCity, 1, list));
        EXPECT_EQ(popup->isAllCleared(), c.cleared) << c.grades[0] << "," << c.grades[1];
        EXPECT_EQ(popup->isAllPerfect(), c.perfect) << c.grades[0] << "," << c.grades[1];
        popup->removeFromParent();
    }
}

constexpr int kNoSuchCity = 10099;

TEST_F(ChapterSelect, FirstClearRewardsCarryTheirTakenMarks) {
    // The first city's rewards: coins for every section cleared, gems for every section perfect.
    struct Case {
        std::vector<int> grades;
        bool cleared, perfect;
    };
    for (const Case& c : {Case{{0, 0}, false, false}, Case{{4, 4}, true, true}, Case{{1, 4}, true, false}}) {
        std::vector<pb::SectionInfo> list;
        for (int grade : c.grades) list.push_back(section(101, grade, Popup::kCompleted));
        open(chapter(10001, 1, list));
        for (int reward : {1, 2}) {
            const auto& shown = popup->getRewardHolder(reward)->getChildren();
            ASSERT_EQ(shown.size(), 1u) << reward;
            auto* item = dynamic_cast<CCBStatItem*>(shown[0].get());
            ASSERT_NE(item, nullptr);
            bool marked = false;
            // The taken mark is a child of the reward's item and is recognised by its name. The
            // loop goes over the children, so its position among them does not matter.
            for (const auto& child : item->getChildren()) marked = marked || child->getName() == Popup::kRewardMarkName;
            // Reward 1 belongs to clearing the sections and reward 2 to perfecting them, so grades
            // 1 and 4 mark the first and leave the second unmarked.
            EXPECT_EQ(marked, reward == 1 ? c.cleared : c.perfect) << reward << " " << c.grades[0] << c.grades[1];
        }
        popup->removeFromParent();
    }
    EXPECT_EQ(Popup::rewardIcon(2), "ccb/ccbResources/stat/t15.png");
    EXPECT_EQ(Popup::rewardIcon(5), "");
    // Every city of the chapters shows both, under its "All cleared" and "All perfect"; a city without first-clear
    // rows shows none.
    for (const int city : {10001, kCity, 10004}) {
        open(chapter(city, 1, {section(201, 4, Popup::kCompleted)}));
        EXPECT_EQ(popup->getRewardHolder(1)->getChildren().size(), 1u) << city;
        EXPECT_EQ(popup->getRewardHolder(2)->getChildren().size(), 1u) << city;
        popup->removeFromParent();
    }
    open(chapter(kNoSuchCity, 1, {section(201, 4, Popup::kCompleted)}));
    EXPECT_TRUE(popup->getRewardHolder(1)->getChildren().empty());
    EXPECT_TRUE(popup->getRewardHolder(2)->getChildren().empty());
}

TEST_F(ChapterSelect, CompletedSectionsSweepByTheirChapterKind) {
    // Grade 3 reaches the chapter's sweep grade; grade 2 does not.
    open(chapter(kCity, 1, {section(101, 3, Popup::kCompleted), section(102, 2, Popup::kCompleted)}));
    EXPECT_TRUE(button(0)->getCleanButton()->isVisible());
    // The sweep button carries the section id as its tag, which tells its handler what to sweep.
    EXPECT_EQ(button(0)->getCleanButton()->getTag(), 101);
    EXPECT_FALSE(button(1)->getCleanButton()->isVisible());
    EXPECT_TRUE(popup->getRaidsSections().empty());
    popup->removeFromParent();

    // In an instance chapter the same section joins the raids list, and the raids button shows.
    open(chapter(
        kCity, 2,
        {section(202, 3, Popup::kCompleted), section(102, 2, Popup::kCompleted), section(999, 4, Popup::kCompleted)}));
    EXPECT_FALSE(button(0)->getCleanButton()->isVisible());
    // Of the three completed sections 202 alone is listed. 102 falls short with grade 2, and 999
    // is left out although its grade 4 would do, so the grade by itself is not enough.
    EXPECT_EQ(popup->getRaidsSections(), std::vector<int>{202});
    EXPECT_TRUE(popup->getButton("raidsButton")->isVisible());
    EXPECT_TRUE(popup->getButton("refreshButton")->isVisible());
    // The instance chapter's own buttons stand clear of the section strip and the first-clear rewards.
    driver.step(30);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "chapter-instance.png")) << driver.error();
}

TEST_F(ChapterSelect, ButtonsShowTheirSectionsState) {
    // 106 has a boss; a locked section cannot be pressed, a current one uncleared glows.
    open(chapter(kCity, 1,
                 {section(101, 0, Popup::kLocked), section(106, 0, Popup::kCurrent), section(105, 4, Popup::kCompleted),
                  section(104, 2, Popup::kGrey)}));
    EXPECT_FALSE(button(0)->getChapterButton()->isEnabled());
    EXPECT_FALSE(button(0)->getRatingIcon()->isVisible());
    EXPECT_TRUE(button(1)->hasGlow());
    // The name comes from the sample's tables, not from the message, which calls it "section 106".
    EXPECT_EQ(button(1)->getNameLabel()->getString(), "Dragon Peak");
    EXPECT_FALSE(button(1)->getRatingIcon()->isVisible());
    EXPECT_FALSE(button(2)->hasGlow());
    EXPECT_TRUE(button(2)->getRatingIcon()->isVisible());
    // The rating follows the grade and not the state: this grey section cannot be pressed, yet
    // shows the rating for its grade 2, while the current section with grade 0 shows none.
    EXPECT_FALSE(button(3)->getChapterButton()->isEnabled());
    EXPECT_TRUE(button(3)->getRatingIcon()->isVisible());
    // The boss section shows its boss; a locked one hides the place, a plain one shows it blank.
    EXPECT_FALSE(button(0)->getBossSprite()->isVisible());
    EXPECT_TRUE(button(1)->getBossSprite()->isVisible());
    EXPECT_EQ(button(1)->getBossSprite()->getTexture(),
              engine::TextureCache::instance().addImage("ccb/ccbResources/subWorldMap/stagemap_n1012.png"));
    EXPECT_NE(button(2)->getBossSprite()->getTexture(), button(1)->getBossSprite()->getTexture());

    EXPECT_EQ(CCBChapterButton::buttonPicture(1, false, 1), "ccb/ccbResources/subWorldMap/stagemap_sicon1.png");
    EXPECT_EQ(CCBChapterButton::buttonPicture(1, true, 2), "ccb/ccbResources/subWorldMap/stagemap_sicon5.png");
    EXPECT_EQ(CCBChapterButton::buttonPicture(2, true, 1), "ccb/ccbResources/subWorldMap/stagemap_sicon7.png");
    EXPECT_EQ(CCBChapterButton::ratingPicture(4), "ccb/ccbResources/subWorldMap/stagemap_s_plus.png");
    EXPECT_EQ(CCBChapterButton::ratingPicture(0), "");
}

TEST_F(ChapterSelect, AFightCostsTheChaptersEnergyTwoWhenNotSaid) {
    struct Case {
        int useEnergy, energy;
        bool opens;
    };
    // A cost of -1 stands for a message without the field, where 2 applies. Each cost is tried
    // with one energy too few and with exactly enough, so having just the cost must open the
    // section.
    for (const Case& c : {Case{-1, 1, false}, Case{-1, 2, true}, Case{5, 4, false}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.energy);
        setEnergy(c.energy);
        pb::ChapterInfo info = chapter(kCity, 1, {section(201, 0, Popup::kCurrent)});
        if (c.useEnergy > 0) info.set_useenergy(c.useEnergy);
        open(info);
        popup->gotoChapter(info.section(0));
        CCBPopupChapterInfo* shown = infoPopup();
        // The remaining checks depend on which way the case went, so a wrong outcome ends the test
        // here.
        ASSERT_EQ(shown != nullptr, c.opens);
        if (shown) {
            EXPECT_EQ(shown->getEnergyLabel()->getString(), std::to_string(c.useEnergy > 0 ? c.useEnergy : 2));
            // Has to go before the next case: the search returns the first section popup on the
            // scene, and one left over would look like a fight opened without enough energy.
            shown->removeFromParent();
        } else {
            EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Not enough energy"));
        }
        popup->removeFromParent();
    }
}

TEST_F(ChapterSelect, ARunningSweepOrAFullBagAsksFirst) {
    pb::ChapterInfo info = chapter(kCity, 1, {section(201, 0, Popup::kCurrent)});
    UserData::instance()->mutableStatus().hasFastBattle = true;
    // Answering yes takes the popup off the scene. Without this reference the check of its parent
    // would read a destroyed object.
    engine::Ref<Popup> keep = open(info);
    popup->gotoChapter(info.section(0));
    CCBPopupConfirmView* ask = question(popup);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getTag(), Popup::kAskRunningSweep);
    // Yes asks for the running sweep and leaves.
    popup->confirmTouched(ConfirmViewDelegate::kConfirm, ask);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(ViewHelper::isLoading());
    // Ends the loading display started by the answer, so that it does not last into the rest of
    // the test.
    ViewHelper::stopLoading();

    // The two questions are told apart by changing one condition each: first a running sweep with
    // room in the bag, now no sweep and a full bag.
    UserData::instance()->mutableStatus().hasFastBattle = false;
    info.set_playerbaghasemtrybox(false);
    open(info);
    popup->gotoChapter(info.section(0));
    ask = question(popup);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getTag(), Popup::kAskFightBagFull);
    // The question holds the fight back: no section popup may exist until it is answered. After
    // the yes the popup still knows which section was asked for.
    EXPECT_EQ(infoPopup(), nullptr);
    popup->confirmTouched(ConfirmViewDelegate::kConfirm, ask);
    ASSERT_NE(infoPopup(), nullptr);
    EXPECT_EQ(infoPopup()->getSection().sectionid(), 201);

    // The third button goes to the bag.
    keep = open(info);
    popup->gotoChapter(info.section(0));
    takePosted();
    popup->confirmTouched(ConfirmViewDelegate::kOther, question(popup));
    const auto posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_BAG);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(ChapterSelect, ASweepPostsItsActionBeforeThePopupLeaves) {
    pb::ChapterInfo info = chapter(kCity, 2, {section(202, 3, Popup::kCompleted)});
    info.set_useenergy(4);
    engine::Ref<Popup> keep = open(info);
    takePosted();
    // The number given comes back as the action's first parameter, while the sections to sweep
    // come from the raids list. With 0 the action still carries 202 in its list, and the chapter's
    // energy cost of 4 travels as the second parameter.
    popup->cleanAllMonster(0);
    auto posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_FAST_BATTLE);
    EXPECT_EQ(posted[0]->iParam1, 0);
    EXPECT_EQ(posted[0]->iParam2, 4);
    EXPECT_EQ(posted[0]->idList, std::vector<int>{202});
    EXPECT_EQ(posted[0]->iParam7, -1);
    EXPECT_EQ(popup->getParent(), nullptr);

    // With a full bag the question comes first, over the town; yes sweeps the value kept for it.
    info.set_playerbaghasemtrybox(false);
    keep = open(info);
    popup->cleanAllMonster(202);
    // As long as the question is open nothing may be posted, or the sweep would start without an
    // answer.
    EXPECT_TRUE(takePosted().empty());
    CCBPopupConfirmView* ask = question(scene());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getTag(), Popup::kAskSweepBagFull);
    popup->confirmTouched(ConfirmViewDelegate::kConfirm, ask);
    posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    // The confirm call carries no section, so the 202 has to come from what the popup stored when
    // it asked.
    EXPECT_EQ(posted[0]->iParam1, 202);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(question(scene()), nullptr);
}

// A lesson that points at another section keeps its cover over the screen; a sweep opened under it could neither
// run nor close, so a cleared section's sweep waits until the lesson is over. The sweep lesson's own step sweeps.
TEST_F(ChapterSelect, ASweepWaitsWhileALessonPointsElsewhere) {
    pb::ChapterInfo info = chapter(kCity, 2, {section(202, 3, Popup::kCompleted)});
    engine::Ref<Popup> keep = open(info);
    takePosted();
    for (const int step : {GUIDE_STEP_CHAPTER_BUTTON, GUIDE_STEP_CHAPTER_BUTTON_AGAIN, GUIDE_STEP_CHAPTER_FIGHT}) {
        // The guide is shared, so each lesson starts from a reset state. The popup itself serves
        // the whole loop, which works because a refused sweep leaves it open.
        GuideMgr::instance().resetForTest();
        GuideMgr::instance().startGuide(step);
        popup->cleanAllMonster(0);
        EXPECT_TRUE(takePosted().empty()) << "step " << step;
        // A held-back sweep must do nothing at all: no action is posted and the popup stays on the
        // scene.
        EXPECT_EQ(popup->getParent(), scene()) << "step " << step;
    }
    GuideMgr::instance().resetForTest();
    GuideMgr::instance().startGuide(GUIDE_STEP_CHAPTER_SWEEP);
    popup->cleanAllMonster(0);
    const auto posted = takePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type, ACTION_OPEN_FAST_BATTLE);
    // During the lesson the action carries the step with which the guide goes on; in the sweep
    // test without a lesson the same parameter is -1.
    EXPECT_EQ(posted[0]->iParam7, GUIDE_STEP_FAST_BATTLE_START);
    // Ends the lesson, which would otherwise still be running for the tests after this one.
    GuideMgr::instance().resetForTest();
}

TEST_F(ChapterSelect, TheNeighbourCityIsAskedForWithoutLeavingThisOne) {
    open(chapter(kCity, 2, {section(202, 3, Popup::kCompleted)}));
    press(popup->getButton("beforBut"));
    // Pressing the arrow only starts the loading display. The popup keeps its city, so it still
    // shows valid content while the neighbour has not arrived.
    EXPECT_TRUE(ViewHelper::isLoading());
    EXPECT_EQ(popup->getCityId(), kCity);
    ViewHelper::stopLoading();
    press(popup->getButton("afterBut"));
    EXPECT_EQ(popup->getCityId(), kCity);
    // Cleared here so that the check for city 0 below sees a loading display only if that press
    // started one.
    ViewHelper::stopLoading();
    popup->removeFromParent();

    // No city lies before city 0.
    open(chapter(0, 2, {section(202, 3, Popup::kCompleted)}));
    press(popup->getButton("beforBut"));
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "There is no city before this one"));
}

TEST_F(ChapterSelect, TheHintPickerDrawsFromItsLists) {
    // Builds a chapter without sections that carries nothing but tips and the two levels. The
    // fixture's chapter helper is static, so the lambda can call it without capturing anything.
    auto tipsOf = [](std::vector<int> tips, int minLevel, int maxLevel) {
        pb::ChapterInfo info = chapter(kCity, 1, {});
        pb::PbPlayerTipsStatus* status = info.mutable_tipsstatus();
        for (int tip : tips) status->add_tips(tip);
        status->set_pcteamminlevel(minLevel);
        status->set_othermaxlevel(maxLevel);
        return info;
    };
    // Replaces the random draw with a fixed one, cut to the highest value allowed. With 99 the
    // draw of 100 gives 99, and a draw from a list of two gives 1, its last entry.
    auto always = [](int value) { return [value](int bound) { return std::min(value, bound - 1); }; };
    // No tips at all, and only 10 (dropped), give no hint.
    EXPECT_EQ(Popup::pickHint(chapter(kCity, 1, {}), 20, always(0)), -1);
    EXPECT_EQ(Popup::pickHint(tipsOf({10}, 30, 30), 20, always(0)), -1);
    // List A alone: its entries, whatever the first draw.
    EXPECT_EQ(Popup::pickHint(tipsOf({1, 2}, 30, 30), 20, always(0)), 1);
    EXPECT_EQ(Popup::pickHint(tipsOf({1, 2}, 30, 30), 20, always(99)), 2);
    // Both lists: a draw below 70 of 100 takes A, else B; then an entry of the list.
    EXPECT_EQ(Popup::pickHint(tipsOf({1, 12}, 30, 30), 20, always(69)), 1);
    EXPECT_EQ(Popup::pickHint(tipsOf({1, 12}, 30, 30), 20, always(70)), 12);
    // The level hint 3 joins B when the team's lowest level is below the difficulty less 5, within the others'.
    EXPECT_EQ(Popup::pickHint(tipsOf({}, 10, 20), 20, always(0)), 3);
    EXPECT_EQ(Popup::pickHint(tipsOf({}, 15, 20), 20, always(0)), -1);
    EXPECT_EQ(Popup::pickHint(tipsOf({}, 10, 14), 20, always(0)), -1);
    // Drawn for real, A = {1, 2} gives 1 or 2 and nothing else.
    for (int k = 0; k < 20; ++k) {
        // The remainder keeps the draw between 0 and bound - 1, the range a picker may use as an
        // index. Twenty draws check that the result stays in the list, not how often each entry
        // comes up.
        const int hint = Popup::pickHint(tipsOf({1, 2}, 30, 30), 20, [](int bound) { return std::rand() % bound; });
        EXPECT_TRUE(hint == 1 || hint == 2) << hint;
    }
}

}  // namespace
