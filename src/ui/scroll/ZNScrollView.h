#pragma once

#include "widget/ScrollView.h"

// The engine's scroll view with a switch that turns all of its touch handling off, for lists that only scroll from
// code.
class ZNScrollView : public engine::ScrollView {
public:
    static engine::Ref<ZNScrollView> create(const engine::Size& viewSize, engine::Node* container);
    static engine::Ref<ZNScrollView> create();

    virtual bool getScrollEnable() const { return scrollEnable_; }
    virtual void setScrollEnable(bool enable) { scrollEnable_ = enable; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    bool scrollEnable_ = true;
};
