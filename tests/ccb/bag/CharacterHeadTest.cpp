/*
 * Checks the character card, its HP/MP bar and the item slot by building the views and reading
 * their child nodes back. A card test first writes a character record with roster(), because
 * initWith() takes the shown level from that record by character id, and then creates the card and
 * looks at its labels, marks and touch answers. Tests that need frames or touch positions also
 * hang the card on the stage's scene and take it off at the end. The width arithmetic of the bar
 * is checked without a view, through static functions.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "input/Touch.h"
#include "player/item/Item.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using characterscreens::Roster;

// Boxes that share more than an edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so boxes that only touch do not count: with one box ending at y
    // 40 and the next starting at 40, 40 > 40 fails and the result is false.
    return a.maxX() > b.minX() && b.maxX() > a.minX() && a.maxY() > b.minY() && b.maxY() > a.minY();
}

// Edges are inclusive here, so a box that reaches exactly to the border of the outer one is still
// inside.
bool inside(const engine::Rect& outer, const engine::Rect& box) {
    return box.minX() >= outer.minX() && box.maxX() <= outer.maxX() && box.minY() >= outer.minY() &&
           box.maxY() <= outer.maxY();
}

TEST(ChapterHpMpBar, BarsAreCutToTheirShareCappedAndEmptyWithoutAMaximum) {
    struct Case {
        int hp, mp, maxHp, maxMp;
        float hpWidth, mpWidth;
    };
    // Full widths of 300: a negative HP and an MP of 0 draw as one point; HP 0 stays empty.
    const Case cases[] = {
        {50, 0, 100, 300, 150, 1}, {150, 300, 100, 300, 300, 300}, {-5, -2, 100, 300, 3, 1},
        {0, 10, 100, 300, 0, 10},  {40, 40, 0, -3, 0, 0},          {100, 300, 100, 300, 300, 300},
    };
    // The smallest drawn share is one point of the value, not one pixel: HP -5 of 100 gives 300 *
    // 1 / 100 = 3, and MP 0 of 300 gives 300 * 1 / 300 = 1. A maximum of 0 or below gives 0 before
    // the share matters.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CCBHpMpBar::hpWidth(300, c.hp, c.maxHp), c.hpWidth) << c.hp << "/" << c.maxHp;
        EXPECT_FLOAT_EQ(CCBHpMpBar::mpWidth(300, c.mp, c.maxMp), c.mpWidth) << c.mp << "/" << c.maxMp;
    }
}

class ChapterCharacterHead : public Roster {};

TEST_F(ChapterCharacterHead, TheBarOfTheScreenFileIsCutAndTheHeadCarriesOne) {
    roster({{1, 12, 0, 100}});
    engine::Ref<CCBHpMpBar> bar = CCBHpMpBar::createView();
    ASSERT_NE(bar, nullptr);
    // The full width has to be read before initWith(), which resizes this same node.
    const float full = bar->getHpBar()->getContentSize().width;
    bar->initWith(50, 0, 100, 300);
    EXPECT_FLOAT_EQ(bar->getHpBar()->getContentSize().width, full / 2);
    bar->initWith(50, 50, 0, 100);
    EXPECT_FLOAT_EQ(bar->getHpBar()->getContentSize().width, 0);

    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    // The first argument ends up as the card's job, and the holder must contain a single bar
    // afterwards.
    head->initHpMpBar(1, 10, 10, 100, 100);
    EXPECT_EQ(head->getJob(), 1);
    ASSERT_EQ(head->getBarHolder()->getChildren().size(), 1u);
}

// The portrait, the level and the HP/MP bar lie in bands of their own inside the card, the level written as wide
// as it gets.
TEST_F(ChapterCharacterHead, LevelPortraitAndBarDoNotOverlap) {
    roster({{1, 99, 0, 100}});
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    head->initWith(1, 0, nullptr);
    head->initHpMpBar(1, 10, 10, 100, 100);
    ASSERT_EQ(head->getLevelLabel()->getString(), "LV:99");
    const engine::Rect card({0, 0}, head->getContentSize());
    engine::Node* bar = head->getBarHolder()->getChildren().front().get();
    // The bar's position is relative to its holder, so the holder's position is added to bring the
    // box into the card's coordinates, where the portrait and the level are measured.
    const engine::Rect barBox(head->getBarHolder()->getPosition() + bar->getPosition(), bar->getContentSize());
    const engine::Rect portrait = head->getHeadSprite()->boundingBox();
    const engine::Rect level = head->getLevelLabel()->boundingBox();
    for (const engine::Rect& box : {portrait, level, barBox}) EXPECT_TRUE(inside(card, box));
    EXPECT_FALSE(overlap(level, portrait)) << level.minY() << ".." << level.maxY() << " " << portrait.minY() << ".."
                                           << portrait.maxY() << " " << portrait.size.width;
    EXPECT_FALSE(overlap(level, barBox));
    EXPECT_FALSE(overlap(portrait, barBox));
}

TEST_F(ChapterCharacterHead, StatesSetTheirMarks) {
    roster({{1, 12, 0, 100}});
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    head->initWith(1, 0, nullptr);
    struct Case {
        int state;
        bool bar, black, dead, mark;
    };
    // Columns are bar, black cover, dead mark and state mark. The dead mark and the state mark
    // exclude each other, and the bar shows just where the cover does not.
    const Case cases[] = {{CCBBagHead::kStateDead, false, true, true, false},
                          {CCBBagHead::kStateFree, true, false, false, false},
                          {CCBBagHead::kStateInTeam, false, true, false, true},
                          {CCBBagHead::kStateInTraining, false, true, false, true}};
    for (const Case& c : cases) {
        head->setState(c.state);
        EXPECT_EQ(head->getBarHolder()->isVisible(), c.bar) << c.state;
        EXPECT_EQ(head->getBlackCover()->isVisible(), c.black) << c.state;
        EXPECT_EQ(head->getDeadMark()->isVisible(), c.dead) << c.state;
        EXPECT_EQ(head->getStateMark()->isVisible(), c.mark) << c.state;
    }
    // Another state changes no mark.
    head->setState(9);
    EXPECT_EQ(head->getState(), 9);
    EXPECT_TRUE(head->getStateMark()->isVisible());
    EXPECT_TRUE(head->getBlackCover()->isVisible());
}

TEST_F(ChapterCharacterHead, LevelLabelShowsTheRecordAndOnlyARiseCelebrates) {
    roster({{1, 12, 0, 100}});
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    head->initWith(1, 0, nullptr);
    EXPECT_EQ(head->getLevelLabel()->getString(), "LV:12");
    // The label already shows 12 from initWith(), so setting 12 again is no rise; 13 is greater
    // than the shown level and starts the effect.
    head->refreshLevelLabel(12);
    EXPECT_FALSE(head->getLevelUpEffect()->isVisible());
    head->refreshLevelLabel(13);
    EXPECT_TRUE(head->getLevelUpEffect()->isVisible());
    EXPECT_EQ(head->getLevelLabel()->getString(), "LV:13");
    EXPECT_EQ(head->getShownLevel(), 13);
}

TEST_F(ChapterCharacterHead, APressCountsOnlyInsideTheVisibleRectangle) {
    roster({{1, 12, 0, 100}});
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    int presses = 0;
    head->initWith(1, 0, [&presses](engine::Object*, unsigned) { ++presses; });
    head->setPosition(100, 100);
    stage.scene->addChild(head.get());
    // Both points name one place, with y counted from the top and from the bottom of 640 points:
    // 640 - 490 = 150. The card stands at (100, 100), so the touch lands on it.
    engine::Touch inside(1, {150, 490}, {150, 150});
    // No list has given it a rectangle yet: the touch is left to the list.
    EXPECT_FALSE(head->onTouchBegan(&inside));
    // This rectangle covers y 100 to 140 and the touch is at 150: on the card, but in a part the
    // list has scrolled out of view.
    head->setVisibleRect(engine::Rect(100, 100, 100, 40));
    EXPECT_FALSE(head->onTouchBegan(&inside));
    EXPECT_EQ(presses, 0);
    head->setVisibleRect(engine::Rect(0, 0, 1066, 640));
    EXPECT_TRUE(head->onTouchBegan(&inside));
    EXPECT_EQ(presses, 1);
    // The visible rectangle now covers this touch too, so the refusal comes from the card's own
    // box.
    engine::Touch outside(2, {250, 490}, {250, 150});
    EXPECT_FALSE(head->onTouchBegan(&outside));
    head->removeFromParent();
}

TEST_F(ChapterCharacterHead, AShakeEndsWithItsCallbackOnceAndTapMarksToggleTheCover) {
    roster({{1, 12, 0, 100}});
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    ASSERT_NE(head, nullptr);
    head->initWith(1, 0, nullptr);
    stage.scene->addChild(head.get());
    int ends = 0;
    head->startShakeAni1([&ends] { ++ends; });
    // A start during a running shake is ignored along with its callback. Had the second one run as
    // well, ends would be 11 instead of 1.
    head->startShakeAni1([&ends] { ends += 10; });
    EXPECT_TRUE(head->isShaking());
    driver.step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(head->isShaking());
    EXPECT_FALSE(head->getTapFrame()->isVisible());

    // The frame and the black cover are opposites under setBeTap(): marking shows the frame and
    // lifts the cover, unmarking does the reverse.
    head->setBeTap(true);
    EXPECT_TRUE(head->getTapFrame()->isVisible());
    EXPECT_FALSE(head->getBlackCover()->isVisible());
    head->setBeTap(false);
    EXPECT_FALSE(head->getTapFrame()->isVisible());
    EXPECT_TRUE(head->getBlackCover()->isVisible());
    head->removeFromParent();
}

class ChapterItemSlot : public Roster {};

TEST_F(ChapterItemSlot, CountsFromTwoSelectionMarksAndAnUnfilledIndex) {
    engine::Ref<CCBDragItem> slot = CCBDragItem::createView();
    ASSERT_NE(slot, nullptr);
    // Until initWithItem() gives the slot an index, -1 stands for an unfilled one.
    EXPECT_EQ(slot->getViewIndex(), -1);
    engine::Ref<Item> single = Item::createItem(7001, 1);
    ASSERT_NE(single, nullptr);
    slot->initWithItem(single.get(), 3);
    EXPECT_EQ(slot->getViewIndex(), 3);
    EXPECT_EQ(slot->getCountLabel()->getString(), "");
    engine::Ref<Item> pair = Item::createItem(7001, 1);
    pair->count = 2;
    slot->initWithItem(pair.get(), 4);
    EXPECT_EQ(slot->getCountLabel()->getString(), "2");

    // The mark and the flag are separate: showSelectedImage(true) shows the mark but clears the
    // flag, so setSelected(true) has to come after it for isSelected() to hold.
    slot->setSelected(true);
    slot->showSelectedImage(true);
    EXPECT_FALSE(slot->isSelected());
    EXPECT_TRUE(slot->getSelectionMark()->isVisible());
    slot->setSelected(true);
    EXPECT_TRUE(slot->isSelected());

    // Dragging leaves the picture without frame and count; ending the drag brings the frame back.
    slot->setDraging(true);
    EXPECT_FALSE(slot->getQualityFrame()->isVisible());
    EXPECT_FALSE(slot->getCountLabel()->isVisible());
    slot->setDraging(false);
    EXPECT_TRUE(slot->getQualityFrame()->isVisible());
    slot->showUpdateLevel(5);
    EXPECT_EQ(slot->getUpdateLevelLabel()->getString(), "5");
    // Visibility is read from the label's parent, the node that is switched together with the
    // number.
    EXPECT_TRUE(slot->getUpdateLevelLabel()->getParent()->isVisible());
}

}  // namespace
