#include <gtest/gtest.h>

#include <algorithm>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/profile/UserProfile.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// A node's box on the screen, in design points.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Point low = node.convertToWorldSpace({0, 0});
    const engine::Point high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    return {low, {high.x - low.x, high.y - low.y}};
}

constexpr int kSkillsLevel = 3;  // the skills and their team and support tabs open at team level 3
constexpr int kFps = 30;
constexpr int kToastFrames = 4 * kFps;  // a rising toast is gone by then
constexpr int kHero = 0;                // the sample role's leader, its own hero
constexpr int kLearnedTeamSkill = 3;    // learned, not equipped; skill 2 holds the first slot
constexpr int kSupportHero = 1;         // learned and unlocked, the one open slot empty

CCBPopupSkill* skills(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag);
}

CCBPopupHelper* help(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<CCBPopupHelper*>(child.get())) return found;
    return nullptr;
}

// No busy indicator, and no cover over the scene (the HUD's slides hold one for a moment).
bool quiet(const journey::Driver& driver) {
    return !ViewHelper::isLoading() && driver.runningScene() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

void tapIcon(journey::Driver& driver, const CCBDragSkill* icon) {
    ASSERT_NE(icon, nullptr);
    picks::tapNode(driver, icon->getParent());
}

// Opens a tab that shows its help page the first time: the page's reply, the help picture, and back.
void openFirstTime(journey::Driver& driver, CCBPopupSkill* window, int tab, int page, const char* shot) {
    picks::tapNode(driver, window->getTabButton(tab));
    ASSERT_TRUE(awaitReply(driver, [&] { return help(driver) != nullptr && quiet(driver); }))
        << townjourney::describeScreen(driver);
    EXPECT_EQ(help(driver)->getPage(), page);
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    ASSERT_TRUE(driver.tap("helperBackButton"));
    ASSERT_TRUE(driver.await([&] { return help(driver) == nullptr; }, kFps));
}

// From action 42 the leader's tree comes (1129) and a node's skill is learned (1128, with its effect); the team tab
// asks for the team skills (1556), shows its help once and a learned skill is put into the free slot; the support
// tab asks for the support skills (1561) and the chosen one's state (1553) and equips it, its upgrade popup raises
// it (1562) and asks for the page again (1561); back saves both sets (1564, 1563) and closes after both replies. The
// next fight's HUD offers what was equipped.
TEST(CharacterSkillsJourney, SkillsAreLearnedAndEquippedForTheNextFight) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The level brings the new buttons onto the bars first; the tutorial steps they start are not this journey's.
    // The server's role has it too, so that the status a paid raise pushes keeps it.
    ASSERT_TRUE(
        townjourney::changeRole(stage, [](standin::world::Role& role) { role.status.set_level(kSkillsLevel); }));
    UserData::instance()->mutableStatus().level = kSkillsLevel;
    Village::instance()->refreshPlayerStatus();
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    ASSERT_TRUE(awaitReply(driver, [&] {
        return quiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() && !bars->getEffIsPlaying() &&
               bars->addNewIconAniCanDo();
    }));
    GuideMgr::instance().closeGuide();

    ActionManager::instance()->addAction(ACTION_OPEN_SKILLS);
    ASSERT_TRUE(awaitReply(driver, [&] { return skills(driver) && skills(driver)->getPoint(1) && quiet(driver); }));
    CCBPopupSkill* window = skills(driver);
    EXPECT_EQ(window->getCurJob(), kHero);
    EXPECT_EQ(window->getCurIndex(), 0) << "the active skill is selected when the tree comes";
    EXPECT_FALSE(window->getUpgradeButton()->isVisible()) << "its raise waits for a hero of level 10";
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeSkillShow}), (std::vector<int>{pb::CmdTypeSkillShow}));

    // The tree's first node holds the hero's first skill, not learned yet: learning it plays the learn effect and
    // takes the price that the screen shows.
    const int coins = UserData::instance()->status().coin;
    CCBSkillPoint* node = window->getPoint(1);
    ASSERT_EQ(node->getStatus()->level, 0);
    picks::tapNode(driver, node->getButton());
    driver.step(3);
    ASSERT_EQ(window->getCurIndex(), 1) << townjourney::describeScreen(driver);
    ASSERT_TRUE(window->getUpgradeButton()->isVisible());
    picks::tapNode(driver, window->getUpgradeButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return window->getLearnAni()->isVisible() && quiet(driver); }));
    EXPECT_EQ(window->getSkillStatus(kHero)->at(1)->level, 1);
    EXPECT_EQ(UserData::instance()->status().coin, coins - 100);
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeSkillUpgrade}),
              (std::vector<int>{pb::CmdTypeSkillUpgrade}));
    driver.step(kToastFrames);
    ASSERT_TRUE(entryscreens::shoot(driver, "skills-tree.png"));
    // A node's level, where it shows, stands beside its icon, not across it.
    int levels = 0;
    for (int index = 1; index <= 6; ++index) {
        const CCBSkillPoint* point = window->getPoint(index);
        if (!point->getLevelLabel()->isVisible()) continue;
        ++levels;
        EXPECT_FALSE(worldBox(*point->getLevelLabel()).intersects(worldBox(*point->getButton()))) << "node " << index;
    }
    EXPECT_GT(levels, 0);
    // The window's back button, where the tutorial points at it, keeps clear of every node of the tree: neither the
    // node's frame nor its button touches it.
    engine::Node* back = driver.find("skillBackButton");
    ASSERT_NE(back, nullptr);
    for (int index = 1; index <= 6; ++index) {
        const CCBSkillPoint* point = window->getPoint(index);
        ASSERT_NE(point, nullptr) << "node " << index;
        EXPECT_FALSE(worldBox(*back).intersects(worldBox(*point->getFrame()))) << "node " << index << "'s frame";
        EXPECT_FALSE(worldBox(*back).intersects(worldBox(*point->getButton()))) << "node " << index << "'s button";
    }

    openFirstTime(driver, window, CCBPopupSkill::kTabTeam, CCBPopupSkill::kTeamHelpPage, "skills-help.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserProfile::instance()->valueForKey("firstOpenTeamSkill"), "false");
    CCBTeamSkill* team = window->getTeamPage();
    ASSERT_TRUE(team->hasData());
    tapIcon(driver, team->findListIcon(kLearnedTeamSkill));
    ASSERT_TRUE(driver.await([&] { return team->getFlightsUnderway() == 0; }, kFps));
    ASSERT_NE(team->findSlotIcon(CCBDragSkill::kFirstSlot + 1), nullptr);
    EXPECT_EQ(team->findSlotIcon(CCBDragSkill::kFirstSlot + 1)->skillId, kLearnedTeamSkill);
    EXPECT_TRUE(team->findListIcon(kLearnedTeamSkill)->equipped);
    EXPECT_TRUE(team->isChanged());
    driver.step(kToastFrames);
    // The help button, shown on the team page, keeps its title clear of its rim.
    const auto* helpButton = dynamic_cast<const engine::Button*>(driver.find("helperBut"));
    ASSERT_TRUE(helpButton && helpButton->isVisible());
    EXPECT_LE(helpButton->getTitleLabel()->getContentSize().width + 2 * engine::Button::kTitleMarginX,
              helpButton->getContentSize().width);
    // The tapped skill tells what it does.
    EXPECT_TRUE(driver.hasText("Rocks crash down on the foes ahead."));
    ASSERT_TRUE(entryscreens::shoot(driver, "skills-team.png"));

    openFirstTime(driver, window, CCBPopupSkill::kTabSupport, CCBPopupSkill::kSupportHelpPage,
                  "skills-support-help.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBSupportSkill* support = window->getSupportPage();
    ASSERT_TRUE(support->hasData());
    const std::size_t asked = townjourney::receivedAmong(stage, {pb::CmdTypeSupportSkillGetUpgrade}).size();
    tapIcon(driver, support->findListIcon(kSupportHero));
    ASSERT_TRUE(awaitReply(driver, [&] { return support->getSkillUpgrdae(kSupportHero) && quiet(driver); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeSupportSkillGetUpgrade}).size(), asked + 1);
    ASSERT_TRUE(driver.await([&] { return support->getFlightsUnderway() == 0; }, kFps));
    ASSERT_NE(support->findSlotIcon(CCBDragSkill::kFirstSlot), nullptr);
    EXPECT_EQ(support->getData()->supportskilllist(0), kSupportHero) << "the slots' list follows the player";
    EXPECT_NE(support->findSlotIcon(CCBDragSkill::kFirstSlot + 1), nullptr) << "the locked slots hold lock icons";
    EXPECT_TRUE(support->findSlotIcon(CCBDragSkill::kFirstSlot + 1)->locked);
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "skills-support.png"));

    // The upgrade popup raises the support skill with the hero's fragments; its back asks for the skills again.
    picks::tapNode(driver, support->getUpgradeButton());
    ASSERT_TRUE(driver.await([&] { return window->getSupportUpdateView() != nullptr; }, kFps));
    CCBPopupSupportSkillUpdate* upgrade = window->getSupportUpdateView();
    picks::tapNode(driver, upgrade->getUpdateButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return upgrade->isUpgraded() && quiet(driver); }));
    EXPECT_EQ(upgrade->getState().nowlevel(), 2);
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, "skills-support-upgrade.png"));
    ASSERT_TRUE(driver.tap("supportUpdateBackButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return window->getSupportUpdateView() == nullptr && quiet(driver); }));
    ASSERT_TRUE(driver.await([&] { return support->findSlotIcon(CCBDragSkill::kFirstSlot) != nullptr; }, kFps));
    EXPECT_EQ(support->findListIcon(kSupportHero)->level, 2) << "the page was rebuilt with the new level";
    EXPECT_FALSE(support->isChanged()) << "the upgrade button saved the slot first";

    // Off the slot and on again: a change that back saves.
    tapIcon(driver, support->findSlotIcon(CCBDragSkill::kFirstSlot));
    ASSERT_TRUE(driver.await([&] { return support->getFlightsUnderway() == 0; }, kFps));
    EXPECT_EQ(support->findSlotIcon(CCBDragSkill::kFirstSlot), nullptr);
    EXPECT_EQ(support->getData()->supportskilllist(0), -1);
    tapIcon(driver, support->findListIcon(kSupportHero));
    ASSERT_TRUE(driver.await([&] { return support->getFlightsUnderway() == 0 && quiet(driver); }, kFps));
    ASSERT_NE(support->findSlotIcon(CCBDragSkill::kFirstSlot), nullptr);
    EXPECT_TRUE(support->isChanged());

    // The second slot opens at team level 3 for 2000 coins, as its unlock question says: with fewer coins the
    // server refuses and the slot stays locked.
    ASSERT_LT(UserData::instance()->status().coin, 2000);
    tapIcon(driver, support->findSlotIcon(CCBDragSkill::kFirstSlot + 1));
    ASSERT_TRUE(driver.await([&] { return driver.find(CCBPopupConfirmView::kYesName) != nullptr; }, kFps));
    driver.step(5);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeUnlockRes) == 1 && quiet(driver); }));
    driver.step(3);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Not enough coins")) << townjourney::describeScreen(driver);
    EXPECT_EQ(driver.find(CCBPopupConfirmView::kYesName), nullptr) << "the answer went to the question alone";
    EXPECT_EQ(support->getData()->supportskilllist_size(), 1);
    EXPECT_TRUE(support->findSlotIcon(CCBDragSkill::kFirstSlot + 1)->locked);

    const std::size_t before = townjourney::receivedCommands(stage).size();
    ASSERT_TRUE(driver.tap("skillBackButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return skills(driver) == nullptr && quiet(driver); }))
        << townjourney::describeScreen(driver);
    const std::vector<int> all = townjourney::receivedCommands(stage);
    std::vector<int> saves(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    std::erase_if(saves, [](int c) { return c != pb::CmdTypeTeamSkillSave && c != pb::CmdTypeSupportSkillSave; });
    EXPECT_EQ(saves, (std::vector<int>{pb::CmdTypeTeamSkillSave, pb::CmdTypeSupportSkillSave}));

    townjourney::enterChapterFight(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBGameView* hud = picks::battle(driver)->getGameView();
    ASSERT_NE(hud->getTeamSkillView(), nullptr);
    std::vector<int> offered;
    for (const auto& icon : hud->getTeamSkillView()->getIcons()) offered.push_back(icon->getSkillID());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<int>{2, kLearnedTeamSkill}));
    EXPECT_EQ(SupportSkillMgr::instance()->getJobList(), (std::vector<int>{kSupportHero}));
    driver.step(kFps);
    townjourney::endSession();
}

}  // namespace
