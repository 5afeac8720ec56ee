/*
 * Builds a speech box and types speeches into it from a timer. showDialog queues the pages, loads
 * the first, lights the speaker's side, dims the other and starts the timer. From then on tick
 * drives everything: it lengthens the shown part of page_, takes the next page from pages_, and
 * sets complete_ when none is left. A touch only leaves a mark in tapped_; the next tick sees it
 * and calls dialogOver, which runs the callback.
 */
#include "ccb/game/StoryDialogView.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/StringParser.h"
#include "app/util/StringUtil.h"
#include "battle/unit/CallBackData.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kTimer = "storyDialogTyping";
constexpr const char* kStoryFolder = "story";
constexpr const char* kOpeningFolder = "opening";
constexpr const char* kHead = "head";
constexpr const char* kDimHead = "head_a";
constexpr const char* kTallHeads[] = {"head_16_1", "head_a_16_1"};

std::string storyPicture(const std::string& file) { return GameCommon::getCcbResroucePath(kStoryFolder, file.c_str()); }

engine::Size sizeOf(const std::string& path) { return GameCommon::getImageSize(path.c_str()); }

// The light colour (255, 239, 129) packs to 0x81EFFF.
int packed(const engine::Color3B& c) { return c.r | (c.g << 8) | (c.b << 16); }

}  // namespace

engine::Ref<StoryDialogView> StoryDialogView::create() {
    auto view = engine::make<StoryDialogView>();
    return view->init() ? view : nullptr;
}

StoryDialogView::~StoryDialogView() {
    callback_.reset();
    unschedule(kTimer);
}

bool StoryDialogView::init() {
    if (!initWithColor({0, 0, 0, 0}, GameCommon::getWidth(), GameCommon::getHeight())) return false;
    // The box comes first: the frame animation plays on a sprite inside it, and the text, plates
    // and click tips are its children, placed by its size.
    initBgView();
    startFrameAni();
    initTextView();
    initPlates();
    initArrowImageView();
    typeDecelerate();
    return true;
}

void StoryDialogView::initBgView() {
    const std::string left = storyPicture("dialog_bg_a.png");
    const std::string right = storyPicture("dialog_bg_b1.png");
    const engine::Size leftSize = sizeOf(left), rightSize = sizeOf(right);
    engine::Ref<engine::LayerColor> box =
        engine::LayerColor::create({0, 0, 0, 0}, leftSize.width + rightSize.width, leftSize.height);
    // With its anchor in effect at the bottom centre, the box is centred on the view whatever the
    // width of its two pictures.
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0});
    box->setPosition({getContentSize().width / 2, 0});
    addChild(box, kBoxZ);
    box_ = box.get();
    if (engine::Ref<engine::Sprite> part = engine::Sprite::create(left)) {
        part->setAnchorPoint({0, 0});
        part->setPosition({0, 0});
        box_->addChild(part);
    }
    // This part starts without a picture and is sized from the first frame's file, so it can be
    // placed before startFrameAni gives it frames.
    engine::Ref<engine::Sprite> animated = engine::Sprite::create();
    animated->setContentSize(rightSize);
    animated->setAnchorPoint({0.5f, 0.5f});
    animated->setPosition({leftSize.width + rightSize.width / 2, leftSize.height / 2});
    box_->addChild(animated);
    animatedPart_ = animated.get();
}

void StoryDialogView::startFrameAni() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = 1; i <= kBoxFrames; ++i) {
        engine::Texture* texture =
            engine::TextureCache::instance().addImage(storyPicture("dialog_bg_b" + std::to_string(i) + ".png"));
        // A frame that fails to load is left out, which shortens the animation; with all four it
        // plays once in 0.4 s.
        if (texture) frames.push_back(engine::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()}));
    }
    if (frames.empty() || !animatedPart_) return;
    engine::Ref<engine::Animation> animation = engine::Animation::create(std::move(frames), kFrameSeconds);
    // The action holds only a weak reference, so it does not keep the view alive.
    engine::Weak<StoryDialogView> alive(this);
    animatedPart_->runAction(
        engine::Sequence::create({engine::Animate::create(animation), engine::CallFunc::create([alive] {
                                      if (alive) alive->frameAniDone();
                                  })}));
}

