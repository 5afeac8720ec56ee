#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBTableCompareBut.h"
#include "ccb/friend/CCBTableCompareIcon.h"

#include "ccb/bag/CCBBagHead.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/RoleProgress.h"

namespace {

// A node's box in screen points.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Point low = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Point high = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The box in screen points of a figure's present frame, whose boxes run downwards from the figure's foot.
engine::Rect figureBox(ModelSprite* figure) {
    const engine::Rect frame = figure->getBoundingBox();
    const engine::Point foot = figure->convertToWorldSpace({0, 0});
    return {foot.x + frame.minX(), foot.y - frame.maxY(), frame.size.width, frame.size.height};
}

std::string shownAt(const engine::Rect& box) {
    return std::to_string(static_cast<int>(box.minX())) + "," + std::to_string(static_cast<int>(box.minY())) + " " +
           std::to_string(static_cast<int>(box.size.width)) + "x" + std::to_string(static_cast<int>(box.size.height));
}

using entryscreens::awaitReply;

constexpr int kPubLevel = 3;
constexpr int kCerys = 2;  // the sample pub's hero whose fragments are complete
constexpr int kFps = 30;
constexpr engine::Point kPortrait{130, 276};  // the portrait's button on a card

CCBPopupPubView* pub(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPubView>(driver, CCBPopupPubView::kTownTag);
}

template <class Popup>
Popup* onScene(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child.get())) return found;
    return nullptr;
}

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// The picture the HUD's leader head shows.
const engine::Texture* headPicture(const journey::Driver& driver) {
    const engine::Texture* found = nullptr;
    std::function<void(const engine::Node*, bool)> walk = [&](const engine::Node* node, bool inIcon) {
        inIcon = inIcon || dynamic_cast<const CCBTeamIcon*>(node) != nullptr;
        if (inIcon && node->getTag() == CCBTeamIcon::kHeadTag)
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) found = sprite->getTexture();
        for (const auto& child : node->getChildren()) walk(child.get(), inIcon);
    };
    walk(picks::hud(driver), false);
    return found;
}

// The pub's level brings its button onto the bottom bar with a notice, which is let pass so that it stands over
// none of the pub's screens; the bars are slid out and the tutorial that the new buttons start is switched off.
engine::Button* pubButton(journey::Driver& driver) {
    UserData::instance()->mutableStatus().level = kPubLevel;
    Village::instance()->refreshPlayerStatus();
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    EXPECT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo() && entryscreens::toastTexts(driver).empty();
    }));
    GuideMgr::instance().closeGuide();
    engine::Button* button = bars->getBarButton(CCBVillageButtonView::SITE_PUB);
    if (!button) return nullptr;
    if (!bars->getIsShowingMenu()) driver.tap("menuBtn");
    EXPECT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    return button;
}

