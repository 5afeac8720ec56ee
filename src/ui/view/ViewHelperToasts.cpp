#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "action/CompositeActions.h"
#include "action/EaseActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/CCBPopupCoverView.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "ui/view/ViewHelper.h"

namespace {

// A toast lies above every window of the running scene, also one opened while it shows, so that a refusal is seen
// over the window whose control was tapped; only the cover and the busy indicator lie above it.
constexpr int kToastZ = ViewHelper::kCoverZ - 1;
constexpr float kToastX = 53;
constexpr float kScreenMiddle = 320;
constexpr float kRiseStep = 80;
constexpr float kToastGap = 4;  // between toasts that stand one below the other
constexpr float kRiseSeconds = 1.5f;
constexpr float kEaseRate = 0.5f;
constexpr float kFadeSeconds = 1;
constexpr float kFadeToastWait = 1;
constexpr float kToastEffectWait = 1;
constexpr uint8_t kOpaque = 255;
constexpr const char* kClosingSegmentColour = "0xFFFFFF";

// What the toasts, the indicator and the cover keep between calls. Never destroyed: the nodes it holds must not
// outlive the engine at process exit.
struct HeldViews {
    std::string lastFadeToast;
    engine::Ref<CCBPopupUILoadingView> busy;
    engine::Ref<CCBPopupCoverView> cover;
};

HeldViews& held() {
    static auto* views = new HeldViews;
    return *views;
}

// A scene that replaces the running one at the next frame takes the toast, which would otherwise go with the scene
// it was shown on.
engine::Scene* runningScene() {
    engine::Director& director = engine::Director::instance();
    if (engine::Scene* next = director.getNextScene()) return next;
    return director.getRunningScene();
}

constexpr engine::Color4B kToastBackground{0, 230, 0, 0};
constexpr float kToastLineSpacing = 2;
constexpr float kToastStrokeWidth = 2;

// The toast's text view: the coloured text 960 wide in the toast font, its labels stroked black, each row centred on
// a bar, its opacity going to the labels and bars.
engine::Ref<ZNTextView> makeToastView(const std::string& content, const engine::Color3B& colour) {
    engine::Ref<ZNTextView> view =
        ZNTextView::create(kToastBackground, content, ViewHelper::kToastWidth, ViewHelper::kToastFont,
                           ViewHelper::kToastFontSize, colour, kToastLineSpacing);
    if (!view) return nullptr;
    view->enableStroke(engine::colors::black, kToastStrokeWidth);
    view->setHorizontalAlignment(ZNTextView::kCenter);
    view->backgroundOpacity = false;
    view->addBackgroundForAllRow();
    return view;
}

engine::Ref<engine::FiniteTimeAction> fadeAndRemove(float wait) {
    return engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()});
}

// Whether a scene still stands on the stage: the running one, the one that replaces it at the next frame, or the
// one a running transition hands over to.
bool onStage(const engine::Node* scene) {
    engine::Director& director = engine::Director::instance();
    if (!scene) return false;
    if (scene == director.getRunningScene() || scene == director.getNextScene()) return true;
    const auto* transition = dynamic_cast<const engine::TransitionScene*>(director.getRunningScene());
    return transition && scene == transition->getInScene();
}

// The busy indicator goes with the scene it was shown on. Held on after that scene has left, it would answer busy
// for the scenes that follow and keep their first request from showing an indicator of its own.
void forgetTheBusyIndicatorOfAGoneScene() {
    HeldViews& views = held();
    if (!views.busy || onStage(views.busy->getParent())) return;
    views.busy->removeFromParent();
    views.busy = nullptr;
    engine::logDebug("stopLoading ...... its scene has gone");
}

// Where a rising toast starts: its top at the screen's middle, or, while other toasts stand there, below the lowest
// of those it would cover, so that answers that come together are read one by one and not on top of each other.
// The toasts rise alike, so they keep their spacing. One pass from the highest toast down suffices, as the place
// only moves down; a column that would leave the screen starts again at the middle.
float risingToastY(const engine::Scene& scene, float height) {
    const float middle = kScreenMiddle - height;
    std::vector<std::pair<float, float>> shown;  // (top, bottom) of each toast on the scene
    for (const auto& child : scene.getChildren()) {
        if (child->getZOrder() != kToastZ || !dynamic_cast<const ZNTextView*>(child.get())) continue;
        const float bottom = child->getPositionY();
        shown.emplace_back(bottom + child->getContentSize().height, bottom);
    }
    std::sort(shown.begin(), shown.end(), std::greater<>());
    float y = middle;
    for (const auto& [top, bottom] : shown) {
        if (y < top + kToastGap && y + height + kToastGap > bottom) y = bottom - height - kToastGap;
    }
    return y < 0 ? middle : y;
}

}  // namespace

