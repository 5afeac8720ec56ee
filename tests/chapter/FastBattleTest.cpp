/*
 * Drives the sweep popup without a server: helpers build protobuf replies and the tests pass them
 * to handleFightResult as if they had just arrived. The fixture opens a popup for a current
 * section and a list of sections, and its press, tick and label helpers work on the popup opened
 * last. A card stock reply has to come before a start, since without the stock a press sends
 * nothing. Reported rounds wait in a queue that updateResultView plays into the log at a fixed
 * pace. User status, game flags and the guide are singletons, so tests set the values they depend
 * on.
 */
#include <gtest/gtest.h>

#include "app/startup/GameFlag.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "chapter/ChapterScreensFixture.h"
#include "entry/ScreensStage.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using chaptertest::ChapterScreens;
using Sweep = CCBPopupFastBattle;

// With a null payload the obj field stays unset, which makes a bare refusal. The message is set
// for success codes as well, and the refusal test looks for it as a toast.
pb::Result reply(int cmd, const google::protobuf::MessageLite* payload, int code = pb::CODE_SUCCESS) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg("refused by the server");
    if (payload) result.set_obj(protocol::serializePartial(*payload));
    return result;
}

// The stock reply: num is how many cards the player owns and price is the gems asked for each
// missing one.
pb::Result cards(int num, int price) {
    pb::PbFastBattleItem stock;
    stock.set_num(num);
    stock.set_usegem(price);
    return reply(pb::CmdTypeFastCardCount, &stock);
}

// Grade 3 is the one the log words as "S rating". Extra coins, extra gems, sold items and drops
// are left unset here, so a test that needs them adds them to the returned item.
pb::FightItem round(int section, int coin, int gem, int teamExp) {
    pb::FightItem item;
    item.set_sectionid(section);
    item.set_exp(0);
    item.set_coin(coin);
    item.set_life(0);
    item.set_gem(gem);
    item.set_grade(3);
    item.set_status(1);
    item.set_honor(0);
    item.set_faith(0);
    item.set_teamexp(teamExp);
    return item;
}

// The round count follows the list's size, while idx and end are free, so a test can report an end
// that brings no rounds.
pb::PbFastFightItemList report(const std::vector<pb::FightItem>& rounds, int idx, bool end) {
    pb::PbFastFightItemList list;
    for (const pb::FightItem& item : rounds) *list.add_fightitemlist() = item;
    list.set_totalsecond(0);
    list.set_nextresultsecond(0);
    list.set_idx(idx);
    list.set_nowsecond(0);
    list.set_end(end);
    list.set_roundcount(static_cast<int>(rounds.size()));
    list.set_instance(false);
    return list;
}

class ChapterFastBattle : public ChapterScreens {
protected:
    // The flag lives in a singleton and could still hold a value from an earlier test, so it is
    // cleared before a popup opens.
    ChapterFastBattle() { GameFlag::instance()->set(GameFlag::SKIP_FAST_BATTLE, false); }
    // The VIP level sits in shared user data; without this reset the level 3 of the VIP test would
    // carry over into later tests.
    ~ChapterFastBattle() override { UserData::instance()->mutableStatus().vipLevel = 0; }

    // Opens a popup and makes it the current one. The local Ref holds it only until the scene has
    // taken it as a child, so the returned pointer does not own it. If creation fails the result
    // is null and sweep keeps its former value.
    Sweep* open(int current, const std::vector<int>& sections, int energy = 2) {
        ChapterMgr::instance().setCurChapter(current);
        engine::Ref<Sweep> made = Sweep::createView();
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        made->initWithParent(sections, energy);
        scene()->addChild(made.get());
        sweep = made.get();
        // Clears the loading state, so that a later isLoading check tells only what happened after
        // opening.
        ViewHelper::stopLoading();
        return sweep;
    }
    // Calls the handler directly instead of going through touch dispatch. Button 1 starts many
    // rounds, button 2 a single one.
    void press(int which) { sweep->startBattle(sweep->getStartButton(which), engine::ControlEvent::TouchUpInside); }
    // Half-second ticks of the log's pacing.
    void tick(int times) {
        // Each call passes one whole pace, so a tick brings one log entry while rounds are
        // pending.
        for (int k = 0; k < times; ++k) sweep->updateResultView(Sweep::kResultPace);
    }
    std::string label(const char* name) const { return sweep->getLabel(name)->getString(); }

