/*
 * Shows one bag or character widget for each menu name. A name goes through kEntries to its member
 * function, which creates the view and hands it to placeInDisplay. Plain screens need no more than
 * that, while the widgets that show values are filled from the constants below. Where filling
 * follows placing, the pointer that placeInDisplay returns is tested first, as it can be null.
 */
#include "devtools/character/BagTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupChangeEquipAni.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/village/CCBVillage.h"
#include "scene/LayerColor.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/widget/AutoScrollLabelTTF.h"

namespace {

// The bag head's sample: the first job, HP 20 of 40, MP 50 of 120.
constexpr int kHeadJob = 0;
// The order is that of the initHpMpBar arguments: both current values, then both maxima. All are
// ints, so a swapped pair would still compile.
constexpr int kHeadHp = 20, kHeadMp = 50, kHeadMaxHp = 40, kHeadMaxMp = 120;

constexpr engine::Size kScrollSize{100, 300};
constexpr engine::Point kScrollAt{300, 100};
// The scroll layer's content, taller than the layer so that the arrows show.
constexpr engine::Size kScrollContentSize{200, 500};
// The last channel is full alpha, so the dark blue block hides what lies behind it and its edges
// can be followed while scrolling.
constexpr engine::Color4B kScrollContentColor{0, 0, 100, 255};

constexpr engine::Size kMarqueeSize{200, 50};
constexpr engine::Point kMarqueeAt{300, 100};
constexpr float kMarqueeFontSize = 40;

// The three bars: a tenth, nine tenths, and more than the maximum (shown full).
struct SampleBar {
    // Vertical distance from the screen centre, which keeps the three bars apart.
    float dy;
    int hp, mp, maxHp, maxMp;
};
constexpr std::array<SampleBar, 3> kSampleBars{{
    {-200, 10, 10, 100, 100},
    {0, 90, 10, 100, 100},
    {100, 120, 10, 100, 100},
}};

// The strings are both the menu labels and the lookup keys, so a new step needs only a row here,
// and the array size must grow with it.
constexpr std::array<TestEntry<BagTest>, 15> kEntries{{
    {"bagView", &BagTest::bagView},
    {"cleanPointSingle", &BagTest::cleanPointSingle},
    {"cleanPointBatch", &BagTest::cleanPointBatch},
    {"propertyView", &BagTest::propertyView},
    {"confirmView", &BagTest::confirmView},
    {"bagHead", &BagTest::bagHead},
    {"scroll", &BagTest::scroll},
    {"equip", &BagTest::equip},
    {"characterProperty", &BagTest::characterProperty},
    {"autoScrollLabel", &BagTest::autoScrollLabel},
    {"villageView", &BagTest::villageView},
    {"smashEggs", &BagTest::smashEggs},
    {"hpmpBar", &BagTest::hpmpBar},
    {"openBoxAnimation", &BagTest::openBoxAnimation},
    {"changeEquipAni", &BagTest::changeEquipAni},
}};

}  // namespace

void BagTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<BagTest>(kEntries, names); }

void BagTest::subTestSelected(const char* name) { runEntry<BagTest>(*this, kEntries, name); }

std::string BagTest::confirmMessage() {
    // The first word is already in place, so the loop starts at 1 and adds the other 208, each
    // with its blank in front. That gives 209 * 4 + 208 = 1044 characters with no blank at either
    // end.
    std::string message = "test";
    for (int i = 1; i < kConfirmWords; ++i) message += " test";
    return message;
}

void BagTest::bagView() { placeInDisplay(*this, CCBPopupBag::createView()); }

void BagTest::cleanPointSingle() { placeInDisplay(*this, CCBPopupCleanPointSingle::createView()); }

void BagTest::cleanPointBatch() { placeInDisplay(*this, CCBPopupCleanPointBatch::createView()); }

