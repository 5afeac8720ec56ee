#include <gtest/gtest.h>

#include "action/ActionRunner.h"
#include "app/common/GameCommon.h"
#include "battle/BattleFixture.h"
#include "battle/world/World.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "ccb/game/CCBDropBoxView.h"
#include "core/Object.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "io/FileUtils.h"
#include "net/NetTestHost.h"
#include "net/SocketManager.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/ui/Contrast.h"
#include "support/ui/SampleScreenContext.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

pb::PbItemCard card(int item, int num) {
    pb::PbItemCard c;
    c.set_itemid(item);
    c.set_num(num);
    return c;
}

pb::Result pickReply(int id, int price, bool more) {
    pb::ObjData data;
    data.set_id(id);
    data.set_num(price);
    data.set_flag(more);
    pb::Result result;
    result.set_cmd(pb::CmdTypeBattleBoxOpen);
    result.set_code(pb::CODE_SUCCESS);
    result.set_obj(protocol::serializePartial(data));
    return result;
}

pb::Result refusal(const char* text) {
    pb::Result result;
    result.set_cmd(pb::CmdTypeBattleBoxOpen);
    result.set_code(pb::CODE_ERROR_9997);
    result.set_msg(text);
    return result;
}

void answer(CCBDropBoxView* view, const pb::Result& result) { view->handleNetworkResult(&result); }

// The draw on a stage of its own over the sample's screens, its actions run by hand; the requests it queues are
// counted and dropped.
class ChapterDropBox : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        battletest::useSampleBattleData();
        SocketManager::instance()->disConnect();
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        World::instance()->setLogId("fight-7");
        stage_ = engine::Scene::create();
        stage_->onEnter();
    }
    void TearDown() override {
        sentPicks();
        stopAll(stage_);
        stage_->onExit();
        stage_.reset();
        SocketManager::instance()->disConnect();
        SampleScreenContext::TearDown();
    }

    engine::Ref<CCBDropBoxView> open(std::vector<pb::PbItemCard> rewards) {
        engine::Ref<CCBDropBoxView> view = CCBDropBoxView::createView();
        EXPECT_NE(view, nullptr);
        if (!view) return view;
        stage_->addChild(view);
        view->initWith(nullptr, std::move(rewards));
        return view;
    }
    // The pick requests queued since the last look.
    int sentPicks() {
        int picks = 0;
        while (auto request = SocketManager::instance()->readFrist()) {
            if (request->cmd() == pb::CmdTypeBattleBoxOpen) ++picks;
            SocketManager::instance()->removeCmd(request->seqId());
        }
        return picks;
    }
    // Pending calls hold their nodes; none may outlive the test.
    static void stopAll(engine::Node* node) {
        node->stopAllActions();
        for (engine::Node* child : node->getChildren()) stopAll(child);
    }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) engine::ActionRunner::instance().update(1.0f / 30);
    }
    static void tap(engine::Layer* layer, engine::Point at) {
        engine::Touch touch(0, at, at);
        layer->onTouchBegan(&touch);
        layer->onTouchEnded(&touch);
    }
    static engine::Point centreOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    engine::Ref<engine::Scene> stage_;

private:
    nettest::NetTestHost device_;
};

// No card shows before the first reply names the pick; the cards then lie face up in rows of three from (330, 402)
// downwards, the columns the back's width plus 40 apart and the rows 0.95 of its height, and are dealt face down.
TEST_F(ChapterDropBox, TheFirstPickIsAskedForBeforeSevenCardsAreLaidInRowsOfThree) {
    std::vector<pb::PbItemCard> rewards;
    for (int i = 0; i < 7; ++i) rewards.push_back(card(7001, i + 1));
    engine::Ref<CCBDropBoxView> view = open(rewards);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sentPicks(), 1);
    EXPECT_TRUE(view->getCards().empty());

    answer(view, pickReply(4, 10, true));
    ASSERT_EQ(view->getCards().size(), 7u);
    const std::string back = GameCommon::getCcbResroucePath("dropbox", "lottery_back.png");
    const float w = GameCommon::getImageWidth(back.c_str());
    const float h = GameCommon::getImageHeight(back.c_str());
    ASSERT_GT(w, 0);
    const engine::Point expected[] = {{330, 402},
                                      {370 + w, 402},
                                      {410 + 2 * w, 402},
                                      {330, 402 - 0.95f * h},
                                      {370 + w, 402 - 0.95f * h},
                                      {410 + 2 * w, 402 - 0.95f * h},
                                      {330, 402 - 1.9f * h}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(view->getCards()[i]->getMovingTarget().x, expected[i].x) << i;
        EXPECT_NEAR(view->getCards()[i]->getMovingTarget().y, expected[i].y, 0.01) << i;
        EXPECT_TRUE(view->getCards()[i]->isFrontShown()) << i;
    }
    EXPECT_FALSE(view->isReady());
    // The deal: 7 × 0.3 + 1.0 s to the turn, 0.8 s to the gathering, 0.5 s to the deal back.
    run(3.0f);
    EXPECT_FALSE(view->isReady());
    run(1.6f);
    EXPECT_TRUE(view->isReady());
    for (const auto& c : view->getCards()) EXPECT_FALSE(c->isFrontShown());
    run(0.5f);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(view->getCards()[i]->getPosition().x, expected[i].x, 0.5) << i;
}

