/*
 * Turns a one-finger pan into a direct horizontal move of the map. The first touch stores a fresh
 * recognizer and the current offset, and each pan move sets the offset from that stored start, so
 * the clamped x is never fed back into the next step.
 */
#include "modes/campaign/CampaignMapScrollView.h"

#include <vector>

#include "core/Log.h"
#include "input/Touch.h"
#include "ui/input/GestureRecognizer.h"

engine::Ref<CampaignMapScrollView> CampaignMapScrollView::create(const engine::Size& viewSize) {
    engine::Ref<CampaignMapScrollView> view = engine::make<CampaignMapScrollView>();
    return view->initWithViewSize(viewSize, nullptr) ? view : nullptr;
}

float CampaignMapScrollView::dragX(float startX, float translationX, float viewWidth, float contentWidth) {
    float x = startX + translationX;
    // With view 960 and content 2000 the lowest x is -1040, so start -1000 and translation -100
    // give -1040.
    if (x < viewWidth - contentWidth) x = viewWidth - contentWidth;
    // A map narrower than the view stays at its left edge.
    if (x > 0) x = 0;
    return x;
}

bool CampaignMapScrollView::onTouchBegan(engine::Touch* touch) {
    gesture_ = engine::make<GestureRecognizer>();
    const std::vector<engine::Touch*> touches{touch};
    gesture_->initWithTouches(&touches);
    startOffset_ = getContentOffset();
    return engine::ScrollView::onTouchBegan(touch);
}

void CampaignMapScrollView::onTouchMoved(engine::Touch* touch) {
    const std::vector<engine::Touch*> touches{touch};
    if (!gesture_ || gesture_->calcGestureType(&touches) != GestureRecognizer::kPan) {
        engine::ScrollView::onTouchMoved(touch);
        return;
    }
    const engine::Point translation = gesture_->getPanTransation();
    engine::logDebug("translation =%f,%f", translation.x, translation.y);
    // Without a container the width is 0, and dragX then returns 0 for whatever translation it
    // gets.
    const float width = getContainer() ? getContainer()->getContentSize().width : 0;
    const float x = dragX(startOffset_.x, translation.x, getViewSize().width, width);
    engine::logDebug("====== nnew X=%f", x);
    setContentOffset(engine::Point{x, startOffset_.y}, false);
}
