/*
 * Gives each touch that begins a recognizer of its own, seeded with that touch, and asks it for
 * the gesture type on the moves and the end that follow. Every handler also passes the touch to
 * the scroll view, so scrolling goes on beside the logging.
 */
#include "devtools/hud/GestureTestView.h"

#include "core/Log.h"
#include "ui/input/GestureRecognizer.h"

GestureTestView::GestureTestView() = default;
GestureTestView::~GestureTestView() = default;

engine::Ref<GestureTestView> GestureTestView::create() {
    auto view = engine::make<GestureTestView>();
    return view->init() ? view : nullptr;
}

bool GestureTestView::onTouchBegan(engine::Touch* touch) {
    recognizer_ = engine::make<GestureRecognizer>();
    const GestureRecognizer::Touches touches{touch};
    recognizer_->initWithTouches(&touches);
    engine::ScrollView::onTouchBegan(touch);
    return true;
}

void GestureTestView::onTouchMoved(engine::Touch* touch) {
    // Empty until a first touch begins; after an end the old recognizer stays until the next touch
    // replaces it.
    if (recognizer_) {
        const GestureRecognizer::Touches touches{touch};
        engine::log("move type %d", recognizer_->calcGestureTypeExt(&touches, false));
    }
    engine::ScrollView::onTouchMoved(touch);
}

void GestureTestView::onTouchEnded(engine::Touch* touch) {
    if (recognizer_) {
        const GestureRecognizer::Touches touches{touch};
        engine::log("end type %d", recognizer_->calcGestureTypeExt(&touches, true));
    }
    engine::ScrollView::onTouchEnded(touch);
}
