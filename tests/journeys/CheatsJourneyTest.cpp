#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/SceneMgr.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/battle/BattleMapScene.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "ccb/village/VillageScene.h"
#include "devtools/DebugScene.h"
#include "devtools/DevSettings.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "handlers/BagHandlers.h"
#include "journeys/ScenePicks.h"
#include "journeys/TipsBoardSteps.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "modes/classic/BattleMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "player/mission/MissionStatus.h"
#include "player/pet/PetCard.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"
#include "world/GameState.h"

namespace {

using entryscreens::awaitReply;
using standin::world::Role;

constexpr int kFrames = 600;
constexpr int kNewHero = 8;        // a hero neither the sample role nor the pub has
constexpr int kOwnHero = 0;        // the role's own hero
constexpr int kPetMonster = 1003;  // one of the sample's pets
constexpr int kRedPotion = 7001, kRuby = 7101;
constexpr int kFirstMission = 1, kSecondMission = 2;

const UserData::Status& status() { return UserData::instance()->status(); }

const PlayerInfo* hero(int job) { return PlayerInfoMgr::instance()->getPlayerInfo(job); }

int heroLevel(int job) { return hero(job) ? hero(job)->level : -1; }

// The stand-in's role of the player, as it stands now.
Role serverRole(entrytest::EntryStage& stage) {
    Role copy;
    townjourney::changeRole(stage, [&](Role& role) { copy = role; });
    return copy;
}

// A mission's state on the stand-in: offered, taken or ready to hand in; -1 when the role does not know it.
enum : int { kUnknown = -1, kOffered = 0, kTaken = 1, kReady = 2 };

int missionState(entrytest::EntryStage& stage, int id) {
    const Role role = serverRole(stage);
    const auto it = role.missionStates.find(id);
    return it == role.missionStates.end() ? kUnknown : it->second;
}

int bagCount(const Role& role, int item) {
    int count = 0;
    for (const auto& slot : role.bag.items)
        if (slot.id() == item) count += slot.num();
    return count;
}

std::vector<std::string> debugCodes(entrytest::EntryStage& stage) {
    std::vector<std::string> codes;
    for (const auto& command : stage.server.control().received()) {
        pb::DebugOp op;
        if (command.cmd == pb::CmdTypeDebug && command.obj && protocol::parsePartial(op, *command.obj))
            codes.push_back(op.debugcode() + " " + std::to_string(op.debugnum()) + " " +
                            std::to_string(op.debugnum2()));
    }
    return codes;
}

// The town's cheat panel, opened as the town's cell opens it.
void openPanel(journey::Driver& driver) {
    auto* town = dynamic_cast<VillageScene*>(driver.runningScene());
    ASSERT_NE(town, nullptr);
    town->getVillageView()->gotoDebug();
    ASSERT_TRUE(driver.awaitScene<DebugScene>(kFrames));
    ASSERT_TRUE(driver.awaitNode("cheat0", kFrames));
}

// One press of a panel button with the boxes filled so: the answer toasted, which begins with the text given, and
// what the game (or, for what no screen has shown yet, the stand-in) then holds.
struct Press {
    const char* button;
    std::string first;
    std::string second;
    std::string answer;
    std::function<bool()> effect;
    const char* shot = nullptr;  // a screenshot of the answer as it shows
};

// A refusal, which changes nothing: its answer is all there is to see.
bool answerOnly() { return true; }

void press(journey::Driver& driver, const Press& p) {
    SCOPED_TRACE(p.button + (" " + p.first) + " " + p.second);
    entryscreens::fill(driver, CCBDebug::kFirstBoxName, p.first);
    entryscreens::fill(driver, CCBDebug::kSecondBoxName, p.second);
    ASSERT_TRUE(driver.tap(p.button));
    if (!p.answer.empty()) {
        EXPECT_TRUE(awaitReply(driver, [&] { return entryscreens::hasToastStartingWith(driver, p.answer); }))
            << townjourney::describeScreen(driver);
    }
    if (p.shot) {
        driver.step(20);
        EXPECT_TRUE(entryscreens::shoot(driver, p.shot));
    }
    EXPECT_TRUE(awaitReply(driver, p.effect)) << p.answer;
    // The next answer is not to be taken for this one.
    driver.step(240);
}

// Every button of the panel against the stand-in, on the sample role: each answers in English with what it did,
// and the game shows the change where the real server's pushes tell it (status and heroes), or finds it where it
// asks next (missions after the town's loading); what only a screen not yet opened asks for is looked up on the
// stand-in here, and in the game's screens by the next journey (the undead tower's numbers no screen shows). "Reset
// data" comes last: back then leads to the title, and the role is a new one.
TEST(CheatsJourney, EveryButtonOfThePanelDoesWhatItsNameSays) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    townjourney::enterTown(driver);
    if (HasFatalFailure()) return;
    // The board game waits on a mission and the classic battle's plays are spent, for the buttons that renew them;
    // a hero carries undead points to clear; the bag holds the sample's goods, as at its first look.
    ASSERT_TRUE(townjourney::changeRole(stage, [](Role& role) {
        standin::bag::open(role);
        role.board.missionType = 2;
        role.board.missionValue = 1;
        role.classicSinglePlays = 0;
        role.undeadPoints[kOwnHero] = 30;
    }));
    const UserData::Status before = status();
    const Role start = serverRole(stage);
    const std::int64_t need = before.nextLevelReqExp - before.teamExp;
    openPanel(driver);
    if (HasFatalFailure()) return;

