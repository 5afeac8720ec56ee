#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetAniView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ArenaSteps.h"
#include "journeys/LedgerCounts.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "world/EquipmentValues.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
constexpr int kRuby = 7101;
constexpr int kCap = 1001;
constexpr int kHelmetSite = 1, kHelmetSlot = 1000 + kHelmetSite;
constexpr int kWeaponSite = 3, kWeaponSlot = 1000 + kWeaponSite;
constexpr int kWandererBlade = 3001, kRedPotion = 7001;
constexpr int kArmourSite = 4, kArmourSlot = 1000 + kArmourSite, kPaddedCoat = 4001, kRefiningStone = 7301;
// The role the charges are played with: past the level that opens the equipment (10), his hero higher still, the
// cap worn at level one, and the purse full enough for every price, with no gift gems so that each gem price comes
// off the gems the HUD shows.
constexpr int kTeamLevel = 12, kHeroLevel = 20;
constexpr int kCoins = 5000, kGems = 300;
// The whetstone's errand, whose hand-in opens the training, and the refining stones', which opens the refining; the
// hero's first tree skill, learned at level one.
constexpr int kTheWhetstone = 9, kTheRefiningStones = 13;
constexpr int kHero = 0;
// The coins that pay for a reserve place too.
constexpr int kReserveCoins = 12000;
// The VIP level the sample's team skills are learned and raised from.
constexpr int kTeamSkillVip = 5;

void seedTheRole(standin::world::Role& role) {
    role.status.set_level(kTeamLevel);
    role.status.set_coin(kCoins);
    role.status.set_chargegem(kGems);
    role.status.set_giftgem(0);
    pb::PlayerCharacterInfo& hero = role.characters.front();
    hero.set_level(kHeroLevel);
    standin::world::wear(hero, kHelmetSite, {kCap, 1});
    standin::world::wear(hero, kWeaponSite, {kWandererBlade, 1});
    standin::world::wear(hero, kArmourSite, {kPaddedCoat, 1});
    role.completedMissions = {(std::int64_t{1} << (kTheWhetstone - 1)) | (std::int64_t{1} << (kTheRefiningStones - 1))};
    role.skills.treeLevels[kHero] = 1;
}

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() && townjourney::uncovered(driver);
}

// The bars' button of the site tapped, the bars unfolded first when they are folded.
void tapBarButton(journey::Driver& driver, int site) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); })) << townjourney::describeScreen(driver);
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    engine::Button* button = bars->getBarButton(site);
    ASSERT_NE(button, nullptr) << "site " << site;
    if (!bars->getIsShowingMenu()) {
        ASSERT_TRUE(driver.tap("menuBtn"));
    }
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    picks::tapNode(driver, button);
}

// The confirm dialog's question, which must read as given (when one is given), answered yes.
void answerYes(journey::Driver& driver, const std::string& question) {
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find(CCBPopupConfirmView::kYesName) != nullptr; }))
        << townjourney::describeScreen(driver);
    EXPECT_TRUE(question.empty() || driver.awaitText(question, kFps))
        << "the question is not \"" << question << "\"; " << townjourney::describeScreen(driver);
    driver.step(5);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
}

// Waits until the server has answered one more of the command than before.
void awaitAnswer(journey::Driver& driver, entrytest::EntryStage& stage, int cmd, std::size_t before) {
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(cmd) == before + 1 && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
}

void closedIntoTown(journey::Driver& driver, const char* closeButton) {
    driver.step(10);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    ASSERT_TRUE(driver.tap(closeButton)) << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !picks::hud(driver)->getIsHidingAll(); }))
        << townjourney::describeScreen(driver);
}

// A node's anchor point on the screen.
engine::Point anchorOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

engine::Point worldOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// One priced action played by taps: it reads the price where the screen shows it into `shown`, pays it, and
// returns to the quiet town.
using Play = std::function<void(journey::Driver&, entrytest::EntryStage&, std::string& shown)>;