void ViewHelper::showZNToastText(const std::string& text, const engine::Color3B& color, float delay) {
    engine::Scene* scene = runningScene();
    engine::Ref<engine::Node> view =
        makeToastView(text + GameCommon::createColorString("", kClosingSegmentColour), color);
    if (!scene || !view) return;
    view->setPosition(kToastX, risingToastY(*scene, view->getContentSize().height));
    scene->addChild(view, kToastZ);
    view->setVisible(false);
    view->runAction(
        engine::EaseIn::create(engine::MoveBy::create(delay + kRiseSeconds, engine::Point(0, kRiseStep)), kEaseRate));
    view->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                              engine::MoveBy::create(kRiseSeconds, engine::Point(0, kRiseStep)),
                                              engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}

void ViewHelper::showToastTextByLocalizable(const std::string& key) {
    showZNToastText(Language::instance()->text(key, key));
}

void ViewHelper::showFadeToastText(const std::string& text, const engine::Color3B& color) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    HeldViews& views = held();
    if (engine::Node* shown = scene->getChildByTag(kFadeToastTag); shown && views.lastFadeToast == text) {
        shown->stopActionByTag(kFadeToastActionTag);
        shown->setOpacity(kOpaque);
        engine::Ref<engine::FiniteTimeAction> again = fadeAndRemove(kFadeToastWait);
        again->setTag(kFadeToastActionTag);
        shown->runAction(again);
        return;
    }
    scene->removeChildByTag(kFadeToastTag);
    views.lastFadeToast = text;
    engine::Ref<engine::Node> view =
        makeToastView(text + GameCommon::createColorString("", kClosingSegmentColour), color);
    if (!view) return;
    view->setPosition(kToastX, kScreenMiddle + view->getContentSize().height);
    view->setTag(kFadeToastTag);
    engine::Ref<engine::FiniteTimeAction> fade = fadeAndRemove(kFadeToastWait);
    fade->setTag(kFadeToastActionTag);
    view->runAction(fade);
    scene->addChild(view, kToastZ);
}

void ViewHelper::addToastEffect(engine::Node* node, float distance, float duration) {
    if (!node) return;
    node->runAction(engine::EaseIn::create(engine::MoveBy::create(duration, engine::Point(0, distance)), kEaseRate));
    node->runAction(fadeAndRemove(kToastEffectWait));
}

void ViewHelper::startLoading() {
    forgetTheBusyIndicatorOfAGoneScene();
    HeldViews& views = held();
    engine::Scene* scene = runningScene();
    if (views.busy || !scene) return;
    engine::Ref<CCBPopupUILoadingView> busy = CCBPopupUILoadingView::createView("");
    if (!busy) return;
    scene->addChild(busy, kBusyIndicatorZ);
    views.busy = busy;
    engine::logDebug("startLoading ...... ");
}

void ViewHelper::stopLoading() {
    HeldViews& views = held();
    if (!views.busy) return;
    views.busy->removeFromParent();
    views.busy = nullptr;
    engine::logDebug("stopLoading ...... ");
}

bool ViewHelper::isLoading() {
    forgetTheBusyIndicatorOfAGoneScene();
    return held().busy != nullptr;
}

CCBBase* ViewHelper::addCover() {
    HeldViews& views = held();
    engine::Scene* scene = runningScene();
    if (!views.cover && scene) {
        engine::logDebug("addCover ...... ");
        engine::Ref<CCBPopupCoverView> cover = CCBPopupCoverView::createView();
        if (!cover) return nullptr;
        cover->setTag(kCoverTag);
        scene->addChild(cover, kCoverZ);
        views.cover = cover;
    }
    return views.cover;
}

void ViewHelper::removeCover() {
    HeldViews& views = held();
    if (!views.cover) return;
    engine::logDebug("removeCover ...... ");
    views.cover->removeFromParent();
    views.cover = nullptr;
}