    const std::vector<Press> presses{
        {"cheat0", "500", "", "addMoney 500: now ", [&] { return status().coin == before.coin + 500; }},
        {"cheat11", "30", "", "addGemNum 30: now ", [&] { return status().chargeGem == before.chargeGem + 30; }},
        {"cheat4", "7", "", "addBasicEnergy 7: now ", [&] { return status().basicEnergy == before.basicEnergy + 7; }},
        {"cheat5", "8", "", "addSysEnergy 8: now ", [&] { return status().extraEnergy == before.extraEnergy + 8; }},
        {"cheat7", "2", "", "addRevivalNum 2: now ", [&] { return status().revivalNum == before.revivalNum + 2; }},
        {"cheat32", "0", "", "addTeamExp 0: refused", [&] { return status().level == before.level; }},
        // Exactly what the next level needs: one level up, nothing towards the one after.
        {"cheat32", std::to_string(need), "",
         "addTeamExp " + std::to_string(need) + ": team level " + std::to_string(before.level + 1) + ", 0/",
         [&] { return status().level == before.level + 1 && status().teamExp == 0; }, "cheats-answer.png"},
        {"cheat2", "8", "", "addCharacter 8: hero 8 joins the band", [] { return hero(kNewHero) != nullptr; }},
        {"cheat2", "8", "", "addCharacter 8: refused: hero 8 is already in the band", answerOnly},
        {"cheat3", "", "",
         "addallCharacter: ", [] { return PlayerInfoMgr::instance()->getUnlockedJobs().size() == 12; }},
        {"cheat8", "3", "8", "addCharacterLevel 3 8: hero 8 level 4", [] { return heroLevel(kNewHero) == 4; }},
        // Every hero: hero 8 from level 4, hero 3 (joined with all the others) from level 1.
        {"cheat8", "2", "", "addAllCharacterLevel 2: ", [] { return heroLevel(kNewHero) == 6 && heroLevel(3) == 3; }},
        {"cheat9", "0", "3", "unlockEqu 0 3: hero 0 wears item 3001",
         [] { return hero(kOwnHero) && hero(kOwnHero)->weapon.id == 3001; }},
        {"cheat9", "0", "1", "unlockEqu 0 1: hero 0 wears item 1001",
         [] { return hero(kOwnHero) && hero(kOwnHero)->helmet.id == 1001; }},
        // A hero who joins wears the plain pieces already.
        {"cheat9", "8", "1", "unlockEqu 8 1: refused: that slot already holds a piece", answerOnly},
        {"cheat25", "8", "", "changeLeader 8: hero 8 leads the team", [] { return status().teamLeaderId == kNewHero; }},
        {"cheat1", "7001", "", "addItem 7001 1: item 7001 is in the bag",
         [&] { return bagCount(serverRole(stage), kRedPotion) == bagCount(start, kRedPotion) + 1; }},
        // An id the item table lacks, which the game could not load.
        {"cheat1", "999999", "", "addItem 999999 1: refused: the item table has no item 999999",
         [&] { return bagCount(serverRole(stage), 999999) == 0; }},
        // Empty boxes name no hero. The upgrade materials of a joining hero's plain ring (the panel's slot 2): a ruby
        // and three red potions, each sent as an item.
        {"cheat15", "", "", "Upgrade materials: no hero of job -1 in the band", answerOnly},
        {"cheat15", "8", "2", "addItem 7001 3: ",
         [&] {
             const Role role = serverRole(stage);
             return bagCount(role, kRuby) == bagCount(start, kRuby) + 1 &&
                    bagCount(role, kRedPotion) == bagCount(start, kRedPotion) + 4;
         }},
        // And those of the blade just worn (the panel's slot 4 is the weapon): two rubies and five red potions more.
        {"cheat15", "0", "4", "addItem 7001 5: ",
         [&] {
             const Role role = serverRole(stage);
             return bagCount(role, kRuby) == bagCount(start, kRuby) + 3 &&
                    bagCount(role, kRedPotion) == bagCount(start, kRedPotion) + 9;
         },
         "cheats-materials.png"},
        {"cheat24", "7101", "2", "addSystemBox 7101 2: a mail with the item waits",
         [&] {
             const Role role = serverRole(stage);
             return role.mails.size() == start.mails.size() + 1 && role.mails.back().itemid() == kRuby &&
                    role.mails.back().itemnum() == 2;
         }},
        {"cheat16", "7001", "3", "putItemToUnionBag 7001 3: refused: You are in no union", answerOnly},
        {"cheat21", "1003", "", "getMonsterCard 1003: a card of monster 1003 is in the pet bag",
         [&] {
             const Role role = serverRole(stage);
             return !role.pets.bag.empty() && role.pets.bag.back().monsterid() == kPetMonster;
         }},
        {"cheat21", "7", "", "getMonsterCard 7: refused: no pet of that monster id; the pets are 1001, ", answerOnly},
        {"cheat13", "5", "", "fragmentAdd 5: each hero of the pub has 5 fragments more",
         [&] { return serverRole(stage).pubFragments.at(11) == start.pubFragments.at(11) + 5; }},
        {"cheat30", "3", "1", "addCharacterFram 3 1: hero 3 has ",
         [&] { return serverRole(stage).pubFragments.at(3) == start.pubFragments.at(3) + 5 + 10; }},
        {"cheat29", "15", "", "addSkillBook 15: now ",
         [&] { return serverRole(stage).skills.skillBooks == start.skills.skillBooks + 15; }},
        {"cheat27", "1", "2", "settingTeamSkill 1 2: team skill 1 is at level 2",
         [&] { return serverRole(stage).skills.teamLevels.at(1) == 2; }},
        {"cheat28", "3", "1", "settingSupportSkill 3 1: the support skill of hero 3 is at level 1",
         [&] { return serverRole(stage).skills.supportLevels.at(3) == 1; }},
        {"cheat22", "", "", "runningMissionClear: the board game's mission is done",
         [] { return status().runningsMissionFinish == 1; }},
        {"cheat23", "4", "", "addRunningsTime 4: now ",
         [&] { return status().runingsMissionTimes == start.board.times + 4; }},
        {"cheat17", "4", "2", "addUndeadStar 4 2: now 4 undead stars of kind 2",
         [&] { return serverRole(stage).undeadStars.at(2) == 4; }},
        {"cheat18", "", "", "addPlayerUndeadFloor: the undead tower is open to floor 2",
         [&] { return serverRole(stage).undeadFloor == 2; }},
        {"cheat20", "0", "", "cleanUndeadPoints 0: the hero's undead points are cleared",
         [&] { return serverRole(stage).undeadPoints.count(kOwnHero) == 0; }},
        {"cheat19", "", "", "restBattleClassicTimes: 5 classic battle plays left today",
         [&] { return serverRole(stage).classicSinglePlays == 5; }},
        // The first mission (a talk, 200 coins and 50 team experience) handed in with its pay straight from the
        // offer; the second (a fight) then taken by a mission request, not a debug command, and readied; the first
        // offered again.
        {"cheat31", "1", "", "finishMission 1: mission 1 is handed in and paid",
         [&] { return status().coin == before.coin + 500 + 200 && status().teamExp == 50; }},
        {"cheat10", "", "", "Enter the id of the mission to take", answerOnly},
        {"cheat10", "2", "", "receiveMission 2: the mission is taken",
         [&] { return missionState(stage, kSecondMission) == kTaken; }},
        {"cheat12", "2", "", "missionDebug 2: mission 2 is ready to hand in",
         [&] { return missionState(stage, kSecondMission) == kReady; }},
        {"cheat14", "1", "", "removeMission 1: mission 1 is offered again",
         [&] { return missionState(stage, kFirstMission) == kOffered; }},
    };
    for (const Press& p : presses) {
        press(driver, p);
        if (HasFatalFailure()) return;
    }

