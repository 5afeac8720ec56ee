#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetAniView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetAni.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Pet.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kHero = 0;  // the role's own hero, its leader
// A finger that rests long enough for the card to lift before it travels.
constexpr int kDragSteps = 60;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

CCBVillage* hud(const journey::Driver& driver) { return town(driver) ? town(driver)->getVillageView() : nullptr; }

template <class Popup>
Popup* open(const journey::Driver& driver) {
    return hud(driver) ? hud(driver)->openPopupOf<Popup>() : nullptr;
}

engine::Point worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

template <class Message>
std::optional<Message> lastSent(entrytest::EntryStage& stage, int cmd) {
    std::optional<Message> message;
    for (const standin::ReceivedCommand& c : stage.server.control().received()) {
        if (c.cmd != cmd || !c.obj) continue;
        Message parsed;
        if (protocol::parsePartial(parsed, *c.obj)) message = parsed;
    }
    return message;
}

// The pets that follow the leader in town, by their bodies.
std::vector<std::string> leaderPets() {
    std::vector<std::string> bodies;
    Village* village = Village::instance();
    for (const engine::Ref<VillageRole>& role : village->getAllModel()) {
        auto* pet = engine::cast<Pet>(role.get());
        if (pet && pet->getPetOwner() == static_cast<GameObj*>(village->getTeamLeader()))
            bodies.push_back(pet->getBodyFile());
    }
    return bodies;
}

// Opens one of the pet menu's popups by touch: the HUD's pet button, then the menu's entry.
void openFromPetMenu(journey::Driver& driver, const char* entry) {
    ASSERT_NE(hud(driver), nullptr);
    hud(driver)->handleActionByTag(CCBVillage::TAG_PETS);
    driver.step(15);
    ASSERT_TRUE(driver.tap(entry)) << townjourney::describeScreen(driver);
}

// The help page a window opens with the first time, closed by its own back button (screenshot first, when named).
void closeHelpIfShown(journey::Driver& driver, const char* shot = nullptr) {
    driver.step(15);
    if (driver.find("helpBack")) {
        if (shot) {
            ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / shot));
        }
        driver.tap("helpBack");
    }
    driver.step(5);
}

