#pragma once

#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "player/chat/ChatMgr.h"
#include "scene/Layer.h"

class CCBPopupChatButton;
class MsgArg;

// The row of popup messages over the town HUD: every frame it takes the popup messages not shown yet from the chat
// manager and keeps at most three buttons side by side, centred 140 points above the bottom. A click removes the
// button and shows its message as a rising toast, or, for a message with an action button, asks first and posts
// the action (the town's chat click event) on yes.
class PopupChatButtonView : public engine::Layer, public ConfirmViewDelegate {
public:
    static constexpr int kMaxButtons = 3;
    static constexpr float kButtonStep = 94;
    static constexpr float kRowY = 140;
    static constexpr int kToastOnlyType = 8;
    static constexpr float kToastFontSize = 22;
    static constexpr float kToastHeight = 80;
    static constexpr float kToastRise = 80;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;

    static engine::Ref<PopupChatButtonView> create();
    ~PopupChatButtonView() override;

    void initWithParent(engine::Node* parent);
    // Every frame, once the parent is set.
    void update(float dt) override;
    void refreshView(float dt);
    void initPopupChatButton(ChatData* message);
    void resetCenter();
    void changeButtonView();
    void onClickPopupChat(CCBPopupChatButton* button);
    void addConfirmView(int tag, const std::string& text);
    static void showRichText(const std::string& text);
    // The width of the toast's text for its markup: the plain text's width, the margin and 24 a picture.
    static int toastWidth(const std::string& markup);
    void confirmTouched(int result, CCBPopupConfirmView* confirm) override;

    int getShownCount() const { return shown_; }
    std::size_t getWaitingCount() const { return waiting_.size(); }
    MsgArg* getPendingButton() const { return pending_.get(); }

private:
    int shown_ = 0;
    engine::Node* parent_ = nullptr;  // the HUD, which holds the row
    ChatMgr::List waiting_;
    engine::Ref<MsgArg> pending_;
};
