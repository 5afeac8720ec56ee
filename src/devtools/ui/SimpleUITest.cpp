/*
 * Builds sample views on request for a developer to look at. One table pairs the names the scene
 * offers with member functions; a chosen name is run through that table, and the method it leads
 * to usually makes a view, sets it up and hands it to the display area or to the scene. A view
 * that cannot be made is passed over without an error. The card checks share state: initDropBox
 * fills cards_, and exchangeCard, moveCard and moveBack walk that list, so they do nothing until
 * it has run. actionDidExecute stands apart from the table and answers executed actions.
 */
#include "devtools/ui/SimpleUITest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/common/GameCommon.h"
#include "app/platform/ZNWebView.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"
#include "ccb/loading/CCBPopupLoadingLayer.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/test/CCBPopupTest1.h"
#include "ccb/tips/DailyBox.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/vip/CCBVipView.h"
#include "core/Log.h"
#include "devtools/DevSettings.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "ui/scroll/DragScrollView.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "ui/view/ViewHelper.h"

const char* const SimpleUITest::kSpeechText =
    "News from town: the harbour bridge opens at dawn, the fish market moves to the square, guards seek aid.";
const char* const SimpleUITest::kSpeakerName = "Oda";
const char* const SimpleUITest::kNarrationText = "A bard sings: heroes are made on roads.#PPrologue: fog came.";

namespace {

// Red at alpha 100 of 255, so whatever lies beneath shows through. The scroll strip uses the same
// colour, which makes its extent visible between the icons.
constexpr engine::Color4B kBackdrop{255, 0, 0, 100};
constexpr engine::Size kScreenSize{1066, 640};
// The width is kStripIcons times kStripIconSpacing, 15 * 100 = 1500; change the three together, or
// the last icons fall outside the strip or leave it with an empty end.
constexpr engine::Size kStripSize{1500, 100};
constexpr int kStripIcons = 15;
constexpr float kStripIconSpacing = 100;
constexpr engine::Size kStripViewSize{400, 110};
constexpr engine::Point kStripPosition{100, 100};
constexpr float kCatsY = 600;
// Indexed by the cat's animation mode, so the modes from kModeSlow to kModeQuick have to stay
// within 0 to 2.
constexpr std::array<float, 3> kCatsX{100, 300, 500};
// Half of kScreenSize in both directions; it has to follow when that size changes.
constexpr engine::Point kScreenCentre{533, 320};
constexpr const char* kSpeechPortrait = "head_4_1@2x.png";
constexpr const char* kTintedPicture = "ccb/ccbResources/pickitem/addponit.png";
constexpr engine::Point kPlainSpritePosition{200, 200};
constexpr engine::Point kTintedSpritePosition{300, 200};
constexpr engine::Color3B kTint{255, 0, 0};
constexpr std::uint8_t kTintedOpacity = 150;
constexpr float kNarrationSpeed = 1.0f;
constexpr const char* kSplitSample = "23pp1234pp134";
constexpr const char* kToastSample = "showToastTextshowToastText";
constexpr int kZnToastNumber = 100;
constexpr const char* kZnToastName = "喵星人";
constexpr const char* kZnToastPower = "战力提升1000";
constexpr const char* kZnToastPowerColour = "0xff0000";
constexpr const char* kUiLoadingText = "。。。。。。。";
constexpr int kDailyBoxKind = 3;
constexpr int kDailyBoxValue = 0;
constexpr engine::Point kDailyBoxPosition{250, 250};
constexpr int kDailyBoxOpenType = 3;
constexpr int kDailyBoxOpenValue = 2;
// Counted from 0, so this is the tenth card made, the fourth in the second row.
constexpr int kCardWithoutFront = 9;
constexpr engine::Color4B kClippedLayer{0, 200, 0, 255};
constexpr engine::Color4F kStencilColour{0, 1, 0, 1};
constexpr std::array<const char*, 3> kPopupNames{"View1", "View2", "View3"};
constexpr std::array<engine::Point, 3> kPopupPositions{{{0, 0}, {150, 0}, {300, 0}}};

// The action types that the two action checks queue.
enum SIMPLE_UI_ACTION { SIMPLE_UI_ACTION_FIRST = 1, SIMPLE_UI_ACTION_SECOND = 2 };

// The string is the name offered and looked up, and it need not match the method: "uiloading" runs
// uiLoading and "activity" runs addAcvityView. The array size is written out, so a new row needs a
// larger number, or the table does not compile.
constexpr std::array<TestEntry<SimpleUITest>, 31> kEntries{{
    {"addSprite", &SimpleUITest::addSprite},
    {"testDargScrollView", &SimpleUITest::testDargScrollView},
    {"testChatAnimations", &SimpleUITest::testChatAnimations},
    {"addStoryDialogView", &SimpleUITest::addStoryDialogView},
    {"testSpriteColor", &SimpleUITest::testSpriteColor},
    {"addAlchemyView", &SimpleUITest::addAlchemyView},
    {"addSystemInfoView", &SimpleUITest::addSystemInfoView},
    {"testGameEvent", &SimpleUITest::testGameEvent},
    {"addDropBoxView", &SimpleUITest::addDropBoxView},
    {"addDropBoxRewardView", &SimpleUITest::addDropBoxRewardView},
    {"addCCBTest1", &SimpleUITest::addCCBTest1},
    {"addToast", &SimpleUITest::addToast},
    {"addZnToast", &SimpleUITest::addZnToast},
    {"addActionTest1", &SimpleUITest::addActionTest1},
    {"addActionTest2", &SimpleUITest::addActionTest2},
    {"loading", &SimpleUITest::loading},
    {"uiloading", &SimpleUITest::uiLoading},
    {"activity", &SimpleUITest::addAcvityView},
    {"addActivityLayer", &SimpleUITest::addAcvityLayer},
    {"addVipView", &SimpleUITest::addVipView},
    {"addCheckInView", &SimpleUITest::addCheckInView},
    {"openBox", &SimpleUITest::openBox},
    {"openEgg", &SimpleUITest::openEgg},
    {"initDropBox", &SimpleUITest::initDropBox},
    {"exchangeCard", &SimpleUITest::exchangeCard},
    {"moveCard", &SimpleUITest::moveCard},
    {"moveBack", &SimpleUITest::moveBack},
    {"addPowerChargeView", &SimpleUITest::addPowerChargeView},
    {"clippingNode", &SimpleUITest::clippingNode},
    {"testWeb", &SimpleUITest::testWeb},
    {"addChangeLeaderView", &SimpleUITest::addChangeLeaderView},
}};

// Places a made view in the display area; a view that could not be made is skipped.
void toDisplay(SimpleUITest& test, engine::Node* view) {
    if (view) test.addChildToDisplay(view);
}

// Places a made view on the scene itself, above the menu.
void toScene(SimpleUITest& test, engine::Node* view) {
    if (view) test.addChild(view);
}

void logPieces(const std::vector<std::string>& pieces) {
    // The piece is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    for (const std::string& piece : pieces) engine::logDebug("%s", piece.c_str());
}

}  // namespace

