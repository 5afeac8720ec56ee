#pragma once

#include <string>

#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

// The busy indicator that ViewHelper::startLoading() puts over the running scene while a request is pending. At
// priority -100 it takes every touch before the confirm dialog (-99) and every popup, and swallows it. It shows no
// text, takes no step of the popup counter and binds nothing of its file.
class CCBPopupUILoadingView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"loading", "UILoadingView"};
    static constexpr int kTouchPriority = -100;

    static engine::Ref<CCBPopupUILoadingView> createView() { return ::createView<CCBPopupUILoadingView>(); }
    static engine::Ref<CCBPopupUILoadingView> createView(const std::string& text);
    // Kept for callers that pass a text; the indicator shows none.
    void setLoadingString(const std::string&) {}

    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;

protected:
    void bind(engine::ScreenBindings&) override {}
};

using CCBPopupUILoadingViewLoader = CCBLoader<CCBPopupUILoadingView>;