// The town's pet menu opens the pets a character wears (the bag 1147, the hero's sites 1151). A bag card dragged to
// an open site is worn (1150) and followed by the leader in town; dragged to the next site it moves (1154); dragged
// back into the bag it is taken off (1150 with -1) and shows in the bag again. The effect button turns the worn
// cards over once asked (1155) and back without asking again.
TEST(PetsJourney, ACardDraggedOntoASiteIsWornMovedAndTakenOffAgain) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openFromPetMenu(driver, "petBagBtn");
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupEquipPetView>(driver) && stage.received(pb::CmdTypePetBag) == 1 &&
               stage.received(pb::CmdTypeEquipedPetCard) == 1 && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    closeHelpIfShown(driver, "pets-help.png");
    CCBPopupEquipPetView* popup = open<CCBPopupEquipPetView>(driver);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getJob(), kHero);
    EXPECT_EQ(popup->siteState(2001), CCBPopupEquipPetView::kOpen);
    EXPECT_EQ(popup->siteState(2003), CCBPopupEquipPetView::kLocked);
    EXPECT_EQ(popup->siteState(2004), CCBPopupEquipPetView::kLevelTooLow);
    CCBPetBagView* bag = popup->getPetBagView();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->getPetViews().size(), 8u);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-equip.png"));

    // The first card of the bag onto the first site.
    CCBDragPetCardView* first = bag->getItemBySlot(0);
    ASSERT_NE(first, nullptr);
    const int seq = first->getPetCard()->mSeqId;
    driver.drag(worldOf(CCBPetBagView::itemOf(first)), worldOf(popup->getSiteButton(2001)), kDragSteps);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeEquipPetCard) == 1 && !ViewHelper::isLoading(); }));
    std::optional<pb::PbPetCardPut> put = lastSent<pb::PbPetCardPut>(stage, pb::CmdTypeEquipPetCard);
    ASSERT_TRUE(put.has_value());
    EXPECT_EQ(put->characterid(), kHero);
    EXPECT_EQ(put->site(), 0);
    EXPECT_EQ(put->seqid(), seq);
    driver.step(5);
    ASSERT_NE(popup->getEquipedView(2001), nullptr);
    EXPECT_EQ(popup->getEquipedView(2001)->getPetCard()->mSeqId, seq);
    EXPECT_EQ(bag->getPetViews().size(), 7u);
    EXPECT_EQ(leaderPets(), std::vector<std::string>{"npc_403.spr"}) << "the wolf follows the leader";
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-equip-worn.png"));

    // From the first site to the second.
    driver.drag(worldOf(CCBPetBagView::itemOf(popup->getEquipedView(2001))), worldOf(popup->getSiteButton(2002)),
                kDragSteps);
    ASSERT_TRUE(awaitReply(
        driver, [&] { return stage.received(pb::CmdTypeEquipedPetCardMove) == 1 && !ViewHelper::isLoading(); }));
    std::optional<pb::PbPetMove> move = lastSent<pb::PbPetMove>(stage, pb::CmdTypeEquipedPetCardMove);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->srcsite(), 0);
    EXPECT_EQ(move->distsite(), 1);
    driver.step(5);
    EXPECT_EQ(popup->getEquipedView(2001), nullptr);
    ASSERT_NE(popup->getEquipedView(2002), nullptr);
    EXPECT_EQ(popup->siteState(2001), CCBPopupEquipPetView::kOpen);

    // The effects: asked once, then turned back without asking.
    driver.tapAt(worldOf(popup->getEffectButton()));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypePetProperty) == 1 && !ViewHelper::isLoading(); }));
    driver.step(30);
    EXPECT_TRUE(popup->isEffectShown());
    EXPECT_TRUE(popup->getEquipedView(2002)->isBackShown());
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-equip-effects.png"));
    driver.tapAt(worldOf(popup->getEffectButton()));
    driver.step(30);
    EXPECT_FALSE(popup->isEffectShown());
    EXPECT_EQ(stage.received(pb::CmdTypePetProperty), 1u);

    // Back into the bag: taken off, and the card is in the bag again.
    const engine::Point emptySlot = bag->getBagContainer()->convertToWorldSpace(bag->getPositionBySlot(7));
    driver.drag(worldOf(CCBPetBagView::itemOf(popup->getEquipedView(2002))), emptySlot, kDragSteps);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeEquipPetCard) == 2 && !ViewHelper::isLoading(); }));
    put = lastSent<pb::PbPetCardPut>(stage, pb::CmdTypeEquipPetCard);
    ASSERT_TRUE(put.has_value());
    EXPECT_EQ(put->site(), 1);
    EXPECT_EQ(put->seqid(), -1);
    driver.step(5);
    EXPECT_EQ(popup->getEquipedView(2002), nullptr);
    EXPECT_EQ(bag->getPetViews().size(), 8u);
    bool back = false;
    for (const engine::Ref<CCBDragPetCardView>& view : bag->getPetViews())
        back = back || view->getPetCard()->mSeqId == seq;
    EXPECT_TRUE(back) << "the card taken off shows in the bag again";
    EXPECT_TRUE(leaderPets().empty());

    driver.tapAt({1010, 598});
    ASSERT_TRUE(driver.await([&] { return open<CCBPopupEquipPetView>(driver) == nullptr; }, 60));
    EXPECT_FALSE(hud(driver)->getIsHidingAll());
    townjourney::endSession();
}

template <class Child>
Child* childOf(engine::Node* parent) {
    if (!parent) return nullptr;
    for (const engine::Ref<engine::Node>& child : parent->getChildren())
        if (auto* found = dynamic_cast<Child*>(child.get())) return found;
    return nullptr;
}

// The bag card of the first card of that monster whose view is shown, or null.
CCBDragPetCardView* shownCardOf(CCBPetBagView* bag, int monsterId, int skip = 0) {
    for (const engine::Ref<CCBDragPetCardView>& view : bag->getPetViews()) {
        ScrollItem* item = CCBPetBagView::itemOf(view.get());
        if (!item || !item->isVisible() || view->getPetCard()->mID != monsterId || view->isSelectPet()) continue;
        if (skip-- == 0) return view.get();
    }
    return nullptr;
}