    // Not owned. A new open replaces it even if the former popup is still in the scene, and after
    // removeFromParent it must not be used until the next open.
    Sweep* sweep = nullptr;
};

// With a list, the request carries its section ids, one round each, and is marked as an instance.
// Without one, it carries the current section 104 and ten rounds or one, depending on the button.
TEST_F(ChapterFastBattle, StartRequestsByMode) {
    struct Case {
        std::vector<int> sections;
        int button;
        int roundCount;
        std::vector<int> sent;
    };
    // Twelve entries but only eight different sections. The expected request ends with the second
    // 101 and 102, so the cap of ten counts entries and repeats are kept.
    const std::vector<int> twelve = {101, 102, 103, 104, 105, 106, 201, 202, 101, 102, 103, 104};
    const Case cases[] = {
        {{101, 102, 103}, 1, 1, {101, 102, 103}},
        {twelve, 1, 1, {101, 102, 103, 104, 105, 106, 201, 202, 101, 102}},
        {{101, 102, 103}, 2, 1, {101}},
        {{}, 1, 10, {104}},
        {{}, 2, 1, {104}},
    };
    for (const Case& c : cases) {
        // List size times ten plus the button names each case: 31, 121, 32, 1 and 2.
        SCOPED_TRACE(c.sections.size() * 10 + static_cast<std::size_t>(c.button));
        open(104, c.sections);
        // Twenty cards cover the largest start of ten rounds, so no question about gems gets in
        // the way.
        sweep->handleFightResult(cards(20, 1));
        press(c.button);
        // The request is built again from the popup's battle count after the press; it is not
        // captured on its way out.
        const pb::PbFastFight sent = sweep->startRequest(sweep->getBattleCount());
        EXPECT_EQ(sent.instance(), !c.sections.empty());
        EXPECT_EQ(sent.roundcount(), c.roundCount);
        EXPECT_EQ(std::vector<int>(sent.sectionidlist().begin(), sent.sectionidlist().end()), c.sent);
        EXPECT_TRUE(sweep->isRunning());
        sweep->removeFromParent();
    }
    // The many-rounds title shows the rounds of a list: at most ten.
    open(-1, twelve);
    EXPECT_EQ(sweep->getStartButton(1)->getCurrentTitle(), "Sweep 10");
    open(-1, {101, 102, 103});
    EXPECT_EQ(sweep->getStartButton(1)->getCurrentTitle(), "Sweep 3");
}

TEST_F(ChapterFastBattle, TheManyRoundsButtonWaitsForItsVipLevel) {
    // The sample's rule for ten rounds at once asks VIP 3.
    UserData::instance()->mutableStatus().vipLevel = 2;
    open(104, {});
    EXPECT_FALSE(sweep->getStartButton(1)->isVisible());
    // The single-round button's place depends on whether the other one shows: at VIP 3 it stands
    // 100 points further right than here.
    const float narrow = sweep->getStartButton(2)->getPositionX();
    EXPECT_EQ(label("vipLabel"), "Ten rounds at once from VIP 3");
    UserData::instance()->mutableStatus().vipLevel = 3;
    open(104, {});
    EXPECT_TRUE(sweep->getStartButton(1)->isVisible());
    EXPECT_FLOAT_EQ(sweep->getStartButton(2)->getPositionX(), narrow + 100);
}

