#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// A title and a text that close on the first touch anywhere. It sits just above the popups open under it without
// taking a step of the shared popup priority, so popups opened after it keep theirs.
class CCBPopupInfoView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionWorshipTowerInfoView"};
    static constexpr int kPriorityLift = 5;
    static constexpr float kTextSize = 22;

    static engine::Ref<CCBPopupInfoView> createView() { return ::createView<CCBPopupInfoView>(); }
    void onLoadCompleted() override {}

    void initWithInfo(const char* text, const char* title);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onBackPressed(engine::Button* sender, unsigned event);

    engine::Label* getTextView() const { return textView; }
    engine::Label* getTitleLabel() const { return titleLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* textView = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupInfoViewLoader = CCBLoader<CCBPopupInfoView>;