void tapCard(journey::Driver& driver, CCBDragPetCardView* view) {
    ASSERT_NE(view, nullptr);
    driver.tapAt(worldOf(CCBPetBagView::itemOf(view)));
    driver.step(20);
}

constexpr int kSlime = 1001;
constexpr int kWolf = 1004;

// Two slimes merged with a ruby chosen from the chooser: 1148 names the ruby and no sapphire; the animation plays
// to its panel, a touch before it closes nothing and one after it closes it; the result, a star higher, is the next
// main card. Two more merged without gems send neither gem field.
TEST(PetsJourney, TwoSlimesMergeWithARubyAndTheResultIsTheNextMainCard) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openFromPetMenu(driver, "petMergeBtn");
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupMergePetView>(driver) && stage.received(pb::CmdTypePetBag) == 1 && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    closeHelpIfShown(driver);
    CCBPopupMergePetView* popup = open<CCBPopupMergePetView>(driver);
    ASSERT_NE(popup, nullptr);
    CCBPetBagView* bag = popup->getPetBagView();

    tapCard(driver, shownCardOf(bag, kSlime));
    ASSERT_NE(popup->getMainCard(), nullptr);
    EXPECT_FALSE(popup->isBagInteractive());
    for (const engine::Ref<CCBDragPetCardView>& view : bag->getPetViews())
        EXPECT_EQ(CCBPetBagView::itemOf(view.get())->isVisible(), view->getPetCard()->mID == kSlime);
    tapCard(driver, shownCardOf(bag, kSlime));
    ASSERT_NE(popup->getSecondCard(), nullptr);
    const int mainStars = popup->getMainCard()->getPetCard()->mStar;

    driver.tapAt(worldOf(popup->getGemSlot(CCBPopupMergePetView::kRubySlotTag)));
    driver.step(10);
    auto* chooser = childOf<CCBPopupUseItemView>(popup->getParent());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-merge-gems.png"));
    driver.tapAt(worldOf(chooser->getButton(0)));
    driver.step(10);
    ASSERT_NE(popup->getChosenRuby(), nullptr);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-merge.png"));

    driver.tapAt(worldOf(popup->getMergeButton()));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeMergePet) == 1 && !ViewHelper::isLoading(); }));
    std::optional<pb::PbPetCardUse> use = lastSent<pb::PbPetCardUse>(stage, pb::CmdTypeMergePet);
    ASSERT_TRUE(use.has_value());
    EXPECT_EQ(use->rubyid(), 7101);
    EXPECT_FALSE(use->has_sapphireid());
    auto* animation = childOf<CCBPopupMergePetAniView>(popup->getParent());
    ASSERT_NE(animation, nullptr);
    driver.step(20);
    driver.tapAt({533, 320});
    EXPECT_NE(childOf<CCBPopupMergePetAniView>(popup->getParent()), nullptr)
        << "a touch before the panel closes nothing";
    ASSERT_TRUE(driver.await([&] { return animation->isTextShown(); }, 400));
    EXPECT_TRUE(animation->getStarSprite()->isVisible());
    driver.step(5);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-merge-result.png"));
    driver.tapAt({533, 320});
    driver.step(2);
    EXPECT_EQ(childOf<CCBPopupMergePetAniView>(popup->getParent()), nullptr);
    ASSERT_NE(popup->getMainCard(), nullptr);
    EXPECT_EQ(popup->getMainCard()->getPetCard()->mStar, mainStars + 1);
    EXPECT_EQ(popup->getChosenRuby(), nullptr);

    // The result as main card, the third slime as second: no gems named.
    tapCard(driver, shownCardOf(bag, kSlime));
    ASSERT_NE(popup->getSecondCard(), nullptr);
    driver.tapAt(worldOf(popup->getMergeButton()));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeMergePet) == 2 && !ViewHelper::isLoading(); }));
    use = lastSent<pb::PbPetCardUse>(stage, pb::CmdTypeMergePet);
    ASSERT_TRUE(use.has_value());
    EXPECT_FALSE(use->has_rubyid());
    EXPECT_FALSE(use->has_sapphireid());
    animation = childOf<CCBPopupMergePetAniView>(popup->getParent());
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(driver.await([&] { return animation->isTextShown(); }, 400));
    EXPECT_FALSE(animation->getStarSprite()->isVisible()) << "a merge without a new star lights none";
    driver.tapAt({533, 320});
    driver.step(2);

    driver.tapAt({1010, 598});
    ASSERT_TRUE(driver.await([&] { return open<CCBPopupMergePetView>(driver) == nullptr; }, 60));
    townjourney::endSession();
}