// Whichever card is tapped, it reveals the reward the reply named; the overlay then takes no further pick.
// Without a further pick offered, "again" and the price are hidden and "finish" stands in the middle.
TEST_F(ChapterDropBox, ATapRevealsTheNamedRewardWhicheverCardItIs) {
    engine::Ref<CCBDropBoxView> view = open({card(7001, 1), card(3011, 1), card(9003, 2)});
    answer(view, pickReply(2, 0, false));
    // Taps while the deal runs pick nothing.
    tap(view, centreOf(view->getCards()[0]));
    EXPECT_EQ(view->getRewardView(), nullptr);
    run(5);
    ASSERT_TRUE(view->isReady());
    CCBDropBox* tapped = view->getCards()[0];
    tap(view, centreOf(tapped));
    CCBDropBoxRewardView* overlay = view->getRewardView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(view->getOpenedCount(), 1u);
    EXPECT_EQ(overlay->getCard()->getItemId(), 9003);
    EXPECT_FALSE(tapped->isVisible());
    EXPECT_FALSE(overlay->getAgainButton()->isVisible());
    EXPECT_FALSE(overlay->getPriceLabel()->isVisible());
    EXPECT_FLOAT_EQ(overlay->getFinishButton()->getPosition().x, 533);
    tap(view, centreOf(view->getCards()[1]));
    EXPECT_EQ(view->getOpenedCount(), 1u);
    // The revealed card flies to the middle, raised by 30, and turns over.
    run(1.5f);
    EXPECT_FLOAT_EQ(overlay->getCard()->getPosition().x, 533);
    EXPECT_FLOAT_EQ(overlay->getCard()->getPosition().y, 350);
    EXPECT_TRUE(overlay->getCard()->isFrontShown());

    // Holding the revealed card shows its item until the finger lifts.
    engine::Touch hold(0, centreOf(overlay->getCard()), centreOf(overlay->getCard()));
    overlay->onTouchBegan(&hold);
    auto* info = dynamic_cast<CCBPopupItemInfo*>(overlay->getInfoPopup());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getItem()->getItemID(), 9003);
    EXPECT_EQ(info->getParent(), overlay);
    overlay->onTouchEnded(&hold);
    EXPECT_EQ(overlay->getInfoPopup(), nullptr);
}

// A first reply that fails or does not parse, a reward place outside the list: each would leave the paused battle
// without a way on, so the draw closes.
TEST_F(ChapterDropBox, ADrawThatCannotGoOnCloses) {
    {
        engine::Ref<CCBDropBoxView> view = open({card(7001, 1)});
        answer(view, refusal("No card is left to draw"));
        EXPECT_TRUE(view->isClosing());
    }
    {
        engine::Ref<CCBDropBoxView> view = open({card(7001, 1)});
        pb::Result garbled = pickReply(0, 0, false);
        garbled.set_obj("\xff\xff\xff");
        answer(view, garbled);
        EXPECT_TRUE(view->isClosing());
    }
    {
        engine::Ref<CCBDropBoxView> view = open({card(7001, 1), card(3011, 1)});
        answer(view, pickReply(5, 0, false));
        run(5);
        tap(view, centreOf(view->getCards()[0]));
        EXPECT_EQ(view->getRewardView(), nullptr);
        EXPECT_TRUE(view->isClosing());
    }
}

