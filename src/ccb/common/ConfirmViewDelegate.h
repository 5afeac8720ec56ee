#pragma once

class CCBPopupConfirmView;

// Hears which button of a confirm dialog was pressed. One listener often serves several dialogs and tells them apart
// by the tag the caller gave each; closing the dialog is the listener's job.
class ConfirmViewDelegate {
public:
    enum Code { kBack = 0, kConfirm = 1, kOther = 2 };

    virtual ~ConfirmViewDelegate() = default;
    virtual void confirmTouched(int code, CCBPopupConfirmView* view) = 0;
};
