/*
 * Drives the tutorial overlay: a speech box with a portrait, a pointer that flies to its target,
 * tips windows with a next button, and a battle picture. Setup methods mostly set textures,
 * positions and flags, and the pointer's arrival then reveals the speech box and the resting
 * arrow. Tips windows skip the flight and fade in at once. Touches and the next button both end in
 * the delegate, which decides what follows. Resetting hides the parts and clears the flags that
 * steer the arrival and the touches, so it belongs before a new step is set up, not after.
 */
#include "ccb/common/CCBGuideDialog.h"

#include <cmath>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kArrowFrames = 4;
constexpr engine::Point kArrowSpriteOffset{0, -5};
// The pointer rests 70 points to the right of the selection ring, turned by 90 degrees.
constexpr float kRingPointerShift = 70;
constexpr float kRingPointerAngle = 90;
constexpr float kNameFontSize = 26;
constexpr float kNameStrokeWidth = 2;
constexpr float kNarrowMargin = 50;  // left margin of the narrow box
constexpr float kNarrowRightMargin = 100;
// Used only with the narrow box: at the bottom left the portrait moves 140 points left of the
// box's origin, at the bottom right 90 points past the box's right edge.
constexpr float kPortraitInset = 140;
constexpr float kPortraitOutset = 90;

std::string guidePicture(const std::string& file) {
    return GameCommon::getCcbResroucePath(CCBGuideDialog::kTipFolder, file.c_str());
}

// A picture of the guide folder as a whole-texture frame; null when it cannot be read.
engine::Ref<engine::SpriteFrame> frameOf(const std::string& file) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(guidePicture(file));
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::create(texture, {0, 0, size.width, size.height});
}

// The tips window frame's scale for a text picture; every pair not listed is (1, 1).
struct BgScale {
    int type, variant;
    float x, y;
};
// Searched from the top by type and variant, so the first matching row wins and a second row for
// the same pair would have no effect.
constexpr BgScale kBgScales[] = {
    {1, 2, 0.835f, 0.737f},    {1, 3, 0.823f, 0.823f},    {1, 4, 0.763f, 0.544f},    {1, 5, 0.837f, 0.771f},
    {1, 6, 0.823f, 0.522f},    {1, 7, 0.747f, 0.868f},    {1, 8, 0.866f, 0.812f},    {2, 1, 0.824f, 0.553f},
    {2, 2, 0.832f, 0.667f},    {2, 3, 0.873f, 0.780f},    {3, 1, 0.601f, 0.541f},    {3, 2, 0.748f, 0.719f},
    {3, 3, 0.823f, 0.805f},    {4, 1, 0.868f, 0.601f},    {4, 2, 0.878f, 0.566f},    {4, 3, 0.728f, 0.629f},
    {4, 4, 0.615f, 0.533f},    {4, 5, 0.647f, 0.546f},    {5, 2, 0.570f, 0.570f},    {6, 1, 0.977f, 0.735f},
    {6, 2, 0.760f, 0.586f},    {6, 3, 1.0f, 0.791f},      {8, 2, 0.746f, 0.633f},    {9, 1, 0.837f, 0.728f},
    {9, 2, 0.762f, 0.5f},      {10, 1, 0.752f, 0.656f},   {11, 1, 0.7546f, 0.6984f}, {11, 2, 0.7362f, 0.5714f},
    {11, 3, 0.7002f, 0.6014f}, {12, 1, 0.7615f, 0.6984f}, {13, 1, 0.757f, 0.578f},
};

}  // namespace

engine::Ref<CCBGuideDialog> CCBGuideDialog::createView() { return ::createView<CCBGuideDialog>(); }

CCBGuideDialog::~CCBGuideDialog() = default;

