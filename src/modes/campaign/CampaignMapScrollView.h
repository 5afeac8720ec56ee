#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "widget/ScrollView.h"

class GestureRecognizer;

// The campaign map's foreground scroll view: a one-finger drag moves the map directly, held inside the map's
// bounds (never right of x = 0, never left of view width minus content width), and leaves y alone. Other gestures
// and the ends of touches are the plain scroll view's.
class CampaignMapScrollView : public engine::ScrollView {
public:
    static engine::Ref<CampaignMapScrollView> create(const engine::Size& viewSize);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // The offset x a one-finger drag of translation x gives from its start.
    static float dragX(float startX, float translationX, float viewWidth, float contentWidth);

private:
    engine::Point startOffset_;
    engine::Ref<GestureRecognizer> gesture_;
};
