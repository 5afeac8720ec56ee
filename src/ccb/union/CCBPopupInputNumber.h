#pragma once

#include "ccb/union/InputNumberDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Sprite;
}  // namespace engine

// Asks how many of an item to give and reports the number to its delegate; an empty entry is refused and keeps the
// popup open. The text is read as its leading decimal number; the delegate judges the range.
class CCBPopupInputNumber : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "inputNumberView"};

    static engine::Ref<CCBPopupInputNumber> createView() { return ::createView<CCBPopupInputNumber>(); }
    void onLoadCompleted() override;

    void initWith(const char* message, const char* title, const char* placeholder);
    void setDelegate(InputNumberDelegate* delegate) { delegate_ = delegate; }
    engine::EditBox* getTextBox() const { return textBox_; }

    void yes(engine::Button* sender, unsigned event);
    void no(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* infoLabel = nullptr;
    engine::Sprite* inputLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::EditBox* textBox_ = nullptr;
    InputNumberDelegate* delegate_ = nullptr;
};

using CCBPopupInputNumberLoader = CCBLoader<CCBPopupInputNumber>;