// The strings must match the names in the screen file. The other methods use these nodes without
// testing them, so they may run only after the screen has been loaded.
void CCBGuideDialog::bind(engine::ScreenBindings& b) {
    b.member("bgNode", bgNode);
    b.member("bgSprite1", bgSprite1);
    b.member("bgSprite2", bgSprite2);
    b.member("nextButton", nextButton);
    b.member("npcImage", npcImage);
    b.member("npcNameBg", npcNameBg);
    b.member("npcNameLabel", npcNameLabel);
    b.member("tipsWindowsBg", tipsWindowsBg);
    b.member("tipswindows", tipswindows);
    b.member("wordImage", wordImage);
    b.member("guideImage", guideImage);
    b.member("battleGuideImage", battleGuideImage);
    b.member("clickTips", clickTips);
    b.member("selectAni", selectAni);
    b.member("tipsWindowsNode", tipsWindowsNode);
    b.member("fingerAni", fingerAni);
    b.member("mainLayer", mainLayer);
    b.member("spriteLayer", spriteLayer);
    b.handler("nextStep", &CCBGuideDialog::nextStep);
}

void CCBGuideDialog::onLoadCompleted() {
    // Runs once. A second pass would add another arrow to the sprite layer, and could record a
    // name plate position that a bottom right box had already changed.
    if (loaded_) return;
    loaded_ = true;
    namePlateX_ = npcNameBg->getPositionX();
    createGuideAni();
}

// Builds the two pointers: a looping picture animation for the guide image and an animated sprite
// for the sprite layer. Either may be missing; its member then stays null, which the other methods
// test.
void CCBGuideDialog::createGuideAni() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = 1; i <= kArrowFrames; ++i) {
        // A picture that cannot be read is skipped, so the loop plays with the frames that remain.
        if (auto frame = frameOf("c_arrow" + std::to_string(i) + ".png")) frames.push_back(frame);
    }
    if (!frames.empty()) {
        auto animation = engine::Animation::create(std::move(frames), kArrowFrameSeconds);
        // Kept as a member so that each arrival can run the same action again. The next flight
        // stops it first.
        mArrowAction =
            engine::Ref<engine::Action>(engine::RepeatForever::create(engine::Animate::create(animation.get()).get()));
    }
    mArrowSprite = ::Sprite::createWithFile("arrow.spr");
    if (mArrowSprite) {
        mArrowSprite->setPosition(kArrowSpriteOffset);
        mArrowSprite->setCurrentAnimation(0, true, ::Sprite::kNoFollowUp);
        spriteLayer->addChild(mArrowSprite.get());
    }
}

// Touch settings and updates are made on each entry; leaving the scene stops the updates again.
// The children get the dialog's own touch priority, so the next button is not left behind it.
void CCBGuideDialog::onEnter() {
    CCBBase::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    TouchPriorityMgr::setChildrenTouchPriority(this, kTouchPriority);
    scheduleUpdate();
}

void CCBGuideDialog::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

void CCBGuideDialog::update(float) {
    // The sprite is advanced by hand here, so it animates only while the dialog gets its updates.
    if (mArrowSprite) mArrowSprite->update();
    narratePointer();
}

// Gives the world point the pointer indicates, or nothing while no pointer rests on a target. The
// sprite arrow is looked at first; the guide image counts only while its pulse runs.
std::optional<engine::Point> CCBGuideDialog::restingPointer() const {
    if (!getParent() || !isVisible()) return std::nullopt;
    if (spriteLayer->isVisible()) {
        if (!mArrowSprite) return std::nullopt;
        // The arrow's fingertip is its frame's mount point; a picture without one points with its origin.
        const Frame* frame = mArrowSprite->getCurrentFrame();
        const DirectedPosition* tip = frame ? frame->getDirectedPosition(kFingertipPointType) : nullptr;
        return mArrowSprite->getDrawnPoint(tip ? engine::Point(tip->x, tip->y) : engine::Point());
    }
    // The image pulses once it has arrived; while it flies, its pulse is stopped.
    if (!guideImage->isVisible() || !mArrowAction || mArrowAction->getTarget() != guideImage) return std::nullopt;
    // A child with the fingertip's name marks the exact spot, and converting through the image
    // takes its rotation into account. Without such a child the image's own position is used,
    // which lies in its parent's space.
    for (const engine::Ref<engine::Node>& child : guideImage->getChildren())
        if (child->getName() == kFingertipName) return guideImage->convertToWorldSpace(child->getPosition());
    return guideImage->getParent()->convertToWorldSpace(guideImage->getPosition());
}

