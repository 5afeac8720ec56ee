/*
 * Builds an invisible banner and then plays it as one timed sequence. The calls go in order:
 * create, initWithMessage, setCallBackFun if wanted, then startAction. The fades drive the view's
 * setOpacity, which passes the value on to the bar and the text.
 */
#include "ui/widget/LabelAniView.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color4B kClear{0, 0, 0, 0};

}  // namespace

engine::Ref<LabelAniView> LabelAniView::create() {
    engine::Ref<LabelAniView> view = engine::make<LabelAniView>();
    const engine::Size window = engine::Director::instance().getWinSize();
    return view->initWithColor(kClear, window.width, window.height) ? view : nullptr;
}

float LabelAniView::textWidth(float width) { return std::min(width, kMaxTextWidth); }

void LabelAniView::initWithMessage(const std::string& message, float width) {
    const engine::Size size = getContentSize();
    // In a window of 1066 x 640 this is (533, 520), the common centre of bar and text.
    const engine::Point place(size.width * 0.5f, size.height - kBarDrop);
    const std::string bar = GameCommon::getCcbResroucePath("title", "opening_bar.png");
    if (engine::Ref<engine::Sprite> sprite = engine::Sprite::create(bar)) {
        addChild(sprite);
        sprite->setOpacity(0);
        sprite->setPosition(place);
        // The plain pointer stays valid because the child list holds the sprite after the local
        // reference ends.
        bar_ = sprite;
    }
    engine::Ref<ZCRichTextLabelTTF> label = ZCRichTextLabelTTF::create();
    if (!label) return;
    label->setDimension(engine::Size(textWidth(width), kTextHeight));
    label->setDefaultFontSize(kTextFontSize);
    label->initWithRichText(message);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->ignoreAnchorPointForPosition(false);
    label->setPosition(place);
    // The text is laid out before this call, so the labels made from the message are there to be
    // hidden. Starting at 0 avoids a flash before the fade in.
    ViewHelper::setOpacity(label, 0);
    addChild(label);
    label_ = label;
}

void LabelAniView::setOpacity(uint8_t opacity) { ViewHelper::setOpacity(this, opacity); }

void LabelAniView::startAction() {
    // The view runs the action that holds this lambda, so a strong reference would tie the two in
    // a cycle.
    engine::Weak<LabelAniView> self(this);
    runAction(engine::Sequence::create({engine::FadeIn::create(kFadeInSeconds), engine::DelayTime::create(kStaySeconds),
                                        engine::FadeOut::create(kFadeOutSeconds), engine::CallFunc::create([self] {
                                            // This step comes 1 + 3 + 1 = 5 seconds after the
                                            // start and before the removal, so the view is still
                                            // in place when the callback runs. An unset callback
                                            // is skipped.
                                            if (LabelAniView* view = self.get(); view && view->callback_) {
                                                view->callback_();
                                            }
                                        }),
                                        engine::RemoveSelf::create()}));
}