// The equipment opened from its bar button, on one tab, with one worn piece chosen by its slot; null (with a failure)
// when a step does not come.
CCBPopupEquip* openOnPiece(journey::Driver& driver, int tab, int slotTag) {
    tapBarButton(driver, CCBVillageButtonView::SITE_EQUIPMENT);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    const auto equipment = [&] { return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag); };
    EXPECT_TRUE(awaitReply(driver, [&] { return equipment() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    CCBPopupEquip* popup = equipment();
    if (!popup) return nullptr;
    driver.step(20);
    driver.tapAt(worldOf(popup->getTabButton(tab)));
    EXPECT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(10);
    EXPECT_EQ(popup->getTab(), tab) << townjourney::describeScreen(driver);
    driver.tapAt(worldOf(popup->getChildByTag(slotTag)));
    EXPECT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(10);
    return popup;
}

// The equipment's level-up tab on the worn cap: the page's price, then its level-up button.
void levelUpTheCap(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    CCBPopupEquip* popup = openOnPiece(driver, CCBPopupEquip::kTabLevelUp, kHelmetSlot);
    ASSERT_TRUE(popup && !::testing::Test::HasFailure());
    CCBUpdateEquip* page = popup->getUpdateView();
    ASSERT_TRUE(page->getItem() && page->getItem()->itemId == kCap) << townjourney::describeScreen(driver);
    ASSERT_TRUE(page->getUseMoneyLabel()->isVisible());
    shown = page->getUseMoneyLabel()->getString();
    ASSERT_TRUE(entryscreens::shoot(driver, "ledger-level-up-" + shown + ".png"));
    EXPECT_FALSE(page->getCdTimeLabel()->isVisible() &&
                 page->getCdTimeLabel()->getString().find("locked") != std::string::npos)
        << page->getCdTimeLabel()->getString();
    const std::size_t before = stage.received(pb::CmdTypeUpgradeEqu);
    ASSERT_TRUE(driver.tap("updateButton"));
    awaitAnswer(driver, stage, pb::CmdTypeUpgradeEqu, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "equipClose");
}

// The equipment's upgrade tab on the worn blade: the materials' counts as the page lists them, then its upgrade
// button.
void upgradeTheBlade(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    CCBPopupEquip* popup = openOnPiece(driver, CCBPopupEquip::kTabUpgrade, kWeaponSlot);
    ASSERT_TRUE(popup && !::testing::Test::HasFailure());
    CCBUpgradeEquip* page = popup->getUpgradeView();
    ASSERT_TRUE(page && page->isVisible() && page->getItem() && page->getItem()->itemId == kWandererBlade)
        << townjourney::describeScreen(driver);
    for (int slot = 0; slot < 6; ++slot) {
        engine::Node* material = page->getUseItemNode()->getChildByTag(slot);
        const auto* count = material && material->isVisible()
                                ? material->getChildByTag<engine::Label>(CCBUpgradeEquip::kCountTag)
                                : nullptr;
        if (count) shown += (shown.empty() ? "" : " ") + count->getString();
    }
    ASSERT_TRUE(page->getUpgradeButton()->isEnabled());
    const std::size_t before = stage.received(pb::CmdTypeOpenItem);
    driver.tapAt(worldOf(page->getUpgradeButton()));
    awaitAnswer(driver, stage, pb::CmdTypeOpenItem, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "equipClose");
}

// The equipment's refining tab on the worn coat: its material choice filled from the material bag, the count of
// stones it asks for as the page shows it, then its refine button.
void refineTheCoat(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    CCBPopupEquip* popup = openOnPiece(driver, CCBPopupEquip::kTabRefining, kArmourSlot);
    ASSERT_TRUE(popup && !::testing::Test::HasFailure());
    CCBRefiningEquip* page = popup->getRefiningView();
    ASSERT_TRUE(page->getItem() && page->getItem()->itemId == kPaddedCoat && page->getOption())
        << townjourney::describeScreen(driver);
    picks::tapNode(driver, page->getSelectButton());
    ASSERT_TRUE(driver.awaitNode("selectOKBut", kFps)) << townjourney::describeScreen(driver);
    driver.step(10);
    const auto* bag = dynamic_cast<const CCBPopupRefiningBag*>(driver.find("selectOKBut")->getParent());
    ASSERT_NE(bag, nullptr);
    for (const auto& [place, view] : bag->getSlotViews()) {
        driver.tapAt(worldOf(view.get()));
        driver.step(3);
    }
    ASSERT_TRUE(driver.tap("selectOKBut"));
    driver.step(10);
    shown = page->getNumLabel()->getString();
    const std::size_t before = stage.received(pb::CmdTypeEquQualityUpgradeDo);
    picks::tapNode(driver, page->getUseButton());
    awaitAnswer(driver, stage, pb::CmdTypeEquQualityUpgradeDo, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "equipClose");
}

// A HUD button's popup, once it holds what it offers: its action asked, the question answered yes and the answer
// awaited; then the popup closed into the town.
void askedAndAnsweredYes(journey::Driver& driver, entrytest::EntryStage& stage, const char* hudButton,
                         const std::function<bool()>& offered, const char* actionButton, int command,
                         const std::string& question) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    ASSERT_TRUE(driver.tap(hudButton));
    ASSERT_TRUE(awaitReply(driver, [&] { return offered() && !ViewHelper::isLoading(); }));
    driver.step(15);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    const std::size_t before = stage.received(command);
    ASSERT_TRUE(driver.tap(actionButton));
    answerYes(driver, question);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, command, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "closeButton");
}

// The alchemy button, one alchemy asked and answered yes.
void oneAlchemy(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    shown = "Turn 10 gems into 1000 coins? (0 of 3 done today)";
    askedAndAnsweredYes(
        driver, stage, "openAlchemyBtn",
        [&] {
            const auto* alchemy = picks::hud(driver)->openPopupOf<CCBPopupAlchemyView>();
            return alchemy && alchemy->getStatus();
        },
        "alchemyBtn", pb::CmdTypeAlchemyDo, shown);
}

// The energy button, one purchase asked and answered yes.
void buyEnergy(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    shown = "Buy 60 energy for 10 gems?";
    askedAndAnsweredYes(
        driver, stage, "openPowerChargeBtn",
        [&] {
            const auto* energy = picks::hud(driver)->openPopupOf<CCBPopupPowerChargeView>();
            return energy && energy->hasOffer();
        },
        "powerBtn", pb::CmdTypeEnergyBuyDo, shown);
}

// The shop button's merchant, his ruby's price and its buy button.
void buyTheMerchantsRuby(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    ASSERT_TRUE(driver.tap("openMallBtn"));
    const auto merchant = [&] { return picks::popupOf<CCBPopupMysteryShop>(driver, CCBPopupMysteryShop::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return merchant() && merchant()->getSlot(1) && !ViewHelper::isLoading(); }));
    driver.step(15);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    CCBItemIcon* offer = merchant()->getSlot(1);
    ASSERT_EQ(offer->getItem()->itemId, kRuby);
    shown = offer->getPriceLabel()->getString();
    const std::size_t before = stage.received(pb::CmdTypeBuyItem);
    picks::tapNode(driver, offer->getBuyButton());
    awaitAnswer(driver, stage, pb::CmdTypeBuyItem, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "backButton");
}

