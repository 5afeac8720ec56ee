/*
 * Drives a CCBGameView over a prepared battle world and checks what it displays: the combo, the
 * remaining time, markers for members and monsters out of view, fight tips and the auto-move
 * toggle. The ChapterHud tests change the world's timers, flags, positions or hit points, as a
 * rule call refreshView so that the view picks the change up, and then read the view's getters.
 * The plain tests need no stage: they exercise the clock's blinking, the combo digits' layout and
 * the digit pictures alone. The current chapter is shared state, so the fixture resets it after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/ComboNumView.h"
#include "chapter/HudFixture.h"
#include "data/text/LoadingDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "widget/Button.h"

namespace {

using hudtest::HudStage;

class ChapterHud : public HudStage {
protected:
    // The base stage has to stand before the view is created over it. A fatal failure in SetUp
    // makes the test framework skip the test body, which is why the tests use hud without checking
    // it again.
    void SetUp() override {
        HudStage::SetUp();
        hud = CCBGameView::createView();
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override {
        // The reference to the view is dropped first, while the world it reads from still stands;
        // only then does the base take the stage down.
        hud = nullptr;
        ChapterMgr::instance().setCurChapter(0);
        HudStage::TearDown();
    }
    // Writes the count straight into the world's timers instead of landing hits. The step of 0
    // refreshes the view without letting any time pass, so nothing but the count can cause the
    // change.
    void showCombo(int count) {
        world->timers().comboCount = count;
        hud->refreshView(0);
    }
    // Comparing textures by pointer works because the cache hands out one texture for one name:
    // the view and the test both get theirs through it.
    engine::Texture* strip(const char* name) { return engine::TextureCache::instance().addImage(name); }

    engine::Ref<CCBGameView> hud;
};

TEST_F(ChapterHud, TheComboShowsFromThreeAndTakesTheBigPicturesFromTen) {
    engine::Layer* combo = hud->getComboLayer();
    ASSERT_NE(combo, nullptr);
    // Two is the highest count that shows nothing. It is not remembered either: the last count
    // stays 0, so the step to 3 is seen as a new combo.
    showCombo(2);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(hud->getLastComboCount(), 0);

    showCombo(3);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(hud->getComboNumView()->getComboNum(), 3);
    EXPECT_FALSE(hud->getComboNumView()->isBig());
    EXPECT_EQ(hud->getComboText()->getTexture(), strip("ccb/ccbResources/game/combo1.png"));

    // Ten is the first count with two digits. The digit view and the picture of the text have to
    // switch together, so both are checked at this count and at 3.
    showCombo(10);
    EXPECT_EQ(hud->getComboNumView()->getComboNum(), 10);
    EXPECT_TRUE(hud->getComboNumView()->isBig());
    EXPECT_EQ(hud->getComboText()->getTexture(), strip("ccb/ccbResources/game/combo2.png"));
}

TEST_F(ChapterHud, AComboThatEndsIsHiddenAndTheNextOneShowsFromThreeAgain) {
    showCombo(3);
    world->resetCombo();
    // No refresh lies between the reset and this check, so the reset itself has to reach the view
    // and hide the layer.
    EXPECT_FALSE(hud->getComboLayer()->isVisible());
    EXPECT_EQ(hud->getLastComboCount(), 0);
    // The count remembered is cleared with the combo: an equal count of the next combo shows at once.
    showCombo(3);
    EXPECT_TRUE(hud->getComboLayer()->isVisible());
    EXPECT_EQ(hud->getLastComboCount(), 3);
}

// Time adds up only below the threshold: the full second at 20.0 s leaves nothing behind, or the
// step at 19.7 s would already turn the clock red. From there 0.25 + 0.25 reaches half a second
// and gives red, the next two quarters give white, and a single step of 0.5 gives red again. The
// result of tick tells whether the colour changed in this step, while red keeps the colour between
// steps.
TEST(ChapterClockBlink, BelowAThirdOfTheLimitItTurnsRedThenWhiteEveryHalfSecond) {
    struct Step {
        float remain, dt;
        bool changed, red;
    };
    // A limit of 60 s: the threshold lies at 19.8 s.
    const std::vector<Step> steps = {
        {20.0f, 1.0f, false, false}, {19.7f, 0.25f, false, false}, {19.5f, 0.25f, true, true},
        {19.0f, 0.25f, false, true}, {18.7f, 0.25f, true, false},  {18.2f, 0.5f, true, true},
    };
    ClockBlink clock;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(clock.tick(steps[i].remain, 60, steps[i].dt), steps[i].changed) << i;
        EXPECT_EQ(clock.red, steps[i].red) << i;
    }
    // A limit of 0 means the fight has no clock. Although the remaining time is negative and 4
    // steps of 0.5 s add up to two seconds, the colour must never change.
    ClockBlink unlimited;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(unlimited.tick(-5.0f, 0, 0.5f));
}

TEST_F(ChapterHud, TheTimerStopsOnceTheEnemiesAreCleared) {
    engine::Label* timer = hud->getRemainTimeText();
    ASSERT_NE(timer, nullptr);
    // The word is a marker the view would not write itself. If it survives a refresh, the view
    // left the label alone; the second refresh, with the flag taken back, overwrites it and so
    // proves that the flag was what stopped the timer.
    timer->setString("frozen");
    world->flags().allCleared = true;
    hud->refreshView(1.0f);
    EXPECT_EQ(timer->getString(), "frozen");
    world->flags().allCleared = false;
    hud->refreshView(1.0f);
    EXPECT_EQ(timer->getString(), "00:00");
}

// Marker numbers follow the order of the edges, not the slots. Slots 1 and 3 are beyond the left
// edge and take markers 1 and 2, then slot 2 beyond the right edge takes marker 3, so marker 2
// shows job 3. The second marker on the left stands 86 lower than the first (402 to 316), while
// the right side starts again at 402. Markers on the right are mirrored by a negative x scale.
TEST_F(ChapterHud, MembersOutOfViewGetMarkersLeftFirstThenRight) {
    const float left = view.origin.x;
    const float right = view.origin.x + view.size.width;
    addMember(1, 1, left - 100);
    addMember(2, 2, right + 100);
    addMember(3, 3, left - 300);
    hud->refreshView(0);
    const float width = hud->getContentSize().width;
    struct Expected {
        int number, job;
        engine::Point at;
        bool left;
    };
    for (const Expected& e :
         {Expected{1, 1, {40, 402}, true}, Expected{2, 3, {40, 316}, true}, Expected{3, 2, {width - 40, 402}, false}}) {
        CCBPlayerLoc* marker = hud->getPlayerMarker(e.number);
        ASSERT_NE(marker, nullptr) << e.number;
        EXPECT_TRUE(marker->isVisible()) << e.number;
        EXPECT_EQ(marker->getJob(), e.job) << e.number;
        EXPECT_FLOAT_EQ(marker->getPosition().x, e.at.x) << e.number;
        EXPECT_FLOAT_EQ(marker->getPosition().y, e.at.y) << e.number;
        EXPECT_FLOAT_EQ(marker->getScaleX(), e.left ? 0.6f : -0.6f) << e.number;
    }
    // Back in view, every marker hides; a fallen member off screen has none either.
    for (int slot = 1; slot <= 3; ++slot) world->getMyModel(slot)->setPosition(left + 100.0f * slot, hudtest::kGround);
    // Slot 2 goes back beyond the right edge, where a living member would get a marker. Its marker
    // can therefore stay hidden only because the member has fallen.
    world->getMyModel(2)->setPosition(right + 100, hudtest::kGround);
    world->getMyModel(2)->setHP(0);
    world->getMyModel(2)->checkDie();
    hud->refreshView(0);
    for (int number = 1; number <= 3; ++number) EXPECT_FALSE(hud->getPlayerMarker(number)->isVisible()) << number;
}

// Members and a monster all beyond one edge: the three member markers stand above and below the monster counter
// of that edge, and none of them covers it.
TEST_F(ChapterHud, MemberMarkersLeaveTheMonsterCounterOfTheirEdgeClear) {
    const float left = view.origin.x;
    const float right = view.origin.x + view.size.width;
    for (int slot = 1; slot <= 3; ++slot) addMember(slot, slot, 0);
    Model* monster = addMonster(2001, 0);
    ASSERT_NE(monster, nullptr);
    for (const bool onLeft : {true, false}) {
        SCOPED_TRACE(onLeft ? "left" : "right");
        // The members stand 40 apart from the monster's place. On the left this gives 160, 120 and
        // 80 beyond the edge, on the right 240, 280 and 320, so the whole team stays out of view
        // on either side.
        const float beyond = onLeft ? left - 200 : right + 200;
        for (int slot = 1; slot <= 3; ++slot)
            world->getMyModel(slot)->setPosition(beyond + 40.0f * static_cast<float>(slot), hudtest::kGround);
        monster->setPosition(beyond, hudtest::kGround);
        hud->refreshView(0);
        CCBMonsterLoc* counter = hud->getMonsterMarker(onLeft);
        ASSERT_NE(counter, nullptr);
        // Visibility is asserted before the boxes are compared, since two boxes that do not meet
        // prove nothing when one of the markers is not shown.
        ASSERT_TRUE(counter->isVisible());
        for (int number = 1; number <= 3; ++number) {
            CCBPlayerLoc* marker = hud->getPlayerMarker(number);
            ASSERT_NE(marker, nullptr) << number;
            ASSERT_TRUE(marker->isVisible()) << number;
            EXPECT_FALSE(marker->boundingBox().intersects(counter->boundingBox())) << number;
        }
    }
}

TEST_F(ChapterHud, MonstersBeyondAnEdgeAreCountedOnThatSide) {
    const float left = view.origin.x;
    const float right = view.origin.x + view.size.width;
    ASSERT_NE(addMonster(2001, left), nullptr);  // on the edge: inside
    addMonster(2002, left - 10);
    addMonster(2003, left - 400);
    addMonster(2004, right + 1);
    Model* fallen = addMonster(2005, right + 50);
    fallen->setHP(0);
    fallen->checkDie();
    addMember(1, 1, right + 80);  // the player's side is never counted
    // The first entry counts the left side, the second the right. On the left 2002 and 2003 count
    // and 2001, exactly on the edge, does not; on the right 2004 counts from one unit beyond,
    // while the fallen 2005 and the member do not.
    const std::array<int, 2> counts = CCBGameView::countMonstersOutside(view);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);

    hud->refreshView(0);
    CCBMonsterLoc* leftMarker = hud->getMonsterMarker(true);
    CCBMonsterLoc* rightMarker = hud->getMonsterMarker(false);
    ASSERT_NE(leftMarker, nullptr);
    ASSERT_NE(rightMarker, nullptr);
    EXPECT_EQ(leftMarker->getCountLabel()->getString(), "2");
    EXPECT_TRUE(leftMarker->pointsLeft());
    EXPECT_FLOAT_EQ(leftMarker->getPosition().x, 52);
    EXPECT_FLOAT_EQ(rightMarker->getPosition().x, hud->getContentSize().width - 52);
    EXPECT_FALSE(rightMarker->pointsLeft());
    // A side whose monsters are gone hides its marker.
    world->getModel(2004)->setHP(0);
    world->getModel(2004)->checkDie();
    hud->refreshView(0);
    EXPECT_FALSE(rightMarker->isVisible());
    EXPECT_TRUE(leftMarker->isVisible());
}

TEST_F(ChapterHud, TheFirstSubChapterShowsOneTipOfEachTypeInTurn) {
    ASSERT_TRUE(LoadingDataMgr::instance().loadMessage());
    struct Case {
        int chapter;
        std::size_t tips;
    };
    // The sample has tips of both types for 101, one of type 3 for 105 and none for 103.
    for (const Case& c : {Case{101, 2}, Case{105, 1}, Case{103, 0}}) {
        ChapterMgr::instance().setCurChapter(c.chapter);
        hud->showFightTip();
        ASSERT_EQ(hud->getFightTips().size(), c.tips) << c.chapter;
        if (c.tips == 0) continue;
        // One of each type, the type-3 tip first.
        EXPECT_EQ(hud->getFightTips()[0].messageType, 3) << c.chapter;
        ASSERT_NE(hud->getFightTipView(), nullptr);
        EXPECT_EQ(hud->getFightTipView()->getTipLabel()->getString(), hud->getFightTips()[0].messageText);
        // Ending a tip moves the index on even when no tip follows: for 105 it becomes 1, equal to
        // the size of the list, so the text of a second tip is compared only when there are two.
        hud->fightTipDone();
        EXPECT_EQ(hud->getFightTipIndex(), 1);
        if (c.tips == 2) {
            EXPECT_EQ(hud->getFightTipView()->getTipLabel()->getString(), hud->getFightTips()[1].messageText);
        }
    }
}

TEST_F(ChapterHud, TheAutoMoveToggleFollowsTheMemberAndIgnoresAnEmptyPosition) {
    Model* member = addMember(2, 2, view.origin.x + 200);
    ASSERT_TRUE(member->motion().movable);
    hud->pressMove(2);
    EXPECT_FALSE(member->motion().movable);
    hud->pressMove(2);
    EXPECT_TRUE(member->motion().movable);
    // Places 1 and 3 hold no member. Pressing them must neither fail nor reach the member in place
    // 2, who stays movable.
    hud->pressMove(1);
    hud->pressPlayer(3);
    EXPECT_TRUE(member->motion().movable);
}

TEST(ChapterComboDigits, DigitsSitOneCellApartFromTheBigStripFromTen) {
    // A fresh view holds no combo and lays out no glyphs at all, not a single 0.
    ComboNumView digits;
    EXPECT_TRUE(digits.layout(36).empty());
    digits.setComboNum(12);
    EXPECT_STREQ(digits.stripName(), ComboNumView::kBigStrip);
    const std::vector<ComboNumView::Glyph> glyphs = digits.layout(36);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].digit, 1);
    EXPECT_FLOAT_EQ(glyphs[0].x, 0);
    EXPECT_EQ(glyphs[1].digit, 2);
    EXPECT_FLOAT_EQ(glyphs[1].x, 36);
    digits.setComboNum(9);
    EXPECT_STREQ(digits.stripName(), ComboNumView::kSmallStrip);
}

// The digits stand one cell apart, so a combo of 22 reads as one number only when a digit fills most of its cell: the
// space beside a "2" of either sample strip is at most a third of the cell, not the wide gap of "2 2".
TEST(ChapterComboDigits, TheSamplesDigitsFillTheirCellsSoThatTwoReadAsOneNumber) {
    for (const char* file : {"combo3.png", "combo4.png"}) {
        const std::string path = std::string(VELTRANE_SAMPLE_ASSETS) + "/ccb/ccbResources/game/" + file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // The braces keep this from being read as a function declaration, and since iterators are
        // no bytes, the constructor taking a range is chosen.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        engine::Ref<engine::Image> strip = engine::Image::createWithBytes(bytes, path);
        ASSERT_NE(strip, nullptr) << file;
        // The strip holds ten digits of equal width side by side, starting with 0, so the digit 2
        // begins at twice the cell width.
        const int cell = strip->width() / 10;
        // The start values are the wrong way round on purpose: in a cell without a solid pixel
        // last stays below first, and the assertion after the loops reports it.
        int first = cell, last = -1;
        for (int x = 0; x < cell; ++x)
            for (int y = 0; y < strip->height(); ++y)
                if (strip->pixel(2 * cell + x, y).a > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, first) << file << ": no digit 2";
        // Multiplying instead of dividing keeps the comparison exact in whole numbers. With a cell
        // of 36, a digit 24 wide leaves 12 and passes with 36 <= 36; one 23 wide leaves 13 and
        // fails with 39.
        EXPECT_LE(3 * (cell - (last - first + 1)), cell) << file << ": the 2 is " << last - first + 1 << " of " << cell;
    }
}

}  // namespace