// Logs the resting place once per change, not once per frame. A pointer at (512.4, 300.6) is
// written as "512, 301", and movement that rounds to the same numbers stays silent.
void CCBGuideDialog::narratePointer() {
    const std::optional<engine::Point> at = restingPointer();
    if (!at) {
        // Forgetting the place lets the same spot be logged again when the pointer returns to it.
        narratedPointer_.clear();
        return;
    }
    const engine::Point window = engine::Director::instance().convertDesignToView(*at);
    std::string place = std::to_string(std::lround(window.x)) + ", " + std::to_string(std::lround(window.y));
    if (place == narratedPointer_) return;
    engine::logDebug("tutorial pointer at window (%s)", place.c_str());
    narratedPointer_ = std::move(place);
}

// Returning false leaves the touch unclaimed, so a step that must be answered elsewhere keeps this
// flag off. When the flag is on, the touch is claimed even without a delegate.
bool CCBGuideDialog::onTouchBegan(engine::Touch*) {
    engine::logDebug("CCBGuideDialog::onTouchBegan");
    if (!mTouchToNext) return false;
    if (delegate_) delegate_->guideNextStep();
    return true;
}

// The next button's handler. Unlike a touch on the dialog, it advances without looking at the
// touch flag.
void CCBGuideDialog::nextStep(engine::Object*, unsigned) {
    if (delegate_) delegate_->guideNextStep();
}

void CCBGuideDialog::resetGuideDialogView() {
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{bgNode, nextButton, tipsWindowsNode, guideImage, spriteLayer,
                                              battleGuideImage, clickTips, selectAni, fingerAni})
        node->setVisible(false);
    // These flags decide whether the arrival reveals the box, whether a touch advances, and
    // whether the sprite arrow replaces the image.
    mShowDialog = false;
    mTouchToNext = false;
    mUseSpriteArrow = false;
}

// Starts each flight at the screen's centre, wherever the image was before. The speech box set up
// by initWithImage becomes visible only through the arrival at the end of this flight.
void CCBGuideDialog::setGuideImagePoint(engine::Point point, float angle) {
    guideImage->setRotation(angle);
    guideImage->setVisible(true);
    guideImage->setPosition(GameCommon::getCenter());
    // Ends the pulse and any earlier flight, whose arrival callback then no longer comes.
    guideImage->stopAllActions();
    // The callback holds the dialog weakly, so the running action neither keeps it alive nor calls
    // it once it is gone.
    engine::Weak<CCBGuideDialog> self(this);
    guideImage->runAction(
        engine::Sequence::create({engine::MoveTo::create(kFlightSeconds, point), engine::CallFunc::create([self] {
                                      if (CCBGuideDialog* alive = self.get()) alive->moveAniDone();
                                  })})
            .get());
    // The layer already waits at the target but is shown only on arrival. Its arrow takes the
    // mirrored angle: 90 becomes 270.
    spriteLayer->setPosition(point);
    if (mArrowSprite) mArrowSprite->setAngle(360 - angle);
    mUseSpriteArrow = true;
}

// The end of the flight: the flying image gives way, the box appears if one was prepared, and the
// resting pointer is chosen.
void CCBGuideDialog::moveAniDone() {
    engine::logDebug("moveAniDone === ");
    if (mArrowAction) {
        engine::logDebug("moveAniDone === 11111");
        guideImage->setVisible(false);
    }
    if (mShowDialog) {
        engine::logDebug("moveAniDone === 2222");
        bgNode->setVisible(true);
    }
    if (mUseSpriteArrow) {
        spriteLayer->setVisible(true);
        return;
    }
    // Without the sprite arrow the image itself stays as the pointer and pulses in place.
    // restingPointer recognises this state by the action's target.
    guideImage->setVisible(true);
    if (mArrowAction) guideImage->runAction(mArrowAction.get());
}