TEST_F(ChapterFastBattle, MissingCardsAreAskedForInGems) {
    // Ten rounds at the default 2 energy cost 20, so 30 is enough and the cards are all that is
    // lacking.
    setEnergy(30);
    // The Ref keeps the popup alive for the whole test, independent of the scene's own hold on it.
    engine::Ref<Sweep> keep = open(104, {});
    sweep->handleFightResult(cards(2, 5));
    EXPECT_EQ(label("cardLabel"), "2");
    press(1);
    EXPECT_FALSE(sweep->isRunning());
    CCBPopupConfirmView* ask = sweep->getChildByTag<CCBPopupConfirmView>(Sweep::kAskCardsTag);
    ASSERT_NE(ask, nullptr);
    // Ten rounds need ten cards and two are owned, so eight are missing: 8 x 5 = 40 gems.
    EXPECT_TRUE(driver.hasText("You lack sweep cards: pay 40 gems? (you have 2, one costs 5)"));
    // Confirming removes the question and starts the sweep without a second press, so ask is not
    // used after this call.
    sweep->confirmTouched(ConfirmViewDelegate::kConfirm, ask);
    EXPECT_EQ(sweep->getChildByTag(Sweep::kAskCardsTag), nullptr);
    EXPECT_TRUE(sweep->isRunning());
    const pb::PbFastFightItemList started = report({}, 0, false);
    sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimer, &started));
    // After the accepted start no card is left: the two owned ones go into the ten rounds along
    // with the eight paid for.
    EXPECT_EQ(label("cardLabel"), "0");
    EXPECT_FALSE(UserData::instance()->status().hasFastBattle);
}

TEST_F(ChapterFastBattle, RefusedStartsSayWhy) {
    struct Case {
        std::vector<int> sections;
        int energy, button;
        const char* toast;
    };
    // Ten rounds at 2 energy need 20, so 19 is just too little; a single round fails at 0. A list
    // start without energy gets a different message.
    const Case cases[] = {
        {{}, 19, 1, "Not enough energy for these rounds"},
        {{}, 0, 2, "Not enough energy for these rounds"},
        {{101}, 0, 2, "No energy left for a sweep"},
    };
    for (const Case& c : cases) {
        setEnergy(c.energy);
        open(104, c.sections);
        // Plenty of cards, so that energy is the only reason left for a refusal.
        sweep->handleFightResult(cards(20, 1));
        press(c.button);
        EXPECT_FALSE(sweep->isRunning()) << c.toast;
        EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, c.toast)) << c.toast;
        sweep->removeFromParent();
    }
}

TEST_F(ChapterFastBattle, ReportedRoundsPlayIntoTheLogEachHalfSecond) {
    open(104, {});
    sweep->handleFightResult(cards(20, 1));
    press(2);
    std::vector<pb::FightItem> rounds;
    for (int k = 0; k < 7; ++k) rounds.push_back(round(104, 10 * (k + 1), k % 2, 5));
    // Extra coins are kept apart from the round's own coins but count in the total: 280 + 7 = 287.
    rounds[3].set_coinadded(7);
    const pb::PbFastFightItemList seven = report(rounds, 7, false);
    sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimerCheck, &seven));
    // The reply only fills the queue; the log stays empty until time passes.
    EXPECT_EQ(sweep->getPendingCount(), 7u);
    EXPECT_EQ(sweep->getCurIndex(), 0);
    EXPECT_TRUE(UserData::instance()->status().hasFastBattle);
    // 0.3 s is short of the half-second pace, and the next 0.2 s completes it. The time therefore
    // adds up across calls instead of starting again with each one.
    sweep->updateResultView(0.3f);
    EXPECT_EQ(sweep->getResultLayer()->getChildren().size(), 0u);
    sweep->updateResultView(0.2f);
    EXPECT_EQ(sweep->getResultLayer()->getChildren().size(), 1u);
    // Six more ticks bring the entries to seven. The popup still counts as showing results,
    // because noticing that the queue is empty takes a further tick.
    tick(6);
    EXPECT_EQ(sweep->getResultLayer()->getChildren().size(), 7u);
    // 10 + 20 + ... + 70 coins and 7 added; gems 0 1 0 1 0 1 0; 5 experience a round.
    EXPECT_EQ(sweep->getTotalCoin(), 287);
    EXPECT_EQ(sweep->getTotalGem(), 3);
    EXPECT_EQ(sweep->getTotalExp(), 35);
    EXPECT_EQ(label("coinLabel"), "287");
    // The newest entry stands at the bottom, the older ones above it.
    const auto& entries = sweep->getResultLayer()->getChildren();
    EXPECT_FLOAT_EQ(entries.back()->getPositionY(), 0);
    EXPECT_GT(entries.front()->getPositionY(), entries[1]->getPositionY());
    // While results play the sweep refuses another start and the back button.
    EXPECT_TRUE(sweep->isShowingResults());
    sweep->onBackPressed(nullptr, 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Wait until the results are shown"));
    // The eighth tick finds nothing left to play, ends the showing and sets the index back to -1.
    tick(1);
    EXPECT_FALSE(sweep->isShowingResults());
    EXPECT_EQ(sweep->getCurIndex(), -1);
}