// The picture drawn beside the price label of the text, which stands at the same point; null when there is none.
engine::Sprite* pictureBeside(engine::Node* panel, const std::string& text) {
    const engine::Node* price = nullptr;
    for (const auto& child : panel->getChildren())
        if (const auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == text)
            price = label;
    if (!price) return nullptr;
    for (const auto& child : panel->getChildren())
        if (auto* picture = dynamic_cast<engine::Sprite*>(child.get());
            picture && picture->getPosition().x == price->getPosition().x &&
            picture->getPosition().y == price->getPosition().y)
            return picture;
    return nullptr;
}

// Whether the middle of a node is drawn more yellow than blue in a captured frame, as the coins' picture is and the
// gems' is not.
bool drawnGolden(journey::Driver& driver, const engine::Node* node) {
    const engine::Ref<engine::Image> frame = driver.capture();
    if (!frame) return false;
    const engine::Size size = node->getContentSize();
    const engine::Point low = node->convertToWorldSpace({size.width / 4, size.height / 4});
    const engine::Point high = node->convertToWorldSpace({size.width * 3 / 4, size.height * 3 / 4});
    const float scale = float(frame->width()) / engine::Director::instance().getWinSize().width;
    long red = 0, blue = 0;
    const auto pixels = frame->data();
    for (int y = int(low.y * scale); y < int(high.y * scale); ++y) {
        for (int x = int(low.x * scale); x < int(high.x * scale); ++x) {
            const std::size_t at =
                (std::size_t(frame->height() - 1 - y) * std::size_t(frame->width()) + std::size_t(x)) * 4;
            red += pixels[at];
            blue += pixels[at + 2];
        }
    }
    return red > blue;
}