engine::Point CCBGuideDialog::changePoint(engine::Point point) const { return mainLayer->convertToNodeSpace(point); }

// Prepares the speech box but leaves it hidden until the pointer arrives. The first flag picks the
// wide box, the second shows the portrait and name. Placements 1 to 4 are bottom left, top left,
// top right and bottom right; other values put the box at the origin.
void CCBGuideDialog::initWithImage(const char* image, int placement, bool firstFlag, bool secondFlag) {
    ViewHelper::setSpriteTexture(bgSprite1, guidePicture(firstFlag ? "dialog_bg_c1.png" : "dialog_bg_c.png"));
    bgSprite1->setFlipX(!firstFlag);
    mShowDialog = true;
    // Needs the new texture of the first half, since the second half begins where the first one
    // ends.
    bgSprite2->setPositionX(bgSprite1->getContentSize().width);
    const float w = bgSprite1->getContentSize().width + bgSprite2->getContentSize().width;
    const float h = bgSprite2->getContentSize().height;
    const engine::Size screen = getContentSize();
    const float m = firstFlag ? 0 : kNarrowMargin;
    const float n = firstFlag ? 0 : kNarrowRightMargin;
    engine::Point box{0, 0};
    switch (placement) {
        case 1:
            box = {m, bottomClearance_};
            break;
        case 2:
            box = {m, screen.height - h};
            break;
        case 3:
            // With a screen 1000 wide and a box of 600, the narrow box starts at 1000 - 600 - 100
            // = 300 and the wide one at 400.
            box = {screen.width - w - n, screen.height - h};
            break;
        case 4:
            box = {screen.width - w - n, bottomClearance_};
            break;
        default:
            break;
    }
    bgNode->setPosition(box);
    // Remembered so that a later change of the bottom clearance moves only the boxes that stand on
    // it.
    bottomBox_ = placement == 1 || placement == 4;
    if (secondFlag) {
        ViewHelper::setLabelProperty(npcNameLabel, Language::instance()->getText("CHAPTER_INFO_1", nullptr),
                                     ViewHelper::kTitleColor, ViewHelper::kTitleStroke, kNameFontSize,
                                     kNameStrokeWidth);
        const float portrait = npcImage->getContentSize().width;
        float x = 0;
        if (placement == 1) x = firstFlag ? 0 : -kPortraitInset;
        // For a box of 600 and a portrait of 200, x is 400 with the wide box and 490 with the
        // narrow one. The name plate then goes to the portrait's middle, 500 or 590.
        if (placement == 4) x = firstFlag ? w - portrait : w - portrait + kPortraitOutset;
        npcImage->setPositionX(x);
        npcImage->setFlipX(placement == 4);
        // Other placements return to the x recorded at loading, because an earlier bottom right
        // box may have moved the plate.
        const float plate = placement == 4 ? x + portrait / 2 : namePlateX_;
        npcNameBg->setPositionX(plate);
        npcNameLabel->setPositionX(plate);
    } else {
        npcImage->setVisible(false);
        npcNameBg->setVisible(false);
    }
    const bool top = placement == 1 || placement == 2;
    // Placements 1 and 2 are the left-hand boxes; their words sit further right than those of the
    // other placements.
    wordImage->setPositionX(top ? (firstFlag ? 550 : 250) : (firstFlag ? 440 : 230));
    // A null image keeps the words picture that is already set.
    if (image) ViewHelper::setSpriteTexture(wordImage, image);
}

// The height is kept for boxes set up later. A prepared box moves at once only if it has a bottom
// placement, even while it still waits for the pointer.
void CCBGuideDialog::setBottomClearance(float height) {
    bottomClearance_ = height;
    if (mShowDialog && bottomBox_) bgNode->setPositionY(height);
}

// Shows the hint at once, without a flight or a next button, so a touch on the dialog is what
// advances it. A null image keeps the current picture.
void CCBGuideDialog::initBattleHintGuide(const char* image) {
    if (image) ViewHelper::setSpriteTexture(battleGuideImage, image);
    battleGuideImage->setVisible(true);
    mTouchToNext = true;
}

