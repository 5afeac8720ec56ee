#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

// The entry of a room's password. The room flow is not built: its buttons and its field's events do nothing.
class CCBPopupPasswordInputView : public CCBBasePopup, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"battle", "passwordInputView"};
    static constexpr float kFontSize = 20;

    static engine::Ref<CCBPopupPasswordInputView> createView() { return ::createView<CCBPopupPasswordInputView>(); }

    void onLoadCompleted() override;
    void close(engine::Button*, unsigned) {}
    void OK(engine::Button*, unsigned) {}
    engine::EditBox* getEditBox() const { return editBox_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Node* bg = nullptr;
    engine::Layer* editboxLayer = nullptr;
    engine::Label* tip = nullptr;
    engine::EditBox* editBox_ = nullptr;
};

using CCBPopupPasswordInputViewLoader = CCBLoader<CCBPopupPasswordInputView>;