void BagTest::propertyView() {
    engine::Ref<CCBPopupPlayerView> screen = CCBPopupPlayerView::createView();
    if (!screen) return;
    // The property view is a child of the player screen and not placed by itself. If it cannot be
    // made, the screen is still shown without it.
    if (engine::Ref<CCBPropertyView> properties = CCBPropertyView::createView()) screen->addChild(properties.get());
    placeInDisplay(*this, screen);
}

void BagTest::confirmView() {
    // Held in a local because c_str() points into it: the text has to outlive the createView call.
    const std::string message = confirmMessage();
    placeInDisplay(*this, CCBPopupConfirmView::createView(message.c_str(), "确定", "no", "提示", "不再提示", nullptr));
}

void BagTest::bagHead() {
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    if (!head) return;
    head->setPosition(GameCommon::getCenter());
    placeInDisplay(*this, head);
    // The bars are filled only after the head has been placed. The local Ref keeps the head valid
    // for this call whatever the placing did.
    head->initHpMpBar(kHeadJob, kHeadHp, kHeadMp, kHeadMaxHp, kHeadMaxMp);
}

void BagTest::scroll() {
    engine::Ref<ScrollArrowLayer> layer = ScrollArrowLayer::create(kScrollSize);
    if (!layer) return;
    layer->setPosition(kScrollAt);
    // The temporary Ref from create lasts until the end of this statement, so the content layer is
    // alive throughout setContainer. At 200 by 500 in a 100 by 300 window, it overhangs by 100
    // across and 200 in height.
    layer->setContainer(
        engine::LayerColor::create(kScrollContentColor, kScrollContentSize.width, kScrollContentSize.height).get());
    placeInDisplay(*this, layer);
}

void BagTest::equip() { placeInDisplay(*this, CCBPopupEquip::createView()); }

void BagTest::characterProperty() { placeInDisplay(*this, CCBCharacterProperty::createView()); }

void BagTest::autoScrollLabel() {
    engine::Ref<AutoScrollLabelTTF> label = AutoScrollLabelTTF::createScrollLabel(
        kMarqueeSize, "【新疆和田地区发生7.3级地震 余震不断】", "Arial", kMarqueeFontSize, engine::TextHAlignment::Left,
        engine::TextVAlignment::Center);
    if (!label) return;
    label->setPosition(kMarqueeAt);
    placeInDisplay(*this, label);
}

void BagTest::villageView() { placeInDisplay(*this, CCBVillage::createView()); }

void BagTest::smashEggs() {
    // Initialised with no data, and only if the view was really placed.
    if (CCBPopupSmashEggs* eggs = placeInDisplay(*this, CCBPopupSmashEggs::createView())) eggs->initWith(nullptr);
}

void BagTest::hpmpBar() {
    const engine::Point centre = GameCommon::getCenter();
    for (const SampleBar& sample : kSampleBars) {
        engine::Ref<CCBHpMpBar> bar = CCBHpMpBar::createView();
        // A bar that cannot be made ends the loop, and the bars placed before it stay.
        if (!bar) return;
        // With the centre at y = 320, the three bars stand at 120, 320 and 420.
        bar->setPosition({centre.x, centre.y + sample.dy});
        placeInDisplay(*this, bar);
        bar->initWith(sample.hp, sample.mp, sample.maxHp, sample.maxMp);
    }
}

void BagTest::openBoxAnimation() {
    CCBPopupOpenBoxAnimation* box = placeInDisplay(*this, CCBPopupOpenBoxAnimation::createView());
    if (!box) return;
    // Round brackets matter here: they give kBoxItems entries of value 1, where braces would give
    // a list of the two numbers 10 and 1. Ids and counts have the same length, one count for each
    // id.
    const std::vector<int> ids(kBoxItems, 1);
    const std::vector<int> counts(kBoxItems, 1);
    box->initWithItemArray(ids, counts, kBoxKind);
}

void BagTest::changeEquipAni() { placeInDisplay(*this, CCBPopupChangeEquipAni::createView()); }
