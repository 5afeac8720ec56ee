#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class CCBMissionDialog;

// The panel of the promotion-code NPC's dialog: a one-line box for the code and a button that sends it. The dialog
// that holds it hears the answer and shows the item it brings.
class CCBMissionDialogInputView : public CCBBase, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "missionDialogInputView"};
    static constexpr float kFontSize = 25;
    static constexpr const char* kBoxPicture = "mission_button3.png";
    static constexpr const char* kBoxFolder = "dialog";

    static engine::Ref<CCBMissionDialogInputView> createView() { return ::createView<CCBMissionDialogInputView>(); }
    void onLoadCompleted() override;

    void setDelegate(CCBMissionDialog* delegate) { delegate_ = delegate; }
    CCBMissionDialog* getDelegate() const { return delegate_; }
    engine::EditBox* getEditBox() const { return editBox_; }

    // Sends the code as typed, an empty one too; the panel keeps the text and shows no busy indicator.
    void onOK(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initTitle();

    engine::Button* bt_ok = nullptr;
    engine::Label* lb_title = nullptr;
    engine::Label* lb_text = nullptr;
    engine::Sprite* spr_input = nullptr;
    engine::EditBox* editBox_ = nullptr;
    CCBMissionDialog* delegate_ = nullptr;
};

using CCBMissionDialogInputViewLoader = CCBLoader<CCBMissionDialogInputView>;
