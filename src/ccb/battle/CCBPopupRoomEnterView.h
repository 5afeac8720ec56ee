#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
}

// The search for a room by its number. The room flow is not built: its button and its field's events do nothing.
class CCBPopupRoomEnterView : public CCBBasePopup, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"battle", "roomEnterView"};
    static constexpr float kFontSize = 20;
    // The field leaves this much of the button's width free.
    static constexpr float kButtonMargin = 120;

    static engine::Ref<CCBPopupRoomEnterView> createView() { return ::createView<CCBPopupRoomEnterView>(); }

    void onLoadCompleted() override;
    void close(engine::Button*, unsigned) {}
    engine::EditBox* getEditBox() const { return editBox_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Node* bg = nullptr;
    engine::Button* btn = nullptr;
    engine::EditBox* editBox_ = nullptr;
};

using CCBPopupRoomEnterViewLoader = CCBLoader<CCBPopupRoomEnterView>;