bool SimpleUITest::init() {
    if (!BaseTest::init()) return false;
    engine::Ref<engine::LayerColor> backdrop =
        engine::LayerColor::create(kBackdrop, kScreenSize.width, kScreenSize.height);
    // The backdrop is optional: if it cannot be made, the scene still opens without it. Only a
    // failing base init makes the scene itself fail.
    if (backdrop) addChild(backdrop.get());
    return true;
}

// Names are taken from the same table that subTestSelected searches, so a row added there is both
// listed and runnable.
void SimpleUITest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<SimpleUITest>(kEntries, names); }

void SimpleUITest::subTestSelected(const char* name) { runEntry<SimpleUITest>(*this, kEntries, name); }

// A null action only skips the log line; the popup is opened either way. It carries the same name
// as the first popup of addCCBTest1, so a lookup by that name can meet more than one.
void SimpleUITest::actionDidExecute(Action* action) {
    if (action) engine::logDebug("actionDidExecute: %s", action->toString().c_str());
    engine::Ref<CCBPopupTest1> popup = CCBPopupTest1::createView();
    if (!popup) return;
    popup->setName(kPopupNames[0]);
    addChildToDisplay(popup.get());
}

// Both pointers must be non-null. Equal numbers give false in either order, which std::sort
// requires of its comparison; turning this into <= would break that.
bool SimpleUITest::less(const int* a, const int* b) { return *b < *a; }

// Indices 0 to 5 fill the first row, from x 83 to 983 at y 500; the others go to the second row.
// Index 8 has column 8 % 6 = 2, so it lands at x 173 + 2 * 180 = 533, y 220. The layout has just
// two rows: index 12 would get column 0 again and cover card 6.
engine::Point SimpleUITest::cardTarget(int index) {
    const int column = index % kCardsInFirstRow;
    const engine::Point start = index < kCardsInFirstRow ? kFirstRowStart : kSecondRowStart;
    return {start.x + kCardSpacing * static_cast<float>(column), start.y};
}