// The bag's rubies dragged onto its sell area, the sale asked and answered yes.
void sellTheRubies(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    CCBPopupBag* bag = ledger::openBag(driver);
    ASSERT_NE(bag, nullptr) << townjourney::describeScreen(driver);
    int place = -1;
    for (const auto& [index, view] : bag->getSlotViews())
        if (view->getItem() && view->getItem()->itemId == kRuby) place = index;
    ASSERT_GE(place, 0);
    // The rubies' information names what the sale pays: the amount beside the coins' picture.
    driver.tapAt(bag->slotPosition(place));
    ASSERT_TRUE(driver.await([&] { return bag->getItemInfoView() != nullptr; }, kFps));
    driver.step(5);
    engine::Sprite* currency = pictureBeside(bag->getItemInfoView()->getPanel(), "200");
    ASSERT_NE(currency, nullptr) << townjourney::describeScreen(driver);
    ASSERT_TRUE(entryscreens::shoot(driver, "ledger-ruby-information.png"));
    EXPECT_TRUE(drawnGolden(driver, currency)) << "the rubies' price stands beside the gems' picture";
    driver.tapAt({10, 10});
    ASSERT_TRUE(driver.await([&] { return bag->getItemInfoView() == nullptr; }, kFps));
    const std::size_t before = stage.received(pb::CmdTypeSellItem);
    driver.drag(bag->slotPosition(place), bag->sellPosition());
    shown = "Sell Ruby x1 for 200 coins?";
    answerYes(driver, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeSellItem, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(ledger::closeBag(driver));
}

// The character screen's training tab, one single training asked and answered yes, its result let go.
void trainOnce(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    tapBarButton(driver, CCBVillageButtonView::SITE_PLAYER);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto screen = [&] { return picks::popupOf<CCBPopupPlayerView>(driver, CCBPopupPlayerView::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return screen() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    const std::size_t shown1557 = stage.received(pb::CmdTypeCharacterUpgradeShow);
    driver.tapAt(worldOf(screen()->getTabButton(CCBPopupPlayerView::kTabReroll)));
    awaitAnswer(driver, stage, pb::CmdTypeCharacterUpgradeShow, shown1557);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(10);
    const std::size_t before = stage.received(pb::CmdTypeCharacterUpgradeRandom);
    ASSERT_TRUE(driver.tap("singleCleanBtn"));
    shown = "Train once for 100 coins?";
    answerYes(driver, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeCharacterUpgradeRandom, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(10);
    ASSERT_TRUE(driver.tap("singleClose"));
    closedIntoTown(driver, "rerollClose");
}

// The text a rich text view shows, its pieces run together.
std::string plainText(const ZNTextView* view) {
    std::string text;
    if (!view) return text;
    for (const auto& node : view->getNodes())
        if (const auto* label = dynamic_cast<const engine::Label*>(node.get())) text += label->getString();
    return text;
}

// The skills' tree of the hero: its first node's cost, then its raise button.
void raiseTheFirstSkill(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    tapBarButton(driver, CCBVillageButtonView::SITE_SKILLS);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto window = [&] { return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return window() && window()->getPoint(1) && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    picks::tapNode(driver, window()->getPoint(1)->getButton());
    driver.step(5);
    ASSERT_EQ(window()->getCurIndex(), 1) << townjourney::describeScreen(driver);
    shown = plainText(window()->getCostText());
    ASSERT_TRUE(window()->getUpgradeButton()->isVisible());
    const std::size_t before = stage.received(pb::CmdTypeSkillUpgrade);
    picks::tapNode(driver, window()->getUpgradeButton());
    awaitAnswer(driver, stage, pb::CmdTypeSkillUpgrade, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "skillBackButton");
}

// The draw button's screen, the moon chest's draw asked and answered yes, the reveal played through and the screen
// left by its back button.
void drawTheMoonChest(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kMoonChest = 4;
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    ASSERT_TRUE(driver.tap("openChestBtn"));
    const auto screen = [&] { return luckyjourney::drawScreen(driver); };
    ASSERT_TRUE(
        awaitReply(driver, [&] { return screen() && screen()->getCards().size() == 2 && !ViewHelper::isLoading(); }));
    driver.step(20);
    picks::tapNode(driver, screen()->getCards()[1]->getCheckButton());
    driver.step(25);
    CCBFragmentSection* moon = luckyjourney::sectionOf(screen(), kMoonChest);
    ASSERT_NE(moon, nullptr);
    const std::size_t before = stage.received(pb::CmdTypeLuckyBoxDo);
    picks::tapNode(driver, moon->getCheckButton());
    shown = "Draw for 30 gems?";
    answerYes(driver, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeLuckyBoxDo, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    luckyjourney::confirmEveryCard(driver, nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "backButton");
}

// Mara's shop row of her dialog, her first offer's price and its buy button, and back.
void buyFromMara(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kMara = 501;
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    MissionDialogCell* row = nullptr;
    for (const auto& view : picks::missionDialog(driver)->getRowViews())
        if (view->getButtonTag() == -1) row = view.get();
    ASSERT_NE(row, nullptr) << townjourney::describeScreen(driver);
    driver.tapAt(worldOf(row));
    const auto shop = [&] { return picks::popupOf<CCBPopupNormalShop>(driver, CCBPopupNormalShop::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return shop() && !ViewHelper::isLoading(); }));
    driver.step(15);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    // The price of the offer whose buy button is tapped: the label of its row.
    engine::Node* buy = driver.find("buyButton");
    ASSERT_NE(buy, nullptr);
    const engine::Label* price = nullptr;
    for (engine::Node* cell = buy->getParent(); cell && !price; cell = cell->getParent())
        for (const auto& child : cell->getChildren())
            if (child->getName() == "money") price = dynamic_cast<const engine::Label*>(child.get());
    ASSERT_NE(price, nullptr);
    shown = price->getString();
    const std::size_t before = stage.received(pb::CmdTypeBuyItem);
    ASSERT_TRUE(driver.tap("buyButton"));
    awaitAnswer(driver, stage, pb::CmdTypeBuyItem, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "backButton");
}

// The help picture a window lays over the scene the first time it is opened, or null.
CCBPopupHelper* helpPicture(const journey::Driver& driver) {
    for (const auto& child : driver.runningScene()->getChildren())
        if (auto* help = dynamic_cast<CCBPopupHelper*>(child.get())) return help;
    return nullptr;
}

// The skill window opened from its bar button on one of its tabs, past the help picture the tab shows the first
// time, once the tab's page holds what it shows; null (with a failure) when a step does not come.
CCBPopupSkill* openSkillsOn(journey::Driver& driver, int tab, const std::function<bool(CCBPopupSkill*)>& ready) {
    tapBarButton(driver, CCBVillageButtonView::SITE_SKILLS);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    const auto window = [&] { return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag); };
    EXPECT_TRUE(awaitReply(driver, [&] { return window() && window()->getPoint(1) && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    if (!window()) return nullptr;
    driver.step(20);
    EXPECT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    picks::tapNode(driver, window()->getTabButton(tab));
    EXPECT_TRUE(awaitReply(driver, [&] {
        return (helpPicture(driver) || ready(window())) && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    if (helpPicture(driver)) {
        driver.step(10);
        EXPECT_TRUE(driver.tap("helperBackButton"));
        EXPECT_TRUE(driver.await([&] { return helpPicture(driver) == nullptr; }, kFps));
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return ready(window()) && townjourney::uncovered(driver); }))
        << townjourney::describeScreen(driver);
    driver.step(10);
    return window();
}

// The open confirm dialog's message as it reads (its rich text's pieces run together); empty when none is up.
std::string confirmMessage(journey::Driver& driver) {
    if (!awaitReply(driver, [&] { return driver.find(CCBPopupConfirmView::kYesName) != nullptr; })) return {};
    driver.step(5);
    engine::Node* node = driver.find(CCBPopupConfirmView::kYesName);
    while (node && !dynamic_cast<CCBPopupConfirmView*>(node)) node = node->getParent();
    const std::function<const ZNTextView*(const engine::Node*)> message = [&](const engine::Node* at) {
        if (const auto* view = dynamic_cast<const ZNTextView*>(at)) return view;
        for (const auto& child : at->getChildren())
            if (const ZNTextView* found = message(child.get())) return found;
        return static_cast<const ZNTextView*>(nullptr);
    };
    return node ? plainText(message(node)) : std::string();
}

// The team page's skill learned at level one: its line of books held and needed, then its upgrade button; the
// books the page holds afterwards.
void raiseTheTeamSkill(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kTeamSkill = 2;
    CCBPopupSkill* window =
        openSkillsOn(driver, CCBPopupSkill::kTabTeam, [](CCBPopupSkill* w) { return w->getTeamPage()->hasData(); });
    ASSERT_NE(window, nullptr);
    CCBTeamSkill* team = window->getTeamPage();
    CCBDragSkill* icon = team->findListIcon(kTeamSkill);
    ASSERT_NE(icon, nullptr);
    picks::tapNode(driver, icon->getParent());
    driver.step(5);
    shown = team->getLabel(3)->getString();
    ASSERT_TRUE(team->getUpgradeButton()->isVisible() && team->getUpgradeButton()->isEnabled()) << shown;
    const std::size_t before = stage.received(pb::CmdTypeTeamSkillLearn);
    picks::tapNode(driver, team->getUpgradeButton());
    awaitAnswer(driver, stage, pb::CmdTypeTeamSkillLearn, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(team->levelOf(kTeamSkill), 2);
    shown += "; " + team->getSkillBookLabel()->getString();
    closedIntoTown(driver, "skillBackButton");
}

// The support page's second slot, locked: its unlock question, which names the slot's price, answered yes.
void openTheSecondSupportSlot(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    CCBPopupSkill* window = openSkillsOn(driver, CCBPopupSkill::kTabSupport,
                                         [](CCBPopupSkill* w) { return w->getSupportPage()->hasData(); });
    ASSERT_NE(window, nullptr);
    CCBSupportSkill* support = window->getSupportPage();
    CCBDragSkill* lock = support->findSlotIcon(CCBDragSkill::kFirstSlot + 1);
    ASSERT_TRUE(lock && lock->locked);
    const std::size_t before = stage.received(pb::CmdTypeUnlockRes);
    picks::tapNode(driver, lock->getParent());
    shown = confirmMessage(driver);
    answerYes(driver, "");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeUnlockRes, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(support->getData()->supportskilllist_size(), 2);
    closedIntoTown(driver, "skillBackButton");
}

// The support page's first hero: his upgrade popup's fragments needed and held, its upgrade button, and what it
// holds afterwards.
void raiseTheSupportSkill(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kSupportHero = 1;
    CCBPopupSkill* window = openSkillsOn(driver, CCBPopupSkill::kTabSupport,
                                         [](CCBPopupSkill* w) { return w->getSupportPage()->hasData(); });
    ASSERT_NE(window, nullptr);
    CCBSupportSkill* support = window->getSupportPage();
    CCBDragSkill* icon = support->findListIcon(kSupportHero);
    ASSERT_NE(icon, nullptr);
    picks::tapNode(driver, icon->getParent());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return support->getSkillUpgrdae(kSupportHero) && support->getFlightsUnderway() == 0 && !ViewHelper::isLoading();
    }));
    driver.step(5);
    picks::tapNode(driver, support->getUpgradeButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return window->getSupportUpdateView() && !ViewHelper::isLoading(); }));
    driver.step(15);
    CCBPopupSupportSkillUpdate* upgrade = window->getSupportUpdateView();
    shown = upgrade->getCountLabel()->getString();
    const std::size_t before = stage.received(pb::CmdTypeSupportSkillLearn);
    picks::tapNode(driver, upgrade->getUpdateButton());
    awaitAnswer(driver, stage, pb::CmdTypeSupportSkillLearn, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return upgrade->isUpgraded(); })) << townjourney::describeScreen(driver);
    shown += "; " + upgrade->getCountLabel()->getString();
    ASSERT_TRUE(driver.tap("supportUpdateBackButton"));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return window->getSupportUpdateView() == nullptr && !ViewHelper::isLoading(); }));
    closedIntoTown(driver, "skillBackButton");
}

