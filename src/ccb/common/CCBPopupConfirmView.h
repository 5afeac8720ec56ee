#pragma once

#include <functional>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// The game's shared message dialog: a framed panel in the middle of the screen with a title, a message that
// scrolls when it is long, one or two text buttons, an optional back button and an optional check box. It reports
// the button pressed to its delegate and leaves closing to it. It sits at the fixed priority -99, above every
// counted popup but below the busy indicator and the cover, and binds nothing of its file.
//
// Texts are nullable: a null title or button title leaves that part out; backSwitch and checkSwitch only switch the
// back button and the check box on when they are not null (an empty text is not null), and are not shown.
//
// The delegate is borrowed and often dies first: a screen that showed the dialog on its parent or on the HUD may be
// closed under it. A counted delegate is held weak; once it has died the dialog has no one to close it, so any of its
// buttons removes it instead of leaving it over the screen, swallowing every touch.
class CCBPopupConfirmView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"common", "confirmView"};
    static constexpr int kTouchPriority = -99;
    static constexpr float kPanelWidth = 380;
    static constexpr float kMessageWidth = 320;
    static constexpr float kMaxMessageHeight = 300;
    // Names of the parts made in code, for finding them in the tree.
    static constexpr const char* kYesName = "confirmYes";
    static constexpr const char* kOtherName = "confirmOther";
    static constexpr const char* kBackName = "confirmBack";
    static constexpr const char* kCheckBoxName = "confirmCheckBox";

    // Where the parts go for a message of the height; the picture heights are those of the title row, the bottom
    // row and the check box (0 when there is none).
    struct Layout {
        bool scrolling = false;
        float messageHeight = 0;  // as placed: at most kMaxMessageHeight
        float areaHeight = 0;
        float panelHeight = 0;
        float messageY = 0;
        float checkBoxY = 0;
    };
    static Layout layoutFor(float messageHeight, float titleHeight, float bottomHeight, float checkBoxHeight);

    // The dialog with no content yet.
    static engine::Ref<CCBPopupConfirmView> createView() { return ::createView<CCBPopupConfirmView>(); }
    static engine::Ref<CCBPopupConfirmView> createView(const char* message, const char* confirmTitle,
                                                       const char* backSwitch, const char* title,
                                                       const char* checkSwitch, const char* otherTitle);
    // With the localised OK button, a back button, the information title and a check box.
    static engine::Ref<CCBPopupConfirmView> createView(const char* message);
    bool initMore(const char* message, const char* confirmTitle, const char* backSwitch, const char* title,
                  const char* checkSwitch, const char* otherTitle);

    void yes(engine::Object* sender, unsigned event);
    void no(engine::Object* sender, unsigned event);
    void other(engine::Object* sender, unsigned event);
    void select(engine::Object* sender, unsigned event);

    // Null too once a counted delegate has died.
    ConfirmViewDelegate* getDelegate() const;
    void setDelegate(ConfirmViewDelegate* delegate);
    // Hears the button pressed instead of a delegate, for a caller that has none.
    void setHandler(std::function<void(int code)> handler) { handler_ = std::move(handler); }
    bool getSelect() const { return select_; }
    void setSelect(bool select) { select_ = select; }
    bool isScrolling() const { return scrolling_; }
    engine::Node* getPanel() const { return panel_; }
    engine::Button* getBackButton() const { return backButton_; }

    void onEnter() override;
    void onExit() override;

protected:
    void bind(engine::ScreenBindings&) override {}

private:
    void report(int code);
    void addTitle(const char* title, float titleHeight);
    void addButtons(const char* confirmTitle, const char* otherTitle);
    void addCheckBox(float y);
    void addBackButton();

    engine::Button* backButton_ = nullptr;
    bool scrolling_ = false;
    engine::Sprite* tick_ = nullptr;
    engine::Node* message_ = nullptr;
    engine::Node* panel_ = nullptr;
    ConfirmViewDelegate* delegate_ = nullptr;
    // The delegate as a counted object, when it is one: its life decides whether delegate_ may still be called.
    engine::Weak<engine::Object> delegateLife_;
    bool delegateCounted_ = false;
    std::function<void(int code)> handler_;
    bool select_ = false;
};

using CCBPopupConfirmViewLoader = CCBLoader<CCBPopupConfirmView>;
