#pragma once

#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

// The invisible full-screen popup behind ViewHelper::addCover(): at priority -1000 it takes every touch before
// anything else, the busy indicator included. It binds nothing of its file and leaves its children's priorities as
// they are.
class CCBPopupCoverView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"common", "cover"};
    static constexpr int kTouchPriority = -1000;

    static engine::Ref<CCBPopupCoverView> createView() { return ::createView<CCBPopupCoverView>(); }

    void onEnter() override;
    void onExit() override;

protected:
    void bind(engine::ScreenBindings&) override {}
};

using CCBPopupCoverViewLoader = CCBLoader<CCBPopupCoverView>;
