/*
 * Builds the two kinds of page indicator and binds each to a paged view. The page count goes in
 * before the page is set, because SMPageControl ignores pages outside its count.
 */
#include "ui/scroll/PageControls.h"

#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"

SMPageControl* PageControls::addMyPageControl(engine::Node* node, const engine::Point& position,
                                              const engine::Size& size, PageScrollView* pageScrollView, int pageCount) {
    // A null node or a count below 1 gives nullptr before anything is created, so callers must
    // check the result.
    if (!node || pageCount < 1) return nullptr;
    engine::Ref<SMPageControl> control = SMPageControl::create();
    if (!control) return nullptr;
    control->initPageConrol(pageCount, size);
    control->setPosition(position);
    control->setPageScrollView(pageScrollView);
    control->setCurrentPage(0);
    node->addChild(control, kDotsZOrder);
    // The caller gets a plain pointer; the node, as parent, keeps the control alive once the local
    // reference ends.
    return control;
}

CCBPopupPageControlButton* PageControls::addPageControlButton(engine::Node* node, const engine::Point& position,
                                                              PageScrollView* pageScrollView, int pageCount) {
    if (!node || pageCount < 1) return nullptr;
    engine::Ref<CCBPopupPageControlButton> buttons = CCBPopupPageControlButton::createView();
    if (!buttons) return nullptr;
    buttons->initPageConrol(pageCount);
    buttons->setPosition(position);
    buttons->setPageScrollView(pageScrollView);
    buttons->setCurrentPage(0);
    node->addChild(buttons);
    return buttons;
}