// The first button under the node whose title reads so, depth first; null when there is none.
engine::Button* buttonTitled(engine::Node* node, const std::string& title) {
    if (auto* button = dynamic_cast<engine::Button*>(node); button && button->getCurrentTitle() == title) return button;
    for (const auto& child : node->getChildren())
        if (engine::Button* found = buttonTitled(child.get(), title)) return found;
    return nullptr;
}

// The pets' menu's entry tapped, and the popup it opens once it has come in, past the help picture it shows the
// first time; null (with a failure) when a step does not come.
template <class Popup>
Popup* openFromThePetsMenu(journey::Driver& driver, const char* entry) {
    tapBarButton(driver, CCBVillageButtonView::SITE_PETS);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(driver.awaitNode(entry, kFps)) << townjourney::describeScreen(driver);
    driver.step(15);
    EXPECT_TRUE(driver.tap(entry));
    const auto popup = [&] { return picks::hud(driver)->openPopupOf<Popup>(); };
    EXPECT_TRUE(awaitReply(driver, [&] { return popup() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    if (driver.find("helpBack")) {
        EXPECT_TRUE(driver.tap("helpBack"));
        driver.step(10);
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    return popup();
}

// The pet popup closed by its X, into the quiet town.
void closedByItsX(journey::Driver& driver, engine::Node* popup) {
    driver.step(10);
    engine::Button* close = buttonTitled(popup, "X");
    ASSERT_NE(close, nullptr);
    picks::tapNode(driver, close);
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !picks::hud(driver)->getIsHidingAll(); }))
        << townjourney::describeScreen(driver);
}

// The bag card of the first shown card of that monster not chosen yet, tapped.
void tapTheNextCard(journey::Driver& driver, CCBPetBagView* bag, int monsterId) {
    for (const engine::Ref<CCBDragPetCardView>& view : bag->getPetViews()) {
        ScrollItem* item = CCBPetBagView::itemOf(view.get());
        if (!item || !item->isVisible() || view->getPetCard()->mID != monsterId || view->isSelectPet()) continue;
        driver.tapAt(anchorOf(item));
        driver.step(20);
        return;
    }
    FAIL() << "no card of monster " << monsterId << " is shown";
}

// The pets' menu's pet bag, the hero's third site, locked: its unlock question, which names the site's price,
// answered yes; then the popup's close.
void openThePetSite(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kThirdSite = CCBPopupEquipPetView::kFirstSite + 2;
    CCBPopupEquipPetView* pets = openFromThePetsMenu<CCBPopupEquipPetView>(driver, "petBagBtn");
    ASSERT_TRUE(pets && pets->getSiteButton(kThirdSite) && !::testing::Test::HasFailure());
    const std::size_t before = stage.received(pb::CmdTypeUnlockRes);
    picks::tapNode(driver, pets->getSiteButton(kThirdSite));
    shown = confirmMessage(driver);
    answerYes(driver, "");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeUnlockRes, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedByItsX(driver, pets);
}

// The pets' merge: two slimes chosen, the ruby slot's chooser and its ruby, the merge button, and the animation's
// panel closed; then the popup's close.
void mergeTwoSlimesWithARuby(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kSlime = 1001;
    CCBPopupMergePetView* merge = openFromThePetsMenu<CCBPopupMergePetView>(driver, "petMergeBtn");
    ASSERT_TRUE(merge && !::testing::Test::HasFailure());
    tapTheNextCard(driver, merge->getPetBagView(), kSlime);
    tapTheNextCard(driver, merge->getPetBagView(), kSlime);
    ASSERT_TRUE(merge->getMainCard() && merge->getSecondCard());
    driver.tapAt(anchorOf(merge->getGemSlot(CCBPopupMergePetView::kRubySlotTag)));
    driver.step(10);
    CCBPopupUseItemView* chooser = nullptr;
    for (const auto& child : merge->getParent()->getChildren())
        if (!chooser) chooser = dynamic_cast<CCBPopupUseItemView*>(child.get());
    ASSERT_NE(chooser, nullptr);
    driver.tapAt(anchorOf(chooser->getButton(0)));
    driver.step(10);
    shown = merge->getChosenRuby() ? "a ruby chosen" : "no ruby chosen";
    const std::size_t before = stage.received(pb::CmdTypeMergePet);
    driver.tapAt(anchorOf(merge->getMergeButton()));
    awaitAnswer(driver, stage, pb::CmdTypeMergePet, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBPopupMergePetAniView* animation = nullptr;
    ASSERT_TRUE(driver.await(
        [&] {
            for (const auto& child : merge->getParent()->getChildren())
                if (!animation) animation = dynamic_cast<CCBPopupMergePetAniView*>(child.get());
            return animation && animation->isTextShown();
        },
        400));
    driver.step(5);
    driver.tapAt({533, 320});
    driver.step(5);
    closedByItsX(driver, merge);
}

// The team button's popup, its first reserve place's lock: the unlock question, which names the place's price,
// answered yes; then the popup's close.
void openTheFirstReservePlace(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kFirstReserve = 4;
    tapBarButton(driver, CCBVillageButtonView::SITE_TEAM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto team = [&] { return picks::popupOf<CCBPopupSelectPlayer>(driver, CCBPopupSelectPlayer::kTownTag); };
    ASSERT_TRUE(awaitReply(driver, [&] { return team() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(30);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    engine::Node* lock = team()->getChildByTag(CCBPopupSelectPlayer::kUnlockTagBase + kFirstReserve);
    ASSERT_TRUE(lock && lock->isVisible());
    const std::size_t before = stage.received(pb::CmdTypeUnlockRes);
    picks::tapNode(driver, lock);
    shown = confirmMessage(driver);
    answerYes(driver, "");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeUnlockRes, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedByItsX(driver, team());
}

// The arena, opened as its NPC opens it: its challenges' plus, the price question answered yes, then its back.
void buyAnArenaChallenge(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_OPEN_ARENA));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenajourney::arena(driver) && !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    const std::size_t before = stage.received(pb::CmdTypeRefreshUse);
    ASSERT_TRUE(driver.tap("addButton"));
    shown = "Spend 10 gems for more arena challenges?";
    answerYes(driver, shown);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeRefreshUse, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closedIntoTown(driver, "backButton");
}

// The union's town left by its way home, into the town that shows the purse.
void homeFromTheUnion(journey::Driver& driver) {
    const VillageScene* unionTown = picks::town(driver);
    driver.step(15);
    ASSERT_TRUE(driver.tap("villageBack"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::town(driver) && picks::town(driver) != unionTown && townIsQuiet(driver) &&
               !picks::hud(driver)->getIsHidingAll();
    })) << townjourney::describeScreen(driver);
    EXPECT_FALSE(Village::instance()->isUnionVillage());
}

// The union button of a member, into his union's town, and the own row of a building's keeper tapped.
void intoTheUnionsBuilding(journey::Driver& driver, int keeper) {
    tapBarButton(driver, CCBVillageButtonView::SITE_UNION);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return Village::instance()->isUnionVillage() && townIsQuiet(driver); }))
        << townjourney::describeScreen(driver);
    driver.step(15);
    ASSERT_TRUE(picks::tapNpc(driver, keeper));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    MissionDialogCell* row = nullptr;
    for (const auto& view : picks::missionDialog(driver)->getRowViews())
        if (!row && view->getButtonTag() == -1) row = view.get();
    ASSERT_NE(row, nullptr) << townjourney::describeScreen(driver);
    driver.tapAt(worldOf(row));
}

