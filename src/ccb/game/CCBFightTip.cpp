/*
 * Prepares the tip's label and plays its slide in and out. initWithTip has to run before appear,
 * because the moves are relative to the position it sets and the closing step calls the callback
 * it stores.
 */
#include "ccb/game/CCBFightTip.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr float kFontSize = 24;
constexpr float kStrokeWidth = 2;
}  // namespace

void CCBFightTip::bind(engine::ScreenBindings& b) { b.member("lb_tip", lb_tip); }

void CCBFightTip::initWithTip(const std::string& text, engine::Point point, std::function<void()> done) {
    lb_tip->setFontName("Arial");
    ViewHelper::setLabelProperty(lb_tip, text.c_str(), engine::colors::white, engine::colors::black, kFontSize,
                                 kStrokeWidth);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(point);
    done_ = std::move(done);
}

void CCBFightTip::appear() {
    // From y = 700 the tip slides to 600, waits and returns to 700, which takes 0.4 + 2.0 + 0.4 =
    // 2.8 s.
    runAction(engine::Sequence::create({engine::MoveBy::create(kSlideSeconds, {0, -kSlide}),
                                        engine::DelayTime::create(kStaySeconds),
                                        engine::MoveBy::create(kSlideSeconds, {0, kSlide}), engine::Hide::create(),
                                        engine::CallFunc::create([alive = engine::Weak<CCBFightTip>(this)] {
                                            // done_ may be empty, and calling an empty
                                            // std::function throws.
                                            if (alive && alive->done_) alive->done_();
                                        })}));
}