std::string SimpleUITest::bulletinUrl() {
    const std::string& host = DevSettings::instance().bulletinHost();
    // The empty string returned here is the signal testWeb checks before it opens anything.
    if (host.empty()) {
        engine::log("[Dev]no bulletin host is set (developer.bulletin)");
        return {};
    }
    // kBulletinPath brings its own leading slash, so none is added after the port.
    return "http://" + host + ":" + std::to_string(kBulletinPort) + kBulletinPath;
}

void SimpleUITest::addSprite() {
    engine::Ref<engine::Sprite> sprite =
        engine::Sprite::create(GameCommon::getCcbResroucePath("title", "opening_bg.jpg"));
    if (sprite) sprite->setPosition(GameCommon::getCenter());
    toScene(*this, sprite.get());
}

// The strip is built first with all its icons and then given to the scroll view as content. The
// view is 400 wide over a strip of 1500, so about four icons show at a time and the rest are
// reached by dragging sideways.
void SimpleUITest::testDargScrollView() {
    engine::Ref<engine::LayerColor> strip = engine::LayerColor::create(kBackdrop, kStripSize.width, kStripSize.height);
    if (!strip) return;
    for (int n = 1; n <= kStripIcons; ++n) {
        const std::string file = "mainmenu_icon_" + std::to_string(n) + ".png";
        engine::Ref<engine::Sprite> icon =
            engine::Sprite::create(GameCommon::getCcbResroucePath("villageUI", file.c_str()));
        engine::Ref<ScrollItem> item = ScrollItem::create();
        // A missing picture leaves a gap and does not shift the later icons, because each position
        // is worked out from n and not from the number of icons added.
        if (!icon || !item) continue;
        // With the anchor in the lower left corner, the icon starts exactly at its item's origin
        // and fills the slot to the right of it.
        icon->setAnchorPoint({0, 0});
        item->addChild(icon.get());
        // Files are numbered from 1 but slots from 0: icon 1 sits at x 0 and icon 15 at x 1400.
        item->setPosition({kStripIconSpacing * static_cast<float>(n - 1), 0});
        strip->addChild(item.get());
    }
    engine::Ref<DragScrollView> view = DragScrollView::create(kStripViewSize, strip.get());
    if (!view) return;
    view->setDirection(engine::ScrollDirection::Horizontal);
    view->setPosition(kStripPosition);
    toScene(*this, view.get());
}

// Shows one cat per mode side by side, so the speeds can be compared. The mode both picks the x
// position and selects the animation.
void SimpleUITest::testChatAnimations() {
    for (int mode = CCBCatAnimation::kModeSlow; mode <= CCBCatAnimation::kModeQuick; ++mode) {
        engine::Ref<CCBCatAnimation> cat = CCBCatAnimation::createView();
        if (!cat) continue;
        cat->setPosition({kCatsX[static_cast<std::size_t>(mode)], kCatsY});
        cat->startAnimation(mode);
        toScene(*this, cat.get());
    }
}

void SimpleUITest::addStoryDialogView() {
    engine::Ref<StoryDialogView> speech = StoryDialogView::create();
    if (!speech) return;
    // Once the anchor counts and is set to the middle, kScreenCentre is where the view's centre
    // lands and not its lower left corner. addSystemInfoView does the same for the narration.
    speech->ignoreAnchorPointForPosition(false);
    speech->setAnchorPoint({0.5f, 0.5f});
    speech->setPosition(kScreenCentre);
    toDisplay(*this, speech.get());
    speech->showDialog(kSpeechText, kSpeechPortrait, true, kSpeakerName);
}

// The same picture is loaded by two routes, through ViewHelper on the left and directly on the
// right. Only the right one is tinted red and drawn at opacity 150 of 255, so the left one serves
// as the comparison; if it fails, the tinted one is still tried.
void SimpleUITest::testSpriteColor() {
    engine::Ref<engine::Sprite> plain = ViewHelper::createSpriteWithFile(kTintedPicture);
    if (plain) plain->setPosition(kPlainSpritePosition);
    toScene(*this, plain.get());
    engine::Ref<engine::Sprite> tinted = engine::Sprite::create(kTintedPicture);
    if (!tinted) return;
    tinted->setPosition(kTintedSpritePosition);
    tinted->setColor(kTint);
    tinted->setOpacity(kTintedOpacity);
    toScene(*this, tinted.get());
}

// The Ref returned by createView is a temporary that lasts to the end of the statement, so the
// view is still alive while toDisplay adds it. Nothing here holds it afterwards. The other
// one-line view checks rely on the same lifetime.
void SimpleUITest::addAlchemyView() { toDisplay(*this, CCBPopupAlchemyView::createView().get()); }