// The union's hall, from its steward: its contribution popup with 100 coins and 5 gems typed and paid in; the
// union's funds the hall shows before and after; then home.
void payIntoTheUnion(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kHallSteward = 701;
    intoTheUnionsBuilding(driver, kHallSteward);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto hall = [&] { return picks::hud(driver)->openPopupOf<CCBPopupUnionView>(); };
    ASSERT_TRUE(awaitReply(driver, [&] { return hall() && hall()->getCurUnion() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(15);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    const auto funds = [&] {
        return std::to_string(hall()->getCurUnion()->coin) + " coins, " + std::to_string(hall()->getCurUnion()->gem) +
               " gems";
    };
    shown = "funds " + funds();
    picks::tapNode(driver, hall()->getContributeButton());
    ASSERT_TRUE(driver.awaitNode("contributeYes", kFps)) << townjourney::describeScreen(driver);
    driver.step(10);
    auto* popup = dynamic_cast<CCBPopupContribute*>(driver.find("contributeYes")->getParent());
    ASSERT_NE(popup, nullptr);
    for (const auto& [box, amount] : {std::pair{popup->getCoinBox(), "100"}, std::pair{popup->getGemBox(), "5"}}) {
        picks::tapNode(driver, box);
        driver.type(amount);
        driver.pressReturn();
        driver.step(3);
    }
    const std::size_t before = stage.received(pb::CmdTypeUnionRaiseFunds);
    ASSERT_TRUE(driver.tap("contributeYes"));
    awaitAnswer(driver, stage, pb::CmdTypeUnionRaiseFunds, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(10);
    shown += ", then " + funds();
    closedIntoTown(driver, "unionBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    homeFromTheUnion(driver);
}

// The union's check-in, from its bell keeper: the player's own seat, then a guest hired for the next seat, the
// question naming his price answered yes; then home.
void hireAGuestAtTheCheckIn(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    constexpr int kBellKeeper = 705;
    intoTheUnionsBuilding(driver, kBellKeeper);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto checkIn = [&] { return picks::hud(driver)->openPopupOf<CCBPopupUnionCheckIn>(); };
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn() && checkIn()->getCheckData() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(15);
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver); }));
    std::size_t before = stage.received(pb::CmdTypeUnionCheckinDo);
    picks::tapNode(driver, checkIn()->getSeatButton(2));
    awaitAnswer(driver, stage, pb::CmdTypeUnionCheckinDo, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return checkIn()->isDone(); }));
    driver.step(10);
    ASSERT_EQ(checkIn()->getSeatButton(3)->getCurrentTitle(), "Hire");
    before = stage.received(pb::CmdTypeUnionCheckinDo);
    picks::tapNode(driver, checkIn()->getSeatButton(3));
    shown = confirmMessage(driver);
    answerYes(driver, "");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitAnswer(driver, stage, pb::CmdTypeUnionCheckinDo, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(6 * kFps);  // the check-in's toasts rise away
    closedIntoTown(driver, "checkInBack");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    homeFromTheUnion(driver);
}

