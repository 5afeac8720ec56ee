#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

// The game's shared message dialog: a framed panel in the middle of the screen with a title, a message that
// scrolls when it is long, one or two text buttons, an optional back button and an optional check box. It reports
// the button pressed to its delegate and leaves closing to it. It sits at the fixed priority -99, above every
// counted popup but below the busy indicator and the cover, and binds nothing of its file.
class CCBPopupConfirmView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"common", "confirmView"};
    static constexpr int kTouchPriority = -99;

    // The dialog with no content yet.
    static engine::Ref<CCBPopupConfirmView> createView() { return ::createView<CCBPopupConfirmView>(); }

    ConfirmViewDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ConfirmViewDelegate* delegate) { delegate_ = delegate; }
    bool getSelect() const { return select_; }
    void setSelect(bool select) { select_ = select; }

    void onEnter() override;
    void onExit() override;

protected:
    void bind(engine::ScreenBindings&) override {}

private:
    ConfirmViewDelegate* delegate_ = nullptr;
    bool select_ = false;
};

using CCBPopupConfirmViewLoader = CCBLoader<CCBPopupConfirmView>;
