#include <gtest/gtest.h>

#include "ccb/bag/BagUseReveal.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// The sample's pet egg and treasure chest, in bag slots of their own.
constexpr int kPetEgg = 180070;
constexpr int kTreasureChest = 180090;

template <class Popup>
Popup* revealOf(const journey::Driver& driver) {
    auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
    if (!scene || !scene->getVillageView()) return nullptr;
    for (engine::Node* child : scene->getVillageView()->getChildren())
        if (auto* popup = dynamic_cast<Popup*>(child)) return popup;
    return nullptr;
}

// What the bag does when its use button is pressed: it notes the item and sends the use.
void use(int itemId, int slot) {
    BagUseReveal::instance().noteUse({itemId, 1, false});
    Network::instance()->useItem(itemId, slot);
}

engine::Point onScreen(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// From the town, the use of an egg reveals its three pets: smashed, flashed and dealt into the grid; its button
// closes it. The use of a chest reveals the coins and the three items of its row; its back button closes it. The
// town then still answers touches.
TEST(MinigameItemUseJourney, AnEggAndAChestRevealWhatTheyHeldAndTheTownGoesOn) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);

    use(kPetEgg, 0);
    ASSERT_TRUE(awaitReply(driver, [&] { return revealOf<CCBPopupSmashEggs>(driver) != nullptr; }))
        << townjourney::describeScreen(driver);
    CCBPopupSmashEggs* eggs = revealOf<CCBPopupSmashEggs>(driver);
    EXPECT_EQ(eggs->getEggSprites().size(), 3u);
    ASSERT_TRUE(driver.await([&] { return eggs->getCardViews().size() == 2; }, 300));
    driver.step(12);
    ASSERT_TRUE(entryscreens::shoot(driver, "minigame-eggs-reveal.png"));
    ASSERT_TRUE(driver.await([&] { return eggs->getButton()->isVisible(); }, 120));
    driver.step(10);
    ASSERT_EQ(eggs->getCardViews().size(), 3u);
    EXPECT_EQ(eggs->getCardViews()[1]->getPetCard()->mRarity, 5);
    driver.tapAt(onScreen(eggs->getButton()));
    ASSERT_TRUE(driver.await([&] { return revealOf<CCBPopupSmashEggs>(driver) == nullptr; }, 30));

    use(kTreasureChest, 1);
    ASSERT_TRUE(awaitReply(driver, [&] { return revealOf<CCBPopupOpenBoxAnimation>(driver) != nullptr; }));
    CCBPopupOpenBoxAnimation* box = revealOf<CCBPopupOpenBoxAnimation>(driver);
    ASSERT_EQ(box->getRewardCards().size(), 4u);
    EXPECT_EQ(box->getRewardCards()[0]->getItemId(), -1);
    EXPECT_EQ(CCBPopupOpenBoxAnimation::getBoxFragmentId(), 14103);
    ASSERT_TRUE(driver.await([&] { return box->getBackButtonDelay() >= 0; }, 120));
    // The cards land 0.1 s apart, the last one 0.5 s after the box opened, just before the back button shows.
    CCBDropBox* last = box->getRewardCards().back().get();
    ASSERT_TRUE(driver.await([&] { return last->getPosition() == last->getMovingTarget(); }, 60));
    ASSERT_TRUE(entryscreens::shoot(driver, "minigame-treasure-box-reveal.png"));
    ASSERT_TRUE(driver.await([&] { return box->getBackButton()->isVisible(); }, 60));
    driver.tapAt(onScreen(box->getBackButton()));
    ASSERT_TRUE(driver.await([&] { return revealOf<CCBPopupOpenBoxAnimation>(driver) == nullptr; }, 30));
    EXPECT_EQ(stage.received(pb::CmdTypeOpenItem), 2u);

    townjourney::openChapters(driver);
    townjourney::closePopups(driver);
}

}  // namespace