// The union button of a player without a union: the union list's founding, its price as the name popup says it,
// a name typed and OK, into the new union's town.
void foundAUnion(journey::Driver& driver, entrytest::EntryStage& stage, std::string& shown) {
    tapBarButton(driver, CCBVillageButtonView::SITE_UNION);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto list = [&] { return picks::hud(driver)->openPopupOf<CCBPopupUnionList>(); };
    ASSERT_TRUE(awaitReply(driver, [&] { return list() && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(15);
    ASSERT_TRUE(driver.tap("createUnionButton"));
    ASSERT_TRUE(driver.awaitNode("okBtn", kFps));
    driver.step(10);
    auto* input = dynamic_cast<CCBPopupInput*>(driver.find("okBtn")->getParent());
    ASSERT_NE(input, nullptr);
    shown = "Founding costs 500 coins";
    EXPECT_TRUE(driver.hasText(shown)) << townjourney::describeScreen(driver);
    picks::tapNode(driver, input->getTextBox());
    driver.type("Night Owls");
    driver.pressReturn();
    const std::size_t before = stage.received(pb::CmdTypeCreateUnion);
    ASSERT_TRUE(driver.tap("okBtn"));
    awaitAnswer(driver, stage, pb::CmdTypeCreateUnion, before);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return Village::instance()->isUnionVillage() && townIsQuiet(driver); }))
        << townjourney::describeScreen(driver);
    // The union's town shows no purse.
    homeFromTheUnion(driver);
}

struct Charge {
    const char* action;
    Play play;
    // The price as the screen shows it, and what the HUD's purse and the bag's counts then move by, worked out from
    // the content tables.
    std::string shown;
    ledger::Purse purse;
    ledger::Counts bag;
    // A draw's prizes fall where they fall (coins, items, heroes, but never gems): only its gems are compared.
    bool gemsOnly = false;
};

// Plays each charge in turn by one role seeded so and logged in again, comparing the HUD's purse and the bag's
// counts before and after with what the charge gives.
template <std::size_t N>
void playEach(const std::function<void(standin::world::Role&)>& seed, const Charge (&charges)[N]) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> session;
    tutorialroad::enterChanged(stage, session, seed);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver& driver = *session;
    for (const Charge& charge : charges) {
        SCOPED_TRACE(charge.action);
        const std::optional<ledger::Counts> bagBefore = ledger::openBagAndCount(driver);
        const std::optional<ledger::Purse> purseBefore = ledger::hudPurse(driver);
        ASSERT_TRUE(bagBefore && purseBefore) << townjourney::describeScreen(driver);
        std::string shown;
        charge.play(driver, stage, shown);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(shown, charge.shown);
        const std::optional<ledger::Purse> purseAfter = ledger::hudPurse(driver);
        const std::optional<ledger::Counts> bagAfter = ledger::openBagAndCount(driver);
        ASSERT_TRUE(bagAfter && purseAfter) << townjourney::describeScreen(driver);
        const ledger::Purse moved = ledger::change(*purseBefore, *purseAfter);
        if (charge.gemsOnly) {
            EXPECT_EQ(moved.gems, charge.purse.gems);
            EXPECT_EQ(moved.giftGems, charge.purse.giftGems);
            continue;
        }
        EXPECT_EQ(moved, charge.purse);
        EXPECT_EQ(ledger::change(*bagBefore, *bagAfter), charge.bag);
    }
    townjourney::endSession();
}