void CCBGuideDialog::playTimeline(const char* name) {
    // Without a timeline player on the dialog this does nothing, and callers still change
    // visibility.
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(name);
}

void CCBGuideDialog::addClickTips() {
    clickTips->setVisible(true);
    playTimeline("arrawAni");
}

// The timeline runs when hiding as well, but only showing sends the pointer. A ring at x 300 gets
// the pointer at x 370 and the same height.
void CCBGuideDialog::showSelectAni(bool visible) {
    selectAni->setVisible(visible);
    playTimeline("tipAni");
    if (visible) {
        const engine::Point ring = selectAni->getPosition();
        setGuideImagePoint({ring.x + kRingPointerShift, ring.y}, kRingPointerAngle);
    }
}

void CCBGuideDialog::showFingerAni(bool visible) {
    fingerAni->setVisible(visible);
    playTimeline("fingerAni");
}

engine::Point CCBGuideDialog::getBgScale(int type, int variant) {
    for (const BgScale& row : kBgScales)
        if (row.type == type && row.variant == variant) return {row.x, row.y};
    // A pair without a row keeps the frame's own size; (7, 1), used by initSoceityViewGuide, is
    // such a pair.
    return {1, 1};
}

// Starts from the middle of the tips node and shifts by an amount that belongs to the window
// picture. The shift is scaled like the frame: window 2 with a vertical scale of 0.541 moves the
// text up by 30 * 0.541 = 16.23.
engine::Point CCBGuideDialog::getTextImagePoint(int window, engine::Point scale) const {
    const engine::Size size = tipsWindowsNode->getContentSize();
    engine::Point p{size.width / 2, size.height / 2};
    switch (window) {
        case 1:
            p.y += 20 * scale.y;
            break;
        case 2:
        case 8:
            p.y += 30 * scale.y;
            break;
        case 3:
            p.x += 60 * scale.x;
            break;
        case 4:
            p.x -= 40 * scale.x;
            break;
        case 5:
            p.y -= 20 * scale.y;
            break;
        case 6:
            p.y -= 30 * scale.y;
            break;
        case 7:
            p.y -= 36 * scale.y;
            break;
        case 9:
        case 10:
            p.y -= 16 * scale.y;
            break;
        default:
            break;
    }
    return p;
}

// The point works both ways: it comes in as the window's position and goes out as the text
// picture's position inside the window. Type 3, variant 1, window 2 loads tipswindows_2.png and
// tipsword_3_1.png.
void CCBGuideDialog::setTipsWindows(int type, int variant, int window, engine::Point& point) {
    tipsWindowsNode->setPosition(point);
    const engine::Point scale = getBgScale(type, variant);
    ViewHelper::setSpriteTexture(tipsWindowsBg, guidePicture("tipswindows_" + std::to_string(window) + ".png"));
    tipsWindowsBg->setScaleX(scale.x);
    tipsWindowsBg->setScaleY(scale.y);
    const engine::Point text = getTextImagePoint(window, scale);
    ViewHelper::setSpriteTexture(
        tipswindows, guidePicture("tipsword_" + std::to_string(type) + "_" + std::to_string(variant) + ".png"));
    tipswindows->setPosition(text);
    point = text;
}

void CCBGuideDialog::doShowTipsWindonAni() {
    tipsWindowsNode->setVisible(true);
    // Lets the frame and the text fade together with their node; the opacity is set to 0 first so
    // that the fade starts from nothing.
    tipsWindowsNode->setCascadeOpacityEnabled(true);
    tipsWindowsNode->setOpacity(0);
    tipsWindowsNode->runAction(engine::FadeIn::create(kTipsWindowFadeSeconds).get());
}

void CCBGuideDialog::doShowButtonAni(engine::Point point) {
    nextButton->setVisible(true);
    nextButton->setPosition(point);
    nextButton->setCascadeOpacityEnabled(true);
    nextButton->setOpacity(0);
    // Held weakly for the same reason as in the pointer's flight. The button's own timeline starts
    // only after its fade has ended.
    engine::Weak<CCBGuideDialog> self(this);
    nextButton->runAction(
        engine::Sequence::create({engine::FadeIn::create(kButtonFadeSeconds), engine::CallFunc::create([self] {
                                      if (CCBGuideDialog* alive = self.get()) alive->showButtonAniDone();
                                  })})
            .get());
}