void SimpleUITest::addSystemInfoView() {
    engine::Ref<SystemInfoView> narration = SystemInfoView::create();
    if (!narration) return;
    narration->initWithText(kNarrationText, kNarrationSpeed);
    narration->ignoreAnchorPointForPosition(false);
    narration->setAnchorPoint({0.5f, 0.5f});
    narration->setPosition(kScreenCentre);
    toScene(*this, narration.get());
}

// The sample contains "pp" twice and "gg" not at all, so the two calls cover a separator that is
// found and one that is absent.
void SimpleUITest::testGameEvent() {
    logPieces(StringUtil::splitString(std::string(kSplitSample), std::string("pp")));
    logPieces(StringUtil::splitString(std::string(kSplitSample), std::string("gg")));
}

// Places no view: it sorts 1, 2, 3 with less and logs 3, 2, 1. The numbers are held by unique_ptr,
// so sorting moves the owners and the lambda lends less the bare pointers.
void SimpleUITest::addDropBoxView() {
    std::vector<std::unique_ptr<int>> numbers;
    for (int n = 1; n <= 3; ++n) numbers.push_back(std::make_unique<int>(n));
    std::sort(numbers.begin(), numbers.end(),
              [](const std::unique_ptr<int>& a, const std::unique_ptr<int>& b) { return less(a.get(), b.get()); });
    for (const std::unique_ptr<int>& number : numbers) engine::logDebug("%d", *number);
}

void SimpleUITest::addCCBTest1() {
    for (std::size_t i = 0; i < kPopupNames.size(); ++i) {
        engine::Ref<CCBPopupTest1> popup = CCBPopupTest1::createView();
        if (!popup) continue;
        popup->setName(kPopupNames[i]);
        // The first popup keeps the position it was created with; the second and third are set at
        // x 150 and 300.
        if (i > 0) popup->setPosition(kPopupPositions[i]);
        addChildToDisplay(popup.get());
    }
}

void SimpleUITest::addToast() { ViewHelper::showToastText(kToastSample); }

void SimpleUITest::addZnToast() {
    // This opening text belongs to the first toast only. Every round clears the string after
    // showing it, so the remaining 499 toasts hold just the item line and the coloured power line.
    std::string text = TextFormat::format(Language::instance()->getText("UNION_INFO_108", nullptr), {kZnToastNumber});
    for (int i = 0; i < kZnToastCount; ++i) {
        const std::string line =
            TextFormat::format(Language::instance()->getText("EQUIP_INFO_22", ""), {std::string(kZnToastName)});
        // Parts the opening text from the item line; when the string is empty, no blank line is
        // put in front.
        if (!text.empty()) text += "\n";
        text += line + "\n";
        text += GameCommon::createColorString(kZnToastPower, kZnToastPowerColour);
        ViewHelper::showZNToastText(text, engine::colors::white, 0);
        engine::logDebug("test str = %s", text.c_str());
        text.clear();
    }
}

// Only queues an action of type 1. The visible result comes later, when the action is executed and
// actionDidExecute opens its popup.
void SimpleUITest::addActionTest1() { ActionManager::instance()->addAction(SIMPLE_UI_ACTION_FIRST); }

void SimpleUITest::addActionTest2() { ActionManager::instance()->addAction(SIMPLE_UI_ACTION_SECOND); }

void SimpleUITest::loading() { toDisplay(*this, CCBPopupLoadingLayer::createView().get()); }

void SimpleUITest::uiLoading() {
    engine::Ref<CCBPopupUILoadingView> view = CCBPopupUILoadingView::createView();
    if (!view) return;
    addChildToDisplay(view.get());
    view->setLoadingString(kUiLoadingText);
}

void SimpleUITest::addAcvityView() { toDisplay(*this, CCBPopupActivityView::createView().get()); }

void SimpleUITest::addAcvityLayer() { toDisplay(*this, CCBPopupActivityLayer::createView().get()); }

void SimpleUITest::addVipView() {
    engine::Ref<CCBVipView> view = CCBVipView::createView();
    if (!view) return;
    addChildToDisplay(view.get());
    view->doScaleActionOnEnter();
}

void SimpleUITest::addCheckInView() { toScene(*this, CCBPopupCheckInView::createView().get()); }

