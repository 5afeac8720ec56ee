/*
 * Mixes checks seen on screen with checks whose only result is the log. A strip of two map
 * pictures and a clipped colour layer go to the display, while the random, sort and copy checks
 * print what they find and add nothing to the scene. The two random checks draw from one
 * generator, and the mission checks build their samples with one helper.
 */
#include "devtools/hud/GestureTest.h"

#include <algorithm>
#include <array>

#include "app/common/GameCommon.h"
#include "battle/boss/BossRandom.h"
#include "core/Log.h"
#include "devtools/DevSettings.h"
#include "devtools/hud/GestureTestView.h"
#include "player/mission/MissionStatus.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace {

constexpr int kSampleStatus = 1;
constexpr int kSampleTarget = 1;
constexpr int kSamplePrimary = 0;
constexpr engine::Point kStencilPosition{533, 320};
constexpr engine::Color4F kStencilColour{0, 1, 0, 1};
constexpr engine::Color4B kClippedColour{0, 200, 0, 255};
constexpr engine::Size kClippedSize{1066, 640};

constexpr std::array<TestEntry<GestureTest>, 6> kEntries{{
    {"addScrollView", &GestureTest::addScrollView},
    {"testRandom", &GestureTest::testRandom},
    {"testRandom2", &GestureTest::testRandom2},
    {"testSort", &GestureTest::testSort},
    {"testMissionStatuCopy", &GestureTest::testMissionStatuCopy},
    {"testClippingNode", &GestureTest::testClippingNode},
}};

// The draws of these checks: the process's shared generator, seeded from the clock on this file's first draw.
BossRandom& draws() {
    static BossRandom random;
    return random;
}

// Only the id differs between samples, so an order that sorting brings about can come only from
// the id.
engine::Ref<MissionStatus> sampleStatus(int missionId) {
    auto status = engine::make<MissionStatus>();
    status->missionId = missionId;
    status->status = kSampleStatus;
    status->targetNum = kSampleTarget;
    status->primary = kSamplePrimary;
    return status;
}

engine::Ref<engine::Sprite> mapPicture(const char* file) {
    return engine::Sprite::create(GameCommon::getCcbResroucePath(GestureTest::kMapFolder, file));
}

}  // namespace

GestureTest::GestureTest() = default;
GestureTest::~GestureTest() = default;

void GestureTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<GestureTest>(kEntries, names); }

void GestureTest::subTestSelected(const char* name) { runEntry<GestureTest>(*this, kEntries, name); }

// Without the first picture the second has nothing to stand after, so no view is made.
void GestureTest::addScrollView() {
    engine::Ref<engine::Sprite> first = mapPicture(kFirstMap);
    if (!first) return;
    engine::Ref<engine::Layer> content = engine::Layer::create();
    content->setContentSize(kContentSize);
    first->setAnchorPoint({0, 0});
    first->setPosition({0, 0});
    content->addChild(first.get());
    // If this picture is missing, the view is still made with the first one alone.
    if (engine::Ref<engine::Sprite> second = mapPicture(kSecondMap)) {
        second->setAnchorPoint({0, 0});
        // Starts at the first picture's right edge: both anchors are at (0, 0), so a first picture
        // 600 wide puts this one at x = 600.
        second->setPosition({first->getContentSize().width, 0});
        content->addChild(second.get());
    }
    engine::Ref<GestureTestView> view = GestureTestView::create();
    if (!view) return;
    view->setViewSize(kViewSize);
    view->setContainer(content.get());
    addChildToDisplay(view.get());
}

// Sorts each draw into the slot of its value or into the strays, then logs the totals. With zero
// or fewer draws the loop is skipped and the totals are still logged.
GestureTest::RandomCounts GestureTest::countRandom(int draws) {
    RandomCounts counts;
    counts.draws = draws;
    for (int i = 0; i < draws; ++i) {
        // The parameter hides the generator function of the same name, so the leading colons are
        // needed to reach it.
        const int value = ::draws().range(kRandomMin, kRandomMax);
        // The upper bound itself counts as a stray: with a range of 1 to 4, the values 1, 2 and 3
        // would go to slots 0, 1 and 2, and a 4 would be a stray. The test also keeps the index
        // inside the array.
        if (value >= kRandomMin && value < kRandomMax) {
            ++counts.counts[value - kRandomMin];
            continue;
        }
        // Every stray is counted, but only the first kLoggedStrays are logged one by one, so a
        // long run cannot flood the log.
        if (counts.strays++ < kLoggedStrays) engine::log("else %d", value);
    }
    engine::log("random count =%d", counts.draws);
    // The labels number the slots from 1, so count1 is the tally of kRandomMin, whatever that
    // value is.
    for (int i = 0; i < kRandomMax - kRandomMin; ++i) engine::log("count%d=%d", i + 1, counts.counts[i]);
    engine::log("else_int=%d", counts.strays);
    return counts;
}

void GestureTest::testRandom() { countRandom(DevSettings::instance().randomCheckDraws()); }

void GestureTest::testRandom2() {
    for (int i = 0; i < kShortDraws; ++i) engine::log("r = %d", draws().range(kRandomMin, kShortDrawMax));
}

void GestureTest::testSort() {
    // The ids start as 2, 1, 3, neither rising nor falling, so sorting either way shows as a
    // change in the log.
    std::vector<engine::Ref<MissionStatus>> statuses{sampleStatus(2), sampleStatus(1), sampleStatus(3)};
    engine::log("before sort");
    for (const auto& status : statuses) engine::log("%s", status->description().c_str());
    // Compares the missions themselves, while the sort moves only the references to them.
    std::sort(statuses.begin(), statuses.end(), [](const auto& a, const auto& b) { return *a < *b; });
    engine::log("after sort");
    for (const auto& status : statuses) engine::log("%s", status->description().c_str());
}

void GestureTest::testMissionStatuCopy() {
    engine::Ref<MissionStatus> status = sampleStatus(2);
    engine::log("111 %s", status->description().c_str());
    auto copy = engine::make<MissionStatus>();
    copy->copyFrom(*status);
    // The two logged lines match after their prefixes when copyFrom carries over all that
    // description() prints.
    engine::log("222 %s", copy->description().c_str());
}

void GestureTest::testClippingNode() {
    engine::Ref<engine::DrawNode> stencil = engine::DrawNode::create();
    // A 200 by 200 square with one corner at the stencil's origin. Moved to (533, 320), it lets
    // the 1066 by 640 layer show only from (533, 320) to (733, 520) in the clipping node's
    // coordinates.
    const std::array<engine::Point, 4> square{{{0, 200}, {200, 200}, {200, 0}, {0, 0}}};
    stencil->drawPolygon(square, kStencilColour, 0, kStencilColour);
    stencil->setPosition(kStencilPosition);
    // Another press makes a new node and points the member at it; the earlier node is not taken
    // off the display here.
    clippingNode_ = engine::ClippingNode::create(stencil.get());
    clippingNode_->addChild(engine::LayerColor::create(kClippedColour, kClippedSize.width, kClippedSize.height).get());
    addChildToDisplay(clippingNode_.get());
}