void StoryDialogView::frameAniDone() { engine::logDebug("frameAniDone."); }

void StoryDialogView::initTextView() {
    const float height = box_->getContentSize().height;
    engine::Ref<engine::Label> label = engine::Label::create("", "Arial", kTextFontSize, {kTextWidth, 0},
                                                             engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    label->setColor(engine::colors::black);
    // Anchored at its top left, the text keeps its first line in place as more is typed.
    label->setAnchorPoint({0, 1});
    label->setPosition({kTextX, height - kTextFromTop});
    box_->addChild(label);
    textLabel_ = label.get();
}

void StoryDialogView::initPlates() {
    leftPlate_ = makePlate(true);
    rightPlate_ = makePlate(false);
    // makePlate gives a plate exactly one child, the name label, so the first child is the label.
    // Without a plate there is no label either, and later code checks both for null.
    leftName_ = leftPlate_ ? dynamic_cast<engine::Label*>(leftPlate_->getChildren().front().get()) : nullptr;
    rightName_ = rightPlate_ ? dynamic_cast<engine::Label*>(rightPlate_->getChildren().front().get()) : nullptr;
}

engine::Sprite* StoryDialogView::makePlate(bool left) {
    engine::Ref<engine::Sprite> plate = engine::Sprite::create(storyPicture("dialog_name1.png"));
    if (!plate) return nullptr;
    const engine::Size size = plate->getContentSize();
    const engine::Size box = box_->getContentSize();
    plate->setAnchorPoint({0, 1});
    // The top edge stands 12 above the box. The right plate mirrors the left one's inset: in a box
    // 900 wide, a plate 200 wide starts at 620.
    plate->setPosition({left ? kPlateInset : box.width - size.width - kPlateInset, box.height + kPlateAbove});
    engine::Ref<engine::Label> name = ViewHelper::createLabelTTF("", ViewHelper::kMedium, size);
    name->setAnchorPoint({0, 0});
    name->setPosition({0, 0});
    name->setColor(kLightColor);
    name->enableStroke(kNameStroke, 2);
    plate->addChild(name);
    // A plate stays hidden until its side speaks for the first time.
    plate->setVisible(false);
    box_->addChild(plate);
    return plate.get();
}

void StoryDialogView::initArrowImageView() {
    addClickTips();
    showClickTips(false);
}

void StoryDialogView::addClickTips() {
    const std::string arrow = GameCommon::getCcbResroucePath(kOpeningFolder, "dialog_click1.png");
    const std::string word = GameCommon::getCcbResroucePath(kOpeningFolder, "dialog_click2.png");
    const engine::Size arrowSize = sizeOf(arrow), wordSize = sizeOf(word);
    engine::Ref<engine::Node> tips = engine::Node::create();
    // The word hangs from the left top corner and the arrow from the right one, so the summed
    // widths set them side by side without overlap.
    tips->setContentSize({arrowSize.width + wordSize.width, arrowSize.height});
    tips->setAnchorPoint({0.5f, 0});
    tips->setPosition({box_->getContentSize().width / 2, kClickTipsY});
    if (engine::Ref<engine::Sprite> w = engine::Sprite::create(word)) {
        w->setAnchorPoint({0, 1});
        w->setPosition({0, tips->getContentSize().height});
        tips->addChild(w);
    }
    if (engine::Ref<engine::Sprite> a = engine::Sprite::create(arrow)) {
        a->setAnchorPoint({1, 1});
        a->setPosition({tips->getContentSize().width, tips->getContentSize().height});
        // The moves are up 10, down 20 and up 10. They add up to zero, so the arrow does not drift
        // however often the 2 s cycle repeats.
        a->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {0, kBob}), engine::MoveBy::create(1.0f, {0, -2 * kBob}),
             engine::MoveBy::create(0.5f, {0, kBob})})));
        tips->addChild(a);
    }
    box_->addChild(tips);
    clickTips_ = tips.get();
}