TEST_F(ChapterFastBattle, AnEndWithoutRoundsEndsTheSweep) {
    open(104, {});
    sweep->handleFightResult(cards(20, 1));
    press(2);
    // Set by hand, so that the check below proves the end reply clears it.
    UserData::instance()->mutableStatus().hasFastBattle = true;
    const pb::PbFastFightItemList done = report({}, 3, true);
    sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimerCheck, &done));
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_FALSE(UserData::instance()->status().hasFastBattle);
    // Time passing after the end must not bring an entry, since the reply held no rounds.
    tick(2);
    EXPECT_TRUE(sweep->getResultLayer()->getChildren().empty());
}

TEST_F(ChapterFastBattle, ASweptListEmptiesAndRefusesTheNextStart) {
    open(-1, {101, 102});
    sweep->handleFightResult(cards(20, 1));
    const pb::PbFastFightItemList both = report({round(101, 10, 0, 5), round(102, 10, 0, 5)}, 2, true);
    sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimerCheck, &both));
    // The list empties when the reply arrives, before its rounds have played into the log.
    EXPECT_TRUE(sweep->getSectionIds().empty());
    tick(1);
    EXPECT_EQ(label("monsterText"), "Every listed section is swept");
    // One tick plays the second round and the other closes the showing. A press before that would
    // be refused because results are still playing, not because the list is empty.
    tick(2);
    press(1);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "No section left to sweep"));
}

TEST_F(ChapterFastBattle, RewardIconsShowEachItemOnce) {
    // 101 drops 7001 and 3011, 102 drops 7001 and 3021; the sweep ticket comes last.
    open(-1, {101, 102});
    // Drops follow the order of the list and a repeated id keeps its first place: 7001, 3011, then
    // 3021 from the second section.
    EXPECT_EQ(sweep->getRewardIds(), (std::vector<int>{7001, 3011, 3021, 180060}));
    open(101, {});
    EXPECT_EQ(sweep->getRewardIds(), (std::vector<int>{7001, 3011, 180060}));
    EXPECT_EQ(label("monsterText"), "Slime X 4   Bat X 1   \n");
    // A section without a drop row shows no icon at all.
    open(777, {});
    // Even the sweep ticket is left out here.
    EXPECT_TRUE(sweep->getRewardIds().empty());
}

TEST_F(ChapterFastBattle, RefusedRepliesLeaveAWayOn) {
    // Without the card stock a start asks for it again and sends nothing.
    open(104, {});
    sweep->handleFightResult(reply(pb::CmdTypeFastCardCount, nullptr, pb::CODE_ERROR_9999));
    EXPECT_EQ(sweep->getFastCardInfo(), nullptr);
    press(2);
    EXPECT_FALSE(sweep->isRunning());
    // The loading state is the visible sign that the stock has been asked for again; open had
    // cleared it.
    EXPECT_TRUE(ViewHelper::isLoading());
    sweep->handleFightResult(cards(5, 1));
    ASSERT_NE(sweep->getFastCardInfo(), nullptr);
    // A refused start stops the run, so the sell-all toggle works again.
    press(2);
    EXPECT_TRUE(sweep->isRunning());
    sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimer, nullptr, pb::CODE_ERROR_9999));
    EXPECT_FALSE(sweep->isRunning());
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "refused by the server"));
    sweep->sellAllItem(nullptr, 0);
    EXPECT_TRUE(sweep->isSellAllItem());
}