// Two rewards: "again" marks the last pick, and its reply opens the remaining card by itself, without a new deal.
// A paid pick that is refused keeps the overlay and the price, which the next successful reply reports once.
TEST_F(ChapterDropBox, AgainOnTheLastPickOpensTheRemainingCardByItself) {
    engine::Ref<CCBDropBoxView> view = open({card(7001, 1), card(3011, 1)});
    sentPicks();
    answer(view, pickReply(1, 10, true));
    run(5);
    CCBDropBox* other = view->getCards()[1];
    tap(view, centreOf(view->getCards()[0]));
    CCBDropBoxRewardView* overlay = view->getRewardView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getAgainButton()->isVisible());
    EXPECT_EQ(overlay->getCost(), 10);
    run(1.5f);
    overlay->onAgain(nullptr, 0);
    EXPECT_EQ(sentPicks(), 1);
    EXPECT_TRUE(view->isLastBox());
    EXPECT_EQ(view->getLastCard(), other);
    EXPECT_EQ(view->getPendingCost(), 10);

    answer(view, refusal("Not enough gems"));
    EXPECT_EQ(view->getRewardView(), overlay);
    EXPECT_FALSE(view->isClosing());
    EXPECT_EQ(view->getPendingCost(), 10);

    answer(view, pickReply(0, 20, false));
    EXPECT_EQ(view->getPendingCost(), 0);
    ASSERT_NE(view->getRewardView(), nullptr);
    EXPECT_NE(view->getRewardView(), overlay);
    EXPECT_EQ(view->getRewardView()->getCard()->getItemId(), 7001);
    EXPECT_EQ(view->getOpenedCount(), 2u);
    EXPECT_EQ(view->getCards().size(), 1u);
}

// A card still moving when the cards are turned is turned at once, so that none is dealt face up and unpickable.
TEST_F(ChapterDropBox, CardsStillMovingAtTheTurnAreTurnedWithoutAnimation) {
    engine::Ref<CCBDropBoxView> view = open({card(7001, 1), card(3011, 1)});
    answer(view, pickReply(0, 0, false));
    view->getCards()[1]->startMovingAniWithDuration(30);
    view->startStep2();
    for (const auto& c : view->getCards()) EXPECT_FALSE(c->isFrontShown());
    EXPECT_FALSE(view->getCards()[0]->isAnimating());
}

// Item fronts take their frame from the quality (equipment skipping frame 3) and show "name Xn" for a count above
// one; a currency front draws its icon from a plain file, and so does every later front of the same card.
TEST_F(ChapterDropBox, FrontsShowFrameNameAndCount) {
    engine::Ref<CCBDropBox> box = CCBDropBox::createView();
    ASSERT_NE(box, nullptr);
    pb::PbItemCard potions = card(7001, 3);
    box->initFrontFaceWith(&potions, DROP_BOX_FRONT_ITEM);
    EXPECT_EQ(box->getItemNameLabel()->getString(), "Red potion X3");
    EXPECT_EQ(box->getItemNum(), 3);
    EXPECT_FALSE(box->usesPlainIconFiles());
    pb::PbItemCard unknown = card(424242, 1);
    box->cleanFront();
    box->initFrontFaceWith(&unknown, DROP_BOX_FRONT_ITEM);
    EXPECT_EQ(box->getItemNameLabel()->getString(), "");
    EXPECT_EQ(box->getItemId(), 424242);
    pb::PbItemCard coins = card(0, -5);
    box->initFrontFaceWith(&coins, DROP_BOX_FRONT_COIN);
    EXPECT_EQ(box->getItemNameLabel()->getString(), "Coins");
    EXPECT_TRUE(box->usesPlainIconFiles());
    box->initFrontFaceWith(&potions, DROP_BOX_FRONT_ITEM);
    EXPECT_TRUE(box->usesPlainIconFiles());
    box->cleanFront();
    EXPECT_EQ(box->getItemId(), -1);
}

// A reward's name reads on the card of every quality, the plainest too: its light colour stands out from the
// card's face by 3 to 1 at least.
TEST_F(ChapterDropBox, TheNameReadsOnTheCardOfEveryQuality) {
    engine::Ref<CCBDropBox> box = CCBDropBox::createView();
    ASSERT_NE(box, nullptr);
    const engine::Color3B ink = box->getItemNameLabel()->getColor();
    for (int quality = 1; quality <= 5; ++quality) {
        const std::string file = "ccb/ccbResources/dropbox/lottery_card" + std::to_string(quality) + ".png";
        const engine::Color4B face = uitest::middleOf(file);
        ASSERT_EQ(face.a, 255) << file;
        EXPECT_GE(uitest::contrast(uitest::luminance(ink.r, ink.g, ink.b), uitest::luminance(face.r, face.g, face.b)),
                  3.0)
            << file;
    }
}

}  // namespace
