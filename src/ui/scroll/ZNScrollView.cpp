/*
 * Passes touches on to the engine's scroll view only while scrollEnable_ is set.
 */
#include "ui/scroll/ZNScrollView.h"

engine::Ref<ZNScrollView> ZNScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto view = engine::make<ZNScrollView>();
    // A failed init answers null, and the local reference lets go of the view.
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

engine::Ref<ZNScrollView> ZNScrollView::create() {
    auto view = engine::make<ZNScrollView>();
    return view->init() ? view : nullptr;
}

// When off, the && skips the base call, so no drag starts and false is answered.
bool ZNScrollView::onTouchBegan(engine::Touch* touch) { return scrollEnable_ && ScrollView::onTouchBegan(touch); }

void ZNScrollView::onTouchMoved(engine::Touch* touch) {
    if (scrollEnable_) ScrollView::onTouchMoved(touch);
}

void ZNScrollView::onTouchEnded(engine::Touch* touch) {
    if (scrollEnable_) ScrollView::onTouchEnded(touch);
}

void ZNScrollView::onTouchCancelled(engine::Touch* touch) {
    if (scrollEnable_) ScrollView::onTouchCancelled(touch);
}