// Each priced action, played in turn by one role through the screens a player uses: the price the screen shows is
// the one the sample's tables give, and the HUD and the bag then move by that price and no more.
TEST(LedgerChargesJourney, EveryActionTakesThePriceItsScreenShows) {
    // The cap's level-up price is its item value row's "#value*8" at its level (8, then 16); an alchemy takes the
    // 10 gems of the server's offer for the 1000 coins of the exchange table's first level; an energy purchase the
    // first purchase's 10 gems for 60; the blade's upgrade line takes the sample bag's two rubies and five red
    // potions and nothing else; the coat's refining the three stones its option asks for; the merchant's ruby is 20
    // gems; and the item table buys that ruby back for 200 coins.
    // Both gem labels of the HUD show all the gems. The single training costs the 100 coins of its unlock rule; the
    // hero's first tree skill,
    // "#value*100", costs 200 at its second level. The moon chest's draw is the 30 gems its box offers; Mara's first
    // offer a red potion for 100 coins.
    const Charge charges[] = {
        {"gear level-up from level 1", levelUpTheCap, "8", {-8, 0, 0, 0}, {}},
        {"gear level-up from level 2", levelUpTheCap, "16", {-16, 0, 0, 0}, {}},
        {"alchemy", oneAlchemy, "Turn 10 gems into 1000 coins? (0 of 3 done today)", {1000, -10, -10, 0}, {}},
        {"energy", buyEnergy, "Buy 60 energy for 10 gems?", {0, -10, -10, 60}, {}},
        {"the blade's upgrade", upgradeTheBlade, "2/2 5/5", {0, 0, 0, 0}, {{kRuby, -2}, {kRedPotion, -5}}},
        {"the coat's refining", refineTheCoat, "3/3", {0, 0, 0, 0}, {{kRefiningStone, -3}}},
        {"the merchant's ruby", buyTheMerchantsRuby, "20", {0, -20, -20, 0}, {{kRuby, 1}}},
        {"the ruby sold", sellTheRubies, "Sell Ruby x1 for 200 coins?", {200, 0, 0, 0}, {{kRuby, -1}}},
        {"Mara's red potion", buyFromMara, "100", {-100, 0, 0, 0}, {{kRedPotion, 1}}},
        {"the moon chest's draw", drawTheMoonChest, "Draw for 30 gems?", {0, -30, -30, 0}, {}, true},
        {"a single training", trainOnce, "Train once for 100 coins?", {-100, 0, 0, 0}, {}},
        {"the first skill from level 1", raiseTheFirstSkill, "Cost: 200Coins", {-200, 0, 0, 0}, {}},
    };
    playEach(seedTheRole, charges);
}

// Each priced action of the skills, the team, the pets, the arena and the union, played as above by a role of the VIP
// level the sample's team skills ask.
TEST(LedgerChargesJourney, EveryUnlockAndRaiseTakesThePriceItsScreenShows) {
    // The team skill at level one asks the 20 books of its table row of level two ("Books 60/20") and leaves 40; the
    // team's first reserve place the 8000 coins of its unlock rule; the support page's second slot the 2000 coins of
    // its unlock rule; the support skill's raise the ten fragments its popup names of the 25 held; the hero's third pet
    // site the 20 gems of its unlock rule; a merge of two pets the ruby chosen for it; one more arena challenge the 10
    // gems its question names; founding a union the 500 coins the name popup says; a payment into the union's funds
    // what the player typed, which the funds gain; and a guest hired at the union's check-in the 20 gems its question
    // names, after the player's own seat has paid him the check-in's 300 coins.
    const Charge charges[] = {
        {"the team skill from level 1", raiseTheTeamSkill, "Books 60/20; Skill books: 40", {}, {}},
        {"the first reserve place",
         openTheFirstReservePlace,
         "Ready to open (from level 12)Coins: 8000 (you have 12000)",
         {-8000, 0, 0, 0},
         {}},
        {"the second support slot",
         openTheSecondSupportSlot,
         "Ready to open (from level 3)Coins: 2000 (you have 4000)",
         {-2000, 0, 0, 0},
         {}},
        {"the support skill from level 1",
         raiseTheSupportSkill,
         "Fragments needed 10, held 25; Fragments needed 10, held 15",
         {},
         {}},
        {"the third pet site",
         openThePetSite,
         "Ready to open (from level 1)Gems: 20 (you have 300)",
         {0, -20, -20, 0},
         {}},
        {"two slimes merged with a ruby", mergeTwoSlimesWithARuby, "a ruby chosen", {}, {{kRuby, -1}}},
        {"one more arena challenge",
         buyAnArenaChallenge,
         "Spend 10 gems for more arena challenges?",
         {0, -10, -10, 0},
         {}},
        {"a union founded", foundAUnion, "Founding costs 500 coins", {-500, 0, 0, 0}, {}},
        {"100 coins and 5 gems paid into the union",
         payIntoTheUnion,
         "funds 5000 coins, 100 gems, then 5100 coins, 105 gems",
         {-100, -5, -5, 0},
         {}},
        {"a guest hired at the union's check-in",
         hireAGuestAtTheCheckIn,
         "Hire a guest for this seat for 20 gems?",
         {300, -20, -20, 0},
         {}},
    };
    playEach(
        [](standin::world::Role& role) {
            seedTheRole(role);
            role.status.set_viplevel(kTeamSkillVip);
            role.status.set_coin(kReserveCoins);
        },
        charges);
}

}  // namespace
