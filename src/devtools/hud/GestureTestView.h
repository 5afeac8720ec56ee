#pragma once

#include "core/Ref.h"
#include "widget/ScrollView.h"

class GestureRecognizer;

// A scroll view that logs the gesture type of each single touch as it moves and as it ends (1 pan, 2 pinch, 3 tap),
// and scrolls as any scroll view does. It claims every touch.
class GestureTestView : public engine::ScrollView {
public:
    static engine::Ref<GestureTestView> create();
    GestureTestView();
    ~GestureTestView() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    GestureRecognizer* getRecognizer() const { return recognizer_.get(); }

private:
    engine::Ref<GestureRecognizer> recognizer_;
};