void CCBGuideDialog::showButtonAniDone() { playTimeline("buttonAni"); }

void CCBGuideDialog::showLayout(const Layout& layout) {
    // A copy, because setTipsWindows overwrites the point it is given and the layout is constant.
    engine::Point position = layout.windowPosition;
    setTipsWindows(layout.type, layout.variant, layout.window, position);
    // Set before the fades start, so a touch can advance the step while the window is still
    // appearing.
    mTouchToNext = true;
    doShowTipsWindonAni();
    doShowButtonAni({GameCommon::getCenter().x, layout.buttonY});
}

// Each row gives type, variant, window picture, window position and the next button's height; the
// button is centred horizontally. This one puts tipsword_12_1.png in window 2 at (360, 40), with
// the button at 380.
void CCBGuideDialog::initPropertyViewGuide2() { showLayout({12, 1, 2, {360, 40}, 380}); }
void CCBGuideDialog::initPropertyViewGuide3() { showLayout({12, 2, 2, {200, 240}, 160}); }
void CCBGuideDialog::initUpgradeViewGuide1() { showLayout({3, 1, 2, {100, 200}, 220}); }
void CCBGuideDialog::initUpgradeViewGuide2() { showLayout({3, 2, 2, {220, 360}, 320}); }
void CCBGuideDialog::initUpgradeViewGuide3() { showLayout({3, 3, 6, {220, 0}, 320}); }
void CCBGuideDialog::initUpgradeViewGuide4() { showLayout({12, 3, 2, {200, 240}, 200}); }
void CCBGuideDialog::initUpgradeViewGuide5() { showLayout({12, 4, 2, {160, 80}, 440}); }
void CCBGuideDialog::initSkillViewGuide1() { showLayout({6, 1, 7, {20, 230}, 320}); }
void CCBGuideDialog::initSkillViewGuide2() { showLayout({6, 2, 3, {610, 330}, 320}); }
void CCBGuideDialog::initFastBattleViewGuide1() { showLayout({4, 1, 2, {490, 190}, 200}); }
void CCBGuideDialog::initFastBattleViewGuide2() { showLayout({4, 2, 4, {100, 80}, 370}); }
void CCBGuideDialog::initFastBattleViewGuide3() { showLayout({4, 4, 6, {620, 70}, 320}); }
void CCBGuideDialog::initSoceityViewGuide() { showLayout({7, 1, 9, {220, 220}, 240}); }
void CCBGuideDialog::initSelectPlayerViewGuide1() { showLayout({2, 1, 2, {10, 290}, 320}); }
void CCBGuideDialog::initSelectPlayerViewGuide2() { showLayout({2, 2, 4, {100, 40}, 320}); }
// The negative y places the window 20 points below its parent's origin.
void CCBGuideDialog::initShopViewGuide() { showLayout({13, 1, 2, {220, -20}, 320}); }

// Battle windows get no next button, so only a touch on the dialog advances them. The caller's
// point ends up as the text position.
void CCBGuideDialog::showBattleWindow(int variant, int window, engine::Point& point) {
    constexpr int kBattleType = 11;
    setTipsWindows(kBattleType, variant, window, point);
    mTouchToNext = true;
    doShowTipsWindonAni();
}

void CCBGuideDialog::initBattleViewGuide(engine::Point& point) {
    // A point of (500, 600) puts the window at (500, 400). The argument is changed again
    // afterwards, so a caller that still needs its target must keep a copy.
    point = {point.x, point.y - 200};
    showBattleWindow(1, 1, point);
}

void CCBGuideDialog::initBattleViewGuide1(engine::Point& point) {
    // Here (500, 600) becomes (200, 340), to the left and below the given point.
    point = {point.x - 300, point.y - 260};
    showBattleWindow(2, 2, point);
}