// The tutorial's start step ends when its start is tapped; the server's answer to that start, taken or refused,
// points at the back button. A later start made with no step running leads nowhere.
TEST_F(ChapterFastBattle, AStartInTheTutorialLeadsToTheBackButton) {
    const pb::PbFastFightItemList started = report({}, 0, false);
    // An end without rounds stops the run between the two starts of a pass, so that the second
    // press can start again.
    const pb::PbFastFightItemList ended = report({}, 0, true);
    // The refused pass sends the same payload as the accepted one, so only the code differs.
    for (const int code : {static_cast<int>(pb::CODE_SUCCESS), static_cast<int>(pb::CODE_ERROR_9999)}) {
        SCOPED_TRACE(code);
        GuideMgr::instance().resetForTest();
        open(104, {});
        sweep->handleFightResult(cards(5, 1));
        // The step begins after the stock has arrived, so the press is a real start and the tap
        // that ends the step.
        GuideMgr::instance().startGuide(GUIDE_STEP_FAST_BATTLE_START);
        press(2);
        EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_NONE);
        sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimer, &started, code));
        EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_FAST_BATTLE_CLOSE);
        // Closes the back button step. If it stayed open, the last check of the pass would see it
        // and not the effect of the second start.
        GuideMgr::instance().stopGuide();
        sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimerCheck, &ended));
        press(2);
        sweep->handleFightResult(reply(pb::CmdTypeFastBattleOnTimer, &started, code));
        EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_NONE);
        sweep->removeFromParent();
    }
    // The guide is shared, so the state of the last pass must not reach the tests that follow.
    GuideMgr::instance().resetForTest();
}

TEST_F(ChapterFastBattle, TheLogTextOfARound) {
    // The third argument is the energy of one round and appears in the log as -3.
    open(104, {}, 3);
    pb::FightItem item = round(104, 40, 2, 10);
    pb::ObjData* drop = item.add_itemdata();
    drop->set_id(7001);
    drop->set_num(2);
    pb::ObjData* unknown = item.add_itemdata();
    // No name is known for this id, so the expected text passes over it without a gap.
    unknown->set_id(123456);
    unknown->set_num(1);
    item.set_sellitemcoin(15);
    item.set_gemadded(1);
    const std::string g = "0xffE67E", n = "0x00ff00";
    // One piece of rich text: the words, then their colour. Labels use g and values use n.
    auto seg = [](const std::string& text, const std::string& colour) { return "{s|" + text + "|" + colour + "}"; };
    const std::string expected =
        seg("Round 3  energy ", g) + seg("-3\n", n) + seg("Team experience ", g) + seg("10", n) + seg("\n", g) +
        seg("Coins", g) + seg("+40 ", n) + seg("Gems", g) + seg("+2 ", n) + seg("Red potion", g) + seg("+2 ", n) +
        seg("Sold: Red potionX2  for 15 coins ", g) + seg("\nS rating", g) + seg("Gems", g) + seg("+1 ", n);
    // The index counts from zero, so 2 reads as "Round 3". Honor, faith and experience are 0 and
    // leave no segment. Gems appear twice: +2 from the round itself and +1 from the added gems
    // after the rating.
    EXPECT_EQ(sweep->getFastFightResultAttr(item, 2), expected);
    EXPECT_EQ(Sweep::getGradeString(4), "\nS+ rating");
    // A grade outside the known ones still gives the word, only without a letter before it.
    EXPECT_EQ(Sweep::getGradeString(9), "\n rating");
}

}  // namespace