// The two views are independent: a box that cannot be made does not keep the cats from being
// shown. The box is in the display before its opening animation starts, while the cats are stopped
// before they are placed.
void SimpleUITest::openBox() {
    engine::Ref<DailyBox> box = DailyBox::createView(kDailyBoxKind, kDailyBoxValue);
    if (box) {
        box->setPosition(kDailyBoxPosition);
        toDisplay(*this, box.get());
        box->showOpenAni(kDailyBoxOpenType, kDailyBoxOpenValue);
    }
    engine::Ref<CCBRewardCatView> cats = CCBRewardCatView::createView();
    if (!cats) return;
    cats->stopAllCatAction();
    toDisplay(*this, cats.get());
}

// Each run makes a further eleven cards and appends them to cards_, so after two runs the other
// card checks work on 22.
void SimpleUITest::initDropBox() {
    for (int i = 0; i < kCardCount; ++i) {
        engine::Ref<CCBDropBox> card = CCBDropBox::createView();
        if (!card) continue;
        card->setPosition(kCardHome);
        toDisplay(*this, card.get());
        // Home and target are stored on the card itself, so moveBack can read both from it without
        // knowing its index.
        card->setDefaultPostion(kCardHome);
        card->setMovingTarget(cardTarget(i));
        // The list holds its own reference, which keeps the card usable for the later checks even
        // if it leaves the display.
        cards_.push_back(card);
        card->setTag(kCardTagStep * i);
        card->showBackSide();
        // Even cards get a coin and odd ones a gem. Card 9 therefore gets a gem first, which
        // cleanFront is then called on.
        card->initFrontFaceWith(nullptr, i % 2 == 0 ? DROP_BOX_FRONT_COIN : DROP_BOX_FRONT_GEM);
        if (i == kCardWithoutFront) card->cleanFront();
    }
}

void SimpleUITest::exchangeCard() {
    for (const engine::Ref<CCBDropBox>& card : cards_) card->startExchangeAni();
}

// All cards are started together but each takes 0.05 s longer than the one before, so they arrive
// one after another: card 0 after 0.5 s, card 10 after 1.0 s. The place in cards_ counts, so cards
// from a second initDropBox run are slower still.
void SimpleUITest::moveCard() {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->startMovingAniWithDuration(kCardMoveSeconds + kCardMoveStagger * static_cast<float>(i));
    }
}

// The start handed over is the stored target and not the card's present position, even if moveCard
// has not run or is still under way. Every card gets the same time, without the stagger.
void SimpleUITest::moveBack() {
    for (const engine::Ref<CCBDropBox>& card : cards_) {
        card->startMovingAniFrom(card->getMovingTarget(), card->getDefaultPosition(), kCardMoveSeconds);
    }
}

void SimpleUITest::addPowerChargeView() { toDisplay(*this, CCBPopupPowerChargeView::createView().get()); }

void SimpleUITest::clippingNode() {
    // The circle is worked out once and kept for later holes.
    static const std::array<engine::Point, kClippingPoints> circle = [] {
        std::array<engine::Point, kClippingPoints> points{};
        for (int k = 0; k < kClippingPoints; ++k) {
            // Steps of 360 / 100 = 3.6 degrees: k = 0 gives (52, 0) and k = 25 gives (0, 52). The
            // last point is at 356.4 degrees, so the first is not repeated.
            const float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / kClippingPoints;
            points[static_cast<std::size_t>(k)] = {kClippingRadius * std::cos(angle),
                                                   kClippingRadius * std::sin(angle)};
        }
        return points;
    }();
    engine::Ref<engine::LayerColor> layer =
        engine::LayerColor::create(kClippedLayer, kScreenSize.width, kScreenSize.height);
    engine::Ref<engine::DrawNode> stencil = engine::DrawNode::create();
    if (!layer || !stencil) return;
    // The circle's points lie around the origin; moving the stencil puts the hole in the middle of
    // the screen.
    stencil->setPosition(kScreenCentre);
    stencil->drawPolygon(circle, kStencilColour, 0, kStencilColour);
    engine::Ref<engine::ClippingNode> clipper = engine::ClippingNode::create(stencil.get());
    if (!clipper) return;
    clipper->addChild(layer.get());
    // Inverted, the clipper draws the green layer everywhere except inside the stencil, which
    // leaves a round hole of radius 52. Without this only a green disc would show.
    clipper->setInverted(true);
    toDisplay(*this, clipper.get());
}

void SimpleUITest::testWeb() {
    const std::string url = bulletinUrl();
    if (!url.empty()) ZNWebView::instance()->openUrl(url);
}

void SimpleUITest::addChangeLeaderView() { toDisplay(*this, CCBPopupChangeLeader::createView().get()); }