void StoryDialogView::showClickTips(bool show) {
    if (clickTips_) clickTips_->setVisible(show);
}

// --- speeches -----------------------------------------------------------------------------------------------------

void StoryDialogView::showDialog(const std::string& text, const std::string& portraitFile, bool isLeft,
                                 const std::string& speakerName) {
    startPosition_ = shown_ = 0;
    // Both flags must be cleared, or the tap that ended the last speech would end this one too.
    complete_ = tapped_ = false;
    pages_.clear();
    engine::logDebug("input =%s", text.c_str());
    for (const std::string& page : StringUtil::splitString(text, std::string(kPageBreak))) pages_.push_back(page);
    engine::logDebug("output =");
    for (const std::string& page : pages_) engine::logDebug("%s", page.c_str());
    nextPage();
    if (isLeft) {
        leftFile_ = portraitFile;
        // Dimming the right side also lights the left plate and name, but not the left portrait;
        // that gets its lit picture back from showLeftImage.
        unLightRightImage();
        showLeftImage(leftFile_);
        if (leftPlate_) leftPlate_->setVisible(true);
        if (leftName_) leftName_->setString(speakerName);
    } else {
        rightFile_ = portraitFile;
        unLightLeftIamge();
        showRightImage(rightFile_);
        if (rightPlate_) rightPlate_->setVisible(true);
        if (rightName_) rightName_->setString(speakerName);
    }
    startTimer();
}

bool StoryDialogView::nextPage() {
    if (pages_.empty()) return false;
    // The page is held as code points, not bytes, so typing a few at a time cannot cut a UTF-8
    // character in half.
    page_ = StringUtil::Utf8ToWStr(StringParser::patternString(pages_.front()));
    pages_.pop_front();
    startPosition_ = shown_ = 0;
    return true;
}

void StoryDialogView::startTimer() {
    // Stopping first lets a new speech start on a full interval even if the timer is still
    // running.
    stopTimer();
    schedule(
        kTimer, [this](float) { tick(); }, kTickSeconds);
    timerRunning_ = true;
}

void StoryDialogView::stopTimer() {
    unschedule(kTimer);
    timerRunning_ = false;
}

void StoryDialogView::tick() {
    // This runs before the page check, so the tips appear one tick after the speech completes and
    // vanish on the first tick of a new one.
    showClickTips(complete_);
    if (complete_ && tapped_) dialogOver();
    // At step 2, a page of five characters shows 2, 4 and 5 over three ticks; the fourth tick
    // comes here to load the next page or to complete the speech.
    if (shown_ == page_.size()) {
        if (!nextPage()) complete_ = true;
        return;
    }
    // The cap keeps the last step from running past the end of the page.
    shown_ = std::min(page_.size(), shown_ + static_cast<size_t>(typingStep_));
    const std::string text = shownText();
    if (textLabel_) textLabel_->setString(text);
    engine::logDebug("%s length=%d text=%s", "StoryDialogView", static_cast<int>(shown_), text.c_str());
}

// The second argument of substr is a length. It equals shown_ because startPosition_ is set to 0
// wherever it is assigned.
std::string StoryDialogView::shownText() const { return StringUtil::WStrToUtf8(page_.substr(startPosition_, shown_)); }

void StoryDialogView::dialogOver() {
    // The local reference keeps the call alive while it runs, even if it sets a new callback on
    // this view.
    if (engine::Ref<CallBackData> call = callback_) call->run();
    stopTimer();
}

void StoryDialogView::setCallback(CallBackData* call) { callback_ = call; }

// --- touches ------------------------------------------------------------------------------------------------------

void StoryDialogView::onEnter() {
    engine::LayerColor::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
}

void StoryDialogView::onExit() {
    stopTimer();
    engine::LayerColor::onExit();
}

bool StoryDialogView::onTouchBegan(engine::Touch*) {
    // A tap during typing is ignored, so a speech cannot be ended before its last page is out.
    if (complete_) tapped_ = true;
    return false;
}