// A wolf as main card and three cards fed to it: the list and the preview grow, 1149 names the three, the
// animation counts to its panel (a touch before it closes nothing), and the grown wolf is the next main card.
TEST(PetsJourney, ThreeCardsFedToAWolfRaiseItsLevel) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openFromPetMenu(driver, "petSacriBtn");
    ASSERT_TRUE(awaitReply(driver, [&] {
        return open<CCBPopupSacrificePetView>(driver) && stage.received(pb::CmdTypePetBag) == 1 &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    closeHelpIfShown(driver);
    CCBPopupSacrificePetView* popup = open<CCBPopupSacrificePetView>(driver);
    ASSERT_NE(popup, nullptr);
    CCBPetBagView* bag = popup->getPetBagView();
    EXPECT_EQ(popup->getPreviewLabel()->getString(), "LV:0");

    tapCard(driver, shownCardOf(bag, kWolf));
    ASSERT_NE(popup->getMainCard(), nullptr);
    const int level = popup->getMainCard()->getPetCard()->mLevel;
    const int mainSeq = popup->getMainCard()->getPetCard()->mSeqId;
    EXPECT_EQ(popup->getPreviewLevel(), level);
    for (int skip : {0, 0, 0})
        tapCard(driver, shownCardOf(bag, kWolf, skip) ? shownCardOf(bag, kWolf, skip) : shownCardOf(bag, kSlime));
    ASSERT_EQ(popup->getFedCards().size(), 3u);
    EXPECT_GT(popup->getPreviewLevel(), level);
    const int previewed = popup->getPreviewLevel();
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-sacrifice.png"));

    driver.tapAt(worldOf(popup->getSacrificeButton()));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeSacrificePet) == 1 && !ViewHelper::isLoading(); }));
    std::optional<pb::PbPetCardUse> use = lastSent<pb::PbPetCardUse>(stage, pb::CmdTypeSacrificePet);
    ASSERT_TRUE(use.has_value());
    EXPECT_EQ(use->maincard(), mainSeq);
    EXPECT_EQ(use->damagecard_size(), 3);
    auto* animation = childOf<CCBPopupSacrificePetAni>(popup->getParent());
    ASSERT_NE(animation, nullptr);
    driver.step(10);
    driver.tapAt({533, 320});
    EXPECT_NE(childOf<CCBPopupSacrificePetAni>(popup->getParent()), nullptr)
        << "a touch before the panel closes nothing";
    ASSERT_TRUE(driver.await([&] { return animation->isResultShown(); }, 400));
    EXPECT_EQ(animation->getShownLevel(), level + 3);
    EXPECT_FALSE(animation->isBarRunning()) << "three sweeps, then the bar stops empty";
    EXPECT_EQ(animation->getSweepsLeft(), 0);
    driver.step(5);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "pets-sacrifice-result.png"));
    driver.tapAt({533, 320});
    driver.step(2);
    EXPECT_EQ(childOf<CCBPopupSacrificePetAni>(popup->getParent()), nullptr);
    ASSERT_NE(popup->getMainCard(), nullptr);
    EXPECT_EQ(popup->getMainCard()->getPetCard()->mLevel, level + 3);
    EXPECT_EQ(popup->getMainCard()->getPetCard()->mLevel, previewed) << "the server feeds as the preview counts";
    EXPECT_TRUE(popup->getFedCards().empty());
    EXPECT_EQ(bag->getPetViews().size(), 5u);

    driver.tapAt({1010, 598});
    ASSERT_TRUE(driver.await([&] { return open<CCBPopupSacrificePetView>(driver) == nullptr; }, 60));
    townjourney::endSession();
}

}  // namespace