    const std::vector<std::string> codes = debugCodes(stage);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "addItem 7101 2"), 1) << "the blade's rubies";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "addItem 7001 5"), 1) << "the blade's red potions";

    // Back in the town, whose loading asks for the missions again: the first is offered anew, the second is ready.
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        const VillagePlayer* leader = Village::instance()->getTeamLeader();
        const MissionStatus* first = leader ? leader->getMissionStatus(kFirstMission) : nullptr;
        const MissionStatus* second = leader ? leader->getMissionStatus(kSecondMission) : nullptr;
        return dynamic_cast<VillageScene*>(driver.runningScene()) && first && first->status == kOffered && second &&
               second->status == kReady;
    }));
    EXPECT_EQ(status().teamLeaderId, kNewHero);
    // The extra energy the panel gave shows in the HUD's energy, with the basic.
    const auto* energy = dynamic_cast<const engine::Label*>(driver.find("physicalPowerLabel"));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getString(),
              std::to_string(status().basicEnergy + status().extraEnergy) + "/" + std::to_string(status().maxEnergy));
    EXPECT_EQ(status().extraEnergy, before.extraEnergy + 8);

    // "Reset data": the role starts over as the sample's, and back leads to the title.
    openPanel(driver);
    if (HasFatalFailure()) return;
    press(driver, {"cheat6", "", "", "resetData: the role starts over as a new one", [&] {
                       const Role role = serverRole(stage);
                       return role.status.coin() == start.status.coin() &&
                              role.characters.size() == start.characters.size() &&
                              role.missionStates == start.missionStates;
                   }});
    ASSERT_TRUE(driver.tap("backBtn"));
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    townjourney::endSession();
}

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// How many of the item the game's bag holds, over all its slots.
int heldInBag(const Bag& bag, int item) {
    int count = 0;
    for (int slot : bag.getAllKeys())
        if (const Item* held = bag.getItemBySlot(slot); held && held->itemId == item) count += held->count;
    return count;
}

