#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Scale9Sprite;
}  // namespace engine

class CCBPopupUnionView;

// Asks an officer for the union's new description and hands it to the union window, which sends it. A text of only
// blanks is refused here; anything else is left to the server.
class CCBPopupChangeUnionDesc : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "changeUnionDescView"};

    static engine::Ref<CCBPopupChangeUnionDesc> createView() { return ::createView<CCBPopupChangeUnionDesc>(); }
    void onLoadCompleted() override;

    void setOwner(CCBPopupUnionView* owner) { owner_ = owner; }
    engine::EditBox* getTextBox() const { return textBox_; }

    void yes(engine::Button* sender, unsigned event);
    void no(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Scale9Sprite* inputLayer = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::EditBox* textBox_ = nullptr;
    CCBPopupUnionView* owner_ = nullptr;
};

using CCBPopupChangeUnionDescLoader = CCBLoader<CCBPopupChangeUnionDesc>;
