/*
 * Builds the story's presentation views one at a time and drives them through entries picked by
 * name. Some entries make a view, set it up and put it on the display; for the dialog, the cloth
 * and the flash they also keep a reference in a member, through which the show and run entries
 * act. When a view can't be created, its entry returns early and leaves the member as it was.
 */
#include "devtools/hud/StoryTest.h"

#include <array>
#include <cstdio>

#include "app/text/StringParser.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "ccb/game/ShiningView.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"

namespace {

constexpr int kLongRuns = 78;
constexpr const char* kFirstLine = "是人用的吗？";
constexpr const char* kSecondLine = "是人用的吗？#p《《？？《……%￥##~，。。";
constexpr const char* kPortraitPattern = "head_%d_%d@2x.png";

// The one table serves both the list of names and the dispatch, so the two can't drift apart. The
// array size must follow the rows: an eleventh row would not compile, a removed one would leave an
// empty entry at the end.
constexpr std::array<TestEntry<StoryTest>, 10> kEntries{{
    {"addTest", &StoryTest::addTest},
    {"addSystemInfoView", &StoryTest::addSystemInfoView},
    {"addStoryDialogView", &StoryTest::addStoryDialogView},
    {"showDialog1", &StoryTest::showDialog1},
    {"showDialog2", &StoryTest::showDialog2},
    {"addCloth", &StoryTest::addCloth},
    {"clothRun", &StoryTest::clothRun},
    {"addShiningView", &StoryTest::addShiningView},
    {"shiningRun", &StoryTest::shiningRun},
    {"openStroy", &StoryTest::openStroy},
}};

std::string portrait() {
    char name[32];
    std::snprintf(name, sizeof name, kPortraitPattern, StoryTest::kPortraitHead, StoryTest::kPortraitForm);
    return name;
}

}  // namespace

std::string StoryTest::systemText() {
    std::string text = "<-monster60001-><-npc103-><-color4颜色文字->普通文字";
    // 78 runs of two characters add 156 characters after the patterns.
    for (int i = 0; i < kLongRuns; ++i) text += "很长";
    return text;
}

StoryTest::StoryTest() = default;
StoryTest::~StoryTest() = default;

void StoryTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<StoryTest>(kEntries, names); }

void StoryTest::subTestSelected(const char* name) { runEntry<StoryTest>(*this, kEntries, name); }

void StoryTest::addSystemInfoView() {
    engine::Ref<SystemInfoView> view = SystemInfoView::create();
    if (!view) return;
    view->initWithText(StringParser::patternToColorString(systemText()), kTypingSpeed);
    // With the anchor point honoured and set to the middle, the position below places the view's
    // centre, not its corner, on kMiddle.
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(kMiddle);
    addChildToDisplay(view.get());
}

void StoryTest::addStoryDialogView() {
    engine::Ref<StoryDialogView> view = StoryDialogView::create();
    if (!view) return;
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(kMiddle);
    addChildToDisplay(view.get());
    // Picking the entry again points dialog_ at the newer view, and the show entries then reach
    // only that one.
    dialog_ = view;
}

void StoryTest::showDialog1() {
    if (dialog_) dialog_->showDialog(kFirstLine, portrait(), true, kSpeaker);
}

void StoryTest::showDialog2() {
    // Differs from the first dialog in its line, in the flag and in the speaker, here "Rowan2".
    if (dialog_) dialog_->showDialog(kSecondLine, portrait(), false, std::string(kSpeaker) + "2");
}

void StoryTest::addCloth() {
    engine::Ref<BlackClothView> cloth = BlackClothView::create();
    if (!cloth) return;
    cloth->setTypeV(kClothStep);
    addChildToDisplay(cloth.get());
    cloth_ = cloth;
}

void StoryTest::clothRun() {
    if (cloth_) cloth_->run();
}

void StoryTest::addShiningView() {
    engine::Ref<ShiningView> flash = ShiningView::create();
    if (!flash) return;
    flash->initWith(kFlashes, kFlashSeconds);
    addChildToDisplay(flash.get());
    shining_ = flash;
}

void StoryTest::shiningRun() {
    if (shining_) shining_->run();
}

// Over the test's own screen, on the scene itself.
void StoryTest::openStroy() {
    engine::Ref<CCBOpeningStoryView> view = CCBOpeningStoryView::createView();
    if (!view) return;
    addChild(view.get());
    view->start();
}