// The town's pub button opens the pub with the sample's seven heroes on three pages; Cerys, whose fragments are
// complete, is hired and celebrated, and her card stays hired; the pub's back button closes it and the HUD
// returns. Cerys then becomes the team leader: the town's figure and the HUD's head change with the reply.
TEST(ServicesPubJourney, TheTownsPubButtonHiresAHeroWhoThenLeadsTheTeam) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    engine::Button* button = pubButton(driver);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());

    picks::tapNode(driver, button);
    ASSERT_TRUE(awaitReply(driver, [&] { return pub(driver) && pub(driver)->getEntryCount() == 7; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    CCBPopupPubView* screen = pub(driver);
    EXPECT_TRUE(picks::hud(driver)->getIsHidingAll());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypePubViewShow}), (std::vector<int>{pb::CmdTypePubViewShow}));
    EXPECT_EQ(screen->getPageCount(), 3);
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "pub.png"));

    // The hero's portrait opens its preview over the pub.
    CCBPubSection* cerys = screen->getCard(1);
    ASSERT_NE(cerys, nullptr);
    ASSERT_EQ(cerys->getCharacterId(), kCerys);
    driver.tapAt(cerys->convertToWorldSpace(kPortrait));
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupEquipChangingShow>(driver) != nullptr; }, kFps));
    driver.step(10);
    // Each of the three stages names its set.
    for (const char* set : {"Road set", "Champion set", "Legend set"}) EXPECT_TRUE(driver.hasText(set)) << set;
    // Each stage's job picture stands with its stage: in the column of its set's name, no higher than the stage's
    // figure, and clear of the figure.
    CCBPopupEquipChangingShow* preview = onScene<CCBPopupEquipChangingShow>(driver);
    for (int stage = 0; stage < 3; ++stage) {
        const engine::Rect figure = figureBox(preview->getModel(stage));
        const engine::Rect name = worldBox(preview->getDesc(stage));
        const engine::Rect picture = worldBox(preview->getJobIcon(stage));
        const engine::Rect column{name.minX(), name.minY(), name.size.width, figure.maxY() - name.minY()};
        ASSERT_GT(figure.size.height, 0) << "stage " << stage;
        ASSERT_GT(picture.size.width, 0) << "stage " << stage;
        EXPECT_TRUE(column.contains(picture.origin) && column.contains({picture.maxX(), picture.maxY()}))
            << "stage " << stage << ": the job picture at " << shownAt(picture) << ", the stage at " << shownAt(column)
            << ", its figure at " << shownAt(figure);
        EXPECT_FALSE(picture.intersects(figure)) << "stage " << stage << ": the job picture at " << shownAt(picture)
                                                 << " over the figure at " << shownAt(figure);
    }
    ASSERT_TRUE(entryscreens::shoot(driver, "pub-preview.png"));
    ASSERT_TRUE(driver.tap("previewBackButton"));
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupEquipChangingShow>(driver) == nullptr; }, kFps));

    // A fragment card, which no control of the pub opens, locks the pub until its back button.
    pb::PbCharacterFragmentStatus fragments;
    fragments.set_characterid(3);
    fragments.set_nowgrade(0);
    fragments.set_reqnum(10);
    fragments.set_nownum(4);
    screen->addTatterView(fragments);
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "pub-fragments.png"));
    // The hero's portrait and its six pieces lie on the card.
    CCBPopupTatterView* card = screen->getTatterView();
    ASSERT_NE(card, nullptr);
    const engine::Rect frame = worldBox(card->getCardFrame());
    ASSERT_EQ(card->getPortrait()->getChildrenCount(), 1u);
    std::vector<const engine::Node*> drawn{card->getPortrait()->getChildren().front().get()};
    for (const engine::Ref<engine::Node>& piece : card->getPieces()->getChildren()) drawn.push_back(piece.get());
    EXPECT_EQ(drawn.size(), 7u);
    for (const engine::Node* picture : drawn) {
        const engine::Rect box = worldBox(picture);
        EXPECT_TRUE(frame.contains(box.origin) && frame.contains({box.maxX(), box.maxY()}))
            << "a picture at " << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height
            << " on the card at " << frame.minX() << "," << frame.minY();
    }
    ASSERT_TRUE(driver.tap("tatterBackButton"));
    driver.step(5);
    ASSERT_EQ(screen->getTatterView(), nullptr);

    picks::tapNode(driver, cerys->getHireButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return onScene<CCBPopupUnlockAnimation>(driver) != nullptr; }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeUnlockRes}), (std::vector<int>{pb::CmdTypeUnlockRes}));
    CCBPopupUnlockAnimation* party = onScene<CCBPopupUnlockAnimation>(driver);
    EXPECT_EQ(party->getCharacterId(), kCerys);
    ASSERT_TRUE(driver.await([&] { return party->isBackShown() && party->areStarsBlinking(); }, kFps * 20));
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "pub-unlock.png"));
    picks::tapNode(driver, party->getBackButton());
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupUnlockAnimation>(driver) == nullptr; }, kFps));
    EXPECT_TRUE(cerys->isHired());
    EXPECT_TRUE(PlayerInfoMgr::instance()->isJobUnlocked(kCerys)) << "the hero's record came with the hire";

    screen->getPagedView()->scrollToNextPage();
    driver.step(kFps);
    EXPECT_EQ(screen->getPagedView()->getCurPage(), 1);
    EXPECT_TRUE(screen->getPrePageButton()->isVisible());
    ASSERT_TRUE(entryscreens::shoot(driver, "pub-page2.png"));
    // The arrow brings the last page: its one hero and the closing card, and no arrow further on.
    picks::tapNode(driver, screen->getNextPageButton());
    driver.step(kFps);
    EXPECT_EQ(screen->getPagedView()->getCurPage(), 2);
    EXPECT_FALSE(screen->getNextPageButton()->isVisible());
    ASSERT_TRUE(entryscreens::shoot(driver, "pub-last.png"));
    // The closing card stands level with the hero beside it: their frames' tops are one line.
    const engine::Node* closing = nullptr;
    for (const auto& child : screen->getContainer()->getChildren()) {
        const auto* card = dynamic_cast<const CCBPubSection*>(child.get());
        const bool hero = std::any_of(screen->getCards().begin(), screen->getCards().end(),
                                      [&](const auto& each) { return each.get() == card; });
        if (card && !hero && !card->getChildren().empty()) closing = card->getChildren().front().get();
    }
    ASSERT_NE(closing, nullptr);
    ASSERT_FALSE(screen->getCards().empty());
    EXPECT_NEAR(worldBox(closing).maxY(), worldBox(screen->getCards().back()->getFrame()).maxY(), 1.0f);

    ASSERT_TRUE(driver.tap("pubBackButton"));
    ASSERT_TRUE(driver.await([&] { return pub(driver) == nullptr; }, kFps));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    EXPECT_FALSE(picks::hud(driver)->getIsHidingAll()) << "the HUD is back";

    // The leader's choice, which the player's information opens: the new hero's head, then OK.
    const engine::Texture* head = headPicture(driver);
    engine::Ref<CCBPopupChangeLeader> leaders = CCBPopupChangeLeader::createView();
    ASSERT_NE(leaders, nullptr);
    driver.runningScene()->addChild(leaders.get());
    driver.step(10);
    CCBBagHead* heroHead = nullptr;
    for (const auto& h : leaders->getHeads())
        if (h->getJob() == kCerys) heroHead = h.get();
    ASSERT_NE(heroHead, nullptr);
    picks::tapNode(driver, heroHead);
    driver.step(5);
    ASSERT_EQ(leaders->getSelectedJob(), kCerys);
    ASSERT_TRUE(entryscreens::shoot(driver, "change-leader.png"));
    ASSERT_TRUE(driver.tap("okBtn"));
    ASSERT_TRUE(awaitReply(driver, [] { return UserData::instance()->status().teamLeaderId == kCerys; }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeChangeTeamLeader}),
              (std::vector<int>{pb::CmdTypeChangeTeamLeader}));
    ASSERT_NE(Village::instance()->getTeamLeader(), nullptr);
    EXPECT_EQ(Village::instance()->getTeamLeader()->getJob(), kCerys);
    EXPECT_NE(headPicture(driver), head) << "the HUD's head shows the new leader";
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    townjourney::endSession();
}