// --- portraits ----------------------------------------------------------------------------------------------------

void StoryDialogView::showLeftImage(const std::string& file) {
    engine::Ref<engine::Sprite> picture = ViewHelper::createSpriteWithFileUsingRandomReader(file);
    if (!picture) return;
    // An existing portrait only changes its frame and so keeps its place and order; a file that
    // cannot be loaded leaves the old picture.
    if (leftPortrait_) {
        leftPortrait_->setDisplayFrame(picture->displayFrame());
        return;
    }
    picture->setAnchorPoint({0, 0});
    // The portrait's lowest 120 units lie behind the box, which has the higher z order.
    picture->setPosition({0, box_->getContentSize().height - kPortraitBelowTop});
    addChild(picture, kPortraitZ);
    leftPortrait_ = picture;
}

void StoryDialogView::showRightImage(const std::string& file) {
    engine::Ref<engine::Sprite> picture = ViewHelper::createSpriteWithFileUsingRandomReader(file);
    if (!picture) return;
    if (rightPortrait_) {
        rightPortrait_->setDisplayFrame(picture->displayFrame());
        return;
    }
    float y = box_->getContentSize().height - kPortraitBelowTop;
    // The two names do not contain each other, so a file named after one of them is raised once.
    for (const char* tall : kTallHeads)
        if (file.find(tall) != std::string::npos) y += kTallPortraitRise;
    picture->setAnchorPoint({0, 0});
    // The picture's own width is subtracted, so its right edge meets the view's.
    picture->setPosition({getContentSize().width - picture->getContentSize().width, y});
    picture->setFlipX(true);
    addChild(picture, kPortraitZ);
    rightPortrait_ = picture;
}

void StoryDialogView::removeLeftImage() {
    if (leftPortrait_) leftPortrait_->removeFromParent();
    // Dropping the reference makes the next showLeftImage build and place a new sprite.
    leftPortrait_.reset();
}

void StoryDialogView::removeRightImage() {
    if (rightPortrait_) rightPortrait_->removeFromParent();
    rightPortrait_.reset();
}

void StoryDialogView::unLightLeftIamge() { unLight(true); }

void StoryDialogView::unLightRightImage() { unLight(false); }

void StoryDialogView::unLight(bool left) {
    // This is a reference, so the dimmed name replaces the stored one and is what the getter
    // returns afterwards.
    std::string& file = left ? leftFile_ : rightFile_;
    // A side that is already dim must be left alone: "head_3" becomes "head_a_3", but a second
    // replacement would make it "head_a_a_3".
    if (file.find(kDimHead) != std::string::npos) return;
    file = StringUtil::replaceStr(file, kHead, kDimHead);
    const engine::Ref<engine::Sprite>& portrait = left ? leftPortrait_ : rightPortrait_;
    // A side that has not spoken has no portrait yet; its plate and name are still set below.
    if (portrait) {
        if (engine::Ref<engine::Sprite> dim = ViewHelper::createSpriteWithFileUsingRandomReader(file))
            portrait->setDisplayFrame(dim->displayFrame());
    }
    engine::logDebug(left ? "-------%s" : "=======%s", file.c_str());
    engine::Label* dimName = left ? leftName_ : rightName_;
    engine::Label* litName = left ? rightName_ : leftName_;
    // Both sides are set together, so dimming one is also what lights the other.
    if (dimName) dimName->setColor(kUnLightColor);
    if (litName) litName->setColor(kLightColor);
    engine::Sprite* dimPlate = left ? leftPlate_ : rightPlate_;
    engine::Sprite* litPlate = left ? rightPlate_ : leftPlate_;
    if (dimPlate) ViewHelper::setSpriteTexture(dimPlate, storyPicture("dialog_name2.png"));
    if (litPlate) ViewHelper::setSpriteTexture(litPlate, storyPicture("dialog_name1.png"));
}

int StoryDialogView::getLightColor() { return packed(kLightColor); }

int StoryDialogView::getUnLightColor() { return packed(kUnLightColor); }