// The bar's button of a site, with the bars slid out and settled after the new buttons of a level have come.
engine::Button* barButton(journey::Driver& driver, int site) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    EXPECT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
    }));
    GuideMgr::instance().closeGuide();
    engine::Button* button = bars->getBarButton(site);
    if (!button) return nullptr;
    if (!bars->getIsShowingMenu()) driver.tap("menuBtn");
    EXPECT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    return button;
}

// A town popup opened by the bar's button of its site, once it shows what it is asked for.
void openFromTheBar(journey::Driver& driver, int site, const std::function<bool()>& ready) {
    engine::Button* button = barButton(driver, site);
    ASSERT_TRUE(button && button->isVisible()) << "site " << site;
    picks::tapNode(driver, button);
    ASSERT_TRUE(awaitReply(driver, [&] { return ready() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
}

// A popup closed by its back button, and the town quiet again.
void closeBy(journey::Driver& driver, const char* back, const std::function<bool()>& gone) {
    driver.step(10);
    ASSERT_TRUE(driver.tap(back));
    ASSERT_TRUE(awaitReply(driver, [&] { return gone() && townIsQuiet(driver); }))
        << townjourney::describeScreen(driver);
}

// A tab of the town's skill window, past the help page it shows the first time.
void openSkillTab(journey::Driver& driver, CCBPopupSkill* window, int tab) {
    const auto help = [&]() -> CCBPopupHelper* {
        for (const auto& child : driver.runningScene()->getChildren())
            if (auto* found = dynamic_cast<CCBPopupHelper*>(child.get())) return found;
        return nullptr;
    };
    ASSERT_TRUE(awaitReply(driver, [&] {
        return !ViewHelper::isLoading() && driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
    }));
    driver.step(15);
    picks::tapNode(driver, window->getTabButton(tab));
    ASSERT_TRUE(awaitReply(driver, [&] { return help() != nullptr && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver) << " tab " << window->getCurTab() << " guide "
        << GuideMgr::instance().isRunning();
    driver.step(10);
    ASSERT_TRUE(driver.tap("helperBackButton"));
    ASSERT_TRUE(driver.await([&] { return help() == nullptr; }, kFrames));
}

// What the panel gives to the bag, the pub, the skills and the pet bag is in them when the town opens them next, and
// the classic battles' map has the day's plays again: the game shows it where a player looks, not only the
// stand-in's record. The blade worn for the upgrade materials, and the team level that opens the pub and the skills,
// are the panel's too.
TEST(CheatsJourney, WhatThePanelGivesIsOnTheTownsScreensWhenTheyOpen) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    townjourney::enterTown(driver);
    if (HasFatalFailure()) return;
    // The bag holds the sample's goods, and the day's classic plays are spent.
    ASSERT_TRUE(townjourney::changeRole(stage, [](Role& role) {
        standin::bag::open(role);
        role.classicSinglePlays = 0;
    }));
    const Role start = serverRole(stage);
    openPanel(driver);
    if (HasFatalFailure()) return;
    int newCard = -1;  // the seq id of the card the panel gives
    constexpr int kTeamSkill = 1;
    // A hero of the pub and of a support skill, with the five fragments each hero gets and the ten of his shard.
    constexpr int kShardHero = 3;
    const int shardHeroFragments = start.pubFragments.at(kShardHero) + 5 + 10;
    const std::vector<Press> presses{
        {"cheat1", "7001", "3", "addItem 7001 3: item 7001 is in the bag",
         [&] { return bagCount(serverRole(stage), kRedPotion) == bagCount(start, kRedPotion) + 3; }},
        {"cheat9", "0", "3", "unlockEqu 0 3: hero 0 wears item 3001",
         [] { return hero(kOwnHero) && hero(kOwnHero)->weapon.id == 3001; }},
        {"cheat15", "0", "4",
         "addItem 7001 5: ", [&] { return bagCount(serverRole(stage), kRuby) == bagCount(start, kRuby) + 2; }},
        {"cheat32", "300", "", "addTeamExp 300: team level 3, ", [] { return status().level == 3; }},
        {"cheat13", "5", "", "fragmentAdd 5: each hero of the pub has 5 fragments more", answerOnly},
        {"cheat30", "3", "1", "addCharacterFram 3 1: hero 3 has " + std::to_string(shardHeroFragments),
         [&] { return serverRole(stage).pubFragments.at(kShardHero) == shardHeroFragments; }},
        {"cheat29", "15", "", "addSkillBook 15: now " + std::to_string(start.skills.skillBooks + 15), answerOnly},
        {"cheat27", "1", "2", "settingTeamSkill 1 2: team skill 1 is at level 2", answerOnly},
        {"cheat28", "3", "1", "settingSupportSkill 3 1: the support skill of hero 3 is at level 1", answerOnly},
        {"cheat19", "", "", "restBattleClassicTimes: 5 classic battle plays left today", answerOnly},
        {"cheat21", "1003", "", "getMonsterCard 1003: a card of monster 1003 is in the pet bag",
         [&] {
             const Role role = serverRole(stage);
             if (role.pets.bag.empty() || role.pets.bag.back().monsterid() != kPetMonster) return false;
             newCard = role.pets.bag.back().seqid();
             return true;
         }},
    };
    for (const Press& p : presses) {
        press(driver, p);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));

    // The bag, from the town's bar.
    const auto bag = [&] { return picks::popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag); };
    openFromTheBar(driver, CCBVillageButtonView::SITE_BAG, [&] { return bag() && !bag()->getSlotViews().empty(); });
    if (HasFatalFailure()) return;
    EXPECT_EQ(heldInBag(bag()->getBag(), kRedPotion), bagCount(start, kRedPotion) + 3 + 5);
    EXPECT_EQ(heldInBag(bag()->getBag(), kRuby), bagCount(start, kRuby) + 2);
    closeBy(driver, "bagBackButton", [&] { return bag() == nullptr; });
    if (HasFatalFailure()) return;

    // The pub, from the town's bar now that the team is of its level: the hero's card counts his fragments.
    const auto pub = [&] { return picks::popupOf<CCBPopupPubView>(driver, CCBPopupPubView::kTownTag); };
    openFromTheBar(driver, CCBVillageButtonView::SITE_PUB, [&] { return pub() && pub()->getEntryCount() > 0; });
    if (HasFatalFailure()) return;
    const auto& pubCards = pub()->getCards();
    const auto card = std::find_if(pubCards.begin(), pubCards.end(),
                                   [&](const auto& c) { return c->getCharacterId() == kShardHero; });
    ASSERT_NE(card, pubCards.end());
    EXPECT_EQ((*card)->getRetainLabel()->getString().rfind("Fragments " + std::to_string(shardHeroFragments) + "/", 0),
              0u)
        << (*card)->getRetainLabel()->getString();
    closeBy(driver, "pubBackButton", [&] { return pub() == nullptr; });
    if (HasFatalFailure()) return;

    // The skill window, from the bar: the team page holds the books and the team skill's level, the support page
    // the hero's support skill.
    const auto skills = [&] { return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag); };
    openFromTheBar(driver, CCBVillageButtonView::SITE_SKILLS, [&] { return skills() && skills()->getPoint(1); });
    if (HasFatalFailure()) return;
    openSkillTab(driver, skills(), CCBPopupSkill::kTabTeam);
    if (HasFatalFailure()) return;
    CCBTeamSkill* team = skills()->getTeamPage();
    EXPECT_TRUE(awaitReply(driver, [&] { return team->hasData() && team->levelOf(kTeamSkill) == 2; }));
    EXPECT_EQ(team->getSkillBookLabel()->getString(), "Skill books: " + std::to_string(start.skills.skillBooks + 15));
    // The skill waits for VIP 5, which the guest lacks: its line says so beside the books, the button held back.
    CCBDragSkill* teamSkill = team->findListIcon(kTeamSkill);
    ASSERT_NE(teamSkill, nullptr);
    picks::tapNode(driver, teamSkill);
    driver.step(10);
    EXPECT_NE(team->getLabel(3)->getString().find("VIP 5"), std::string::npos) << team->getLabel(3)->getString();
    EXPECT_FALSE(team->getUpgradeButton()->isEnabled());
    ASSERT_TRUE(entryscreens::shoot(driver, "cheats-team-skill-vip.png"));
    openSkillTab(driver, skills(), CCBPopupSkill::kTabSupport);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(awaitReply(driver, [&] {
        return skills()->getSupportPage() && skills()->getSupportPage()->levelOf(kShardHero) == 1 &&
               !ViewHelper::isLoading();
    }));
    closeBy(driver, "skillBackButton", [&] { return skills() == nullptr; });
    if (HasFatalFailure()) return;

    // The pet bag, from the pet menu.
    picks::hud(driver)->handleActionByTag(CCBVillage::TAG_PETS);
    driver.step(15);
    ASSERT_TRUE(driver.tap("petBagBtn")) << townjourney::describeScreen(driver);
    const auto pets = [&] { return picks::hud(driver)->openPopupOf<CCBPopupEquipPetView>(); };
    ASSERT_TRUE(awaitReply(driver, [&] {
        return pets() && pets()->getPetBagView() && stage.received(pb::CmdTypePetBag) == 1 && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    const auto& cards = pets()->getPetBagView()->getPetCards();
    const auto shown =
        std::find_if(cards.begin(), cards.end(), [&](const auto& card) { return card->mSeqId == newCard; });
    ASSERT_NE(shown, cards.end()) << "card " << newCard << " among " << cards.size();
    EXPECT_EQ((*shown)->mID, kPetMonster);

    // The classic battles' map, which no town control opens, entered as their journeys enter it: its list brings the
    // day's single plays that the panel renewed.
    SceneMgr::instance()->gotoScene(BattleMapScene::create().get());
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* map = dynamic_cast<BattleMapScene*>(driver.runningScene());
        return map && map->getMapView() && !map->getMapView()->getPoints().empty() && !ViewHelper::isLoading();
    }));
    EXPECT_EQ(BattleMgr::instance()->getSingleTimes(), standin::world::kClassicSinglePlays);
    townjourney::endSession();
}

// The developer build's switch, for one journey.
class DeveloperMenu {
public:
    DeveloperMenu() { DevSettings::instance().setMenuEnabled(true); }
    ~DeveloperMenu() { DevSettings::instance().setMenuEnabled(false); }
    DeveloperMenu(const DeveloperMenu&) = delete;
    DeveloperMenu& operator=(const DeveloperMenu&) = delete;
};

// The cheat panel's cell at the end of the town's reminder list, tapped where it is drawn.
void openPanelFromTheReminders(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && driver.find("leftBtn") != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("leftBtn"));
    driver.step(60);
    CCBLeftVillageView* list = picks::hud(driver)->getButtonView()->getLeftView();
    ASSERT_NE(list, nullptr);
    LeftViewCell* cell = nullptr;
    for (const auto& row : list->getTable()->getContainer()->getChildren())
        for (const auto& child : row->getChildren())
            if (auto* found = dynamic_cast<LeftViewCell*>(child.get()); found && found->getType() == CELL_CHEAT_PANEL)
                cell = found;
    ASSERT_NE(cell, nullptr) << townjourney::describeScreen(driver);
    picks::tapNode(driver, cell->getButton());
    ASSERT_TRUE(driver.awaitScene<DebugScene>(kFrames)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(driver.awaitNode("cheat32", kFrames));
}

// A new guest of a developer build, raised to level 25 by the cheat panel that the town's reminder list opens,
// goes into the world boss's town (open from level 21) by the tips board's jump, as a player does.
TEST(CheatsJourney, ANewGuestRaisedToLevel25ByThePanelEntersTheWorldBossTown) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    DeveloperMenu developer;
    journey::Driver driver(stage, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::registerAndEnterTown(driver);
    if (HasFatalFailure()) return;
    // The first lessons lead every touch, from the elder's talk through the training field and back.
    tutorialroad::followTheRoadIntoTheTrainingFieldAndBack(driver, "cheats-road-");
    if (HasFatalFailure()) return;
    const int levelBefore = status().level;
    openPanelFromTheReminders(driver);
    if (HasFatalFailure()) return;
    // Levels 1 to 25 need 100, 200, ... 100 * 2^23 experience: 100 * (2^24 - 1) in all.
    ASSERT_EQ(levelBefore, 1);
    press(driver, {"cheat32", "1677721500", "", "addTeamExp 1677721500: team level 25, ",
                   [] { return status().level == 25; }, "cheats-team-exp.png"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && Village::instance()->getBossHasStart(); }));
    EXPECT_EQ(status().level, 25);
    // The lessons that level 25 opens (the board game, the equipment, ...) are the tutorial journeys' to follow;
    // here they are put aside, as the town journeys do, and the player goes where he chose.
    GuideMgr::instance().closeGuide();
    tipsjourney::goByTheTipsBoard(driver, "World boss");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && Village::instance()->getVillageType() == Village::kWorldBossVillage &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "cheats-world-boss-town.png"));
    townjourney::endSession();
}

}  // namespace
