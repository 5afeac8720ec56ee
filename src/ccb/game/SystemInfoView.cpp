#include "ccb/game/SystemInfoView.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/StringParser.h"
#include "app/util/StringUtil.h"
#include "battle/unit/CallBackData.h"
#include "core/Log.h"
#include "text/Label.h"

namespace {
constexpr const char* kTimer = "systemInfoTyping";
constexpr uint8_t kOpaque = 255;
}  // namespace

engine::Ref<SystemInfoView> SystemInfoView::create() {
    auto view = engine::make<SystemInfoView>();
    return view->init() ? view : nullptr;
}

SystemInfoView::~SystemInfoView() {
    callback_.reset();
    unschedule(kTimer);
}

void SystemInfoView::initWithText(const std::string& text, float speed) {
    const std::string expanded = StringParser::patternString(text);
    missed_ = false;
    initWithColor({0, 0, 0, kOpaque}, GameCommon::getWidth(), GameCommon::getHeight());
    speed_ = speed;
    initTextView(expanded);
    setAllOpacity(0);
    startTimer();
    startAppearAni();
    pageComplete_ = false;
    holdTime_ = 0;
    engine::logDebug("initWithFrame: systemInfoView");
}

void SystemInfoView::initTextView(const std::string& text) {
    const engine::Size size = getContentSize();
    if (!textLabel_) {
        engine::Ref<engine::Label> label =
            engine::Label::create("", "Arial", kFontSize, {size.width - kTextMargin, 0}, engine::TextHAlignment::Left,
                                  engine::TextVAlignment::Top);
        label->setColor(engine::colors::white);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({size.width / 2, size.height / 2});
        addChild(label);
        textLabel_ = label.get();
    }
    startPosition_ = shown_ = 0;
    engine::logDebug("input=%s", text.c_str());
    pages_.clear();
    for (const std::string& page : StringUtil::splitString(text, std::string(kPageBreak))) pages_.push_back(page);
    engine::logDebug("output=");
    for (const std::string& page : pages_) engine::logDebug("%s", page.c_str());
    nextPage();
}

void SystemInfoView::setAllOpacity(uint8_t opacity) {
    setOpacity(opacity);
    for (const engine::Ref<engine::Node>& child : getChildren()) child->setOpacity(opacity);
}

void SystemInfoView::setNoMissingAnimation(bool noLeaving) {
    setAllOpacity(kOpaque);
    noLeaving_ = noLeaving;
}

void SystemInfoView::setCallBackData(CallBackData* call) { callback_ = call; }

void SystemInfoView::typeAccelerate() {
    speed_ = kFastSpeed;
    restartTimer();
}

void SystemInfoView::typeDecelerate() {
    speed_ = kSlowSpeed;
    restartTimer();
}

bool SystemInfoView::nextPage() {
    if (pages_.empty()) return false;
    if (textLabel_) textLabel_->setString("");
    startPosition_ = shown_ = 0;
    engine::logDebug("nextPage = %s", pages_.front().c_str());
    page_ = StringUtil::Utf8ToWStr(pages_.front());
    pages_.pop_front();
    return true;
}

void SystemInfoView::startTimer() {
    schedule(
        kTimer, [this](float elapsed) { tick(elapsed); }, tickSeconds());
    timerRunning_ = true;
}

void SystemInfoView::stopTimer() {
    unschedule(kTimer);
    timerRunning_ = false;
}

void SystemInfoView::restartTimer() {
    stopTimer();
    startTimer();
}

void SystemInfoView::startAppearAni() {
    if (animating_) return;
    animating_ = true;
    engine::Weak<SystemInfoView> alive(this);
    runAction(engine::Sequence::create({engine::FadeIn::create(kFadeSeconds), engine::CallFunc::create([alive] {
                                            if (alive) alive->appearDone();
                                        })}));
}

void SystemInfoView::appearDone() {
    appeared_ = true;
    animating_ = false;
    engine::logDebug("appearDone");
}

void SystemInfoView::tick(float elapsed) {
    if (!appeared_) return;
    if (pageComplete_) {
        holdTime_ += elapsed;
        if (holdTime_ > kHoldSeconds) {
            nextPage();
            pageComplete_ = false;
        }
    }
    if (pageComplete_) return;
    if (shown_ < page_.size()) {
        ++shown_;
        const std::string text = shownText();
        if (textLabel_) textLabel_->setString(text);
        engine::logDebug("setstring %s", text.c_str());
        return;
    }
    if (!hasNextPage()) {
        if (noLeaving_)
            done();
        else
            startMissAni();
    }
    pageComplete_ = true;
}

std::string SystemInfoView::shownText() const { return StringUtil::WStrToUtf8(page_.substr(startPosition_, shown_)); }

void SystemInfoView::startMissAni() {
    if (animating_) return;
    engine::logDebug("startMissAni");
    animating_ = true;
    setAllOpacity(kOpaque);
    if (textLabel_) textLabel_->setVisible(false);
    engine::Weak<SystemInfoView> alive(this);
    runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([alive] {
                                            if (alive) alive->done();
                                        })}));
}

void SystemInfoView::startMissAni2() {
    if (animating_) return;
    engine::logDebug("startMissAni222222");
    animating_ = true;
    if (textLabel_) textLabel_->setVisible(false);
    setOpacity(kOpaque);
    engine::Weak<SystemInfoView> alive(this);
    runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([alive] {
                                            if (!alive) return;
                                            alive->setOpacity(kOpaque);
                                            alive->animating_ = false;
                                            alive->missed_ = true;
                                            alive->nextPage();
                                        })}));
}

void SystemInfoView::missDone() {
    animating_ = false;
    missed_ = true;
}

void SystemInfoView::done() {
    engine::logDebug("system info done!");
    done_ = true;
    callBack();
    stopTimer();
}

void SystemInfoView::callBack() {
    if (engine::Ref<CallBackData> call = callback_) call->run();
}

void SystemInfoView::onEnter() {
    engine::LayerColor::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
}

void SystemInfoView::onExit() {
    unscheduleAllTimers();
    timerRunning_ = false;
    engine::LayerColor::onExit();
}

bool SystemInfoView::onTouchBegan(engine::Touch*) {
    if (pageComplete_) {
        nextPage();
        pageComplete_ = false;
    }
    return false;
}