// What the comparison shows for one hero: his level, power and hit points, as its first three rows read them.
struct Shown {
    int level, power;
    long long hp;
};

// Each hero of one column of the comparison, tapped in turn, by job.
std::map<int, Shown> shownIn(journey::Driver& driver, CCBPopupFriendCompare& compare, bool mine) {
    std::map<int, Shown> shown;
    CCBTableCompareIcon* column = mine ? compare.getLeftColumn() : compare.getRightColumn();
    for (int i = 0; i < column->getRowCount(); ++i) {
        CCBCellCompareIconData* icon = column->getRow(i);
        picks::tapNode(driver, icon->getCellNode());
        driver.step(5);
        const auto value = [&](int row) {
            const CompareData& data = compare.getTable()->getRow(row)->getRow();
            return std::stoll(mine ? data.left : data.right);
        };
        shown[icon->getEntry().job] = {static_cast<int>(value(0)), static_cast<int>(value(1)), value(2)};
    }
    return shown;
}

// Every hero grows by one rule, wherever he is shown. The role's own hero is raised to level 25 by the cheat panel's
// rule, and Cerys is hired at the pub; the comparison with Wren (level 6, her own hero, Cerys and the priest) shows,
// of each kind of hero on both sides, the one at the higher level stronger and hardier. The pub's preview named the
// power Cerys shows there, and the team's power is its one hero's.
TEST(ServicesPubJourney, AHeroReadsAlikeOnThePubTheTeamAndTheComparison) {
    constexpr int kOwnHero = 0;
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(
        stage, [](standin::world::Role& role) { standin::world::raiseLevels(role, role.characters.front(), 24); }));
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));

    engine::Button* button = pubButton(driver);
    ASSERT_NE(button, nullptr);
    picks::tapNode(driver, button);
    ASSERT_TRUE(awaitReply(driver, [&] { return pub(driver) && pub(driver)->getEntryCount() == 7; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(15);
    CCBPubSection* cerys = pub(driver)->getCard(1);
    ASSERT_NE(cerys, nullptr);
    ASSERT_EQ(cerys->getCharacterId(), kCerys);
    driver.tapAt(cerys->convertToWorldSpace(kPortrait));
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupEquipChangingShow>(driver) != nullptr; }, kFps));
    driver.step(10);
    const std::string previewed = onScene<CCBPopupEquipChangingShow>(driver)->getPowerValueLabel()->getString();
    ASSERT_TRUE(entryscreens::shoot(driver, "numbers-pub-preview.png"));
    ASSERT_TRUE(driver.tap("previewBackButton"));
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupEquipChangingShow>(driver) == nullptr; }, kFps));
    picks::tapNode(driver, cerys->getHireButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return onScene<CCBPopupUnlockAnimation>(driver) != nullptr; }));
    CCBPopupUnlockAnimation* party = onScene<CCBPopupUnlockAnimation>(driver);
    ASSERT_TRUE(driver.await([&] { return party->isBackShown(); }, kFps * 20));
    picks::tapNode(driver, party->getBackButton());
    ASSERT_TRUE(driver.await([&] { return onScene<CCBPopupUnlockAnimation>(driver) == nullptr; }, kFps));
    ASSERT_TRUE(driver.tap("pubBackButton"));
    ASSERT_TRUE(driver.await([&] { return pub(driver) == nullptr; }, kFps));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));

    ActionManager::instance()->addAction(ACTION_OPEN_FRIENDS);
    Network::instance()->loadSoceityList(2, 0, false);
    ViewHelper::startLoading();
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::popupOf<CCBPopupFriend>(driver, CCBPopupFriend::kTownTag) != nullptr && !ViewHelper::isLoading();
    }));
    driver.step(40);
    ASSERT_TRUE(driver.tap("actionBut3"));
    ASSERT_TRUE(awaitReply(driver, [&] { return onScene<CCBPopupFriendCompare>(driver) != nullptr; }));
    driver.step(10);
    CCBPopupFriendCompare* compare = onScene<CCBPopupFriendCompare>(driver);
    const std::map<int, Shown> mine = shownIn(driver, *compare, true);
    const std::map<int, Shown> his = shownIn(driver, *compare, false);
    ASSERT_TRUE(entryscreens::shoot(driver, "numbers-compare.png"));
    ASSERT_EQ(mine.count(kOwnHero) + mine.count(kCerys), 2u);
    EXPECT_EQ(mine.at(kOwnHero).level, 25);
    EXPECT_EQ(mine.at(kCerys).level, 1);
    int kinds = 0;
    for (const auto& [job, own] : mine) {
        const auto other = his.find(job);
        if (other == his.end() || other->second.level == own.level) continue;
        ++kinds;
        const Shown& higher = other->second.level > own.level ? other->second : own;
        const Shown& lower = other->second.level > own.level ? own : other->second;
        EXPECT_GT(higher.power, lower.power) << "job " << job;
        EXPECT_GT(higher.hp, lower.hp) << "job " << job;
    }
    EXPECT_EQ(kinds, 2) << "the own hero and Cerys stand on both sides";
    EXPECT_EQ(std::to_string(mine.at(kCerys).power), previewed) << "the pub named another power";
    ASSERT_TRUE(driver.tap("okButton"));
    driver.step(5);

    // Cerys waits outside the team: its power is its one hero's.
    const auto team = [&] { return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer); };
    ASSERT_NE(picks::town(driver), nullptr);
    picks::town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_TEAM);
    ASSERT_TRUE(driver.await([&] { return team() != nullptr; }, kFps * 2));
    driver.step(20);
    EXPECT_EQ(team()->getTeamPowerLabel()->getString(), "Power: " + std::to_string(mine.at(kOwnHero).power));
    ASSERT_TRUE(entryscreens::shoot(driver, "numbers-team.png"));
    townjourney::endSession();
}

}  // namespace
