#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Sprite;
}  // namespace engine

class CCBPopupUnionList;

// Asks for the name of a union to found, with its cost; the name goes to the union list, which sends it. Only an
// empty name is refused here; the server judges the rest.
class CCBPopupInput : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"union", "inputView"};

    static engine::Ref<CCBPopupInput> createView() { return ::createView<CCBPopupInput>(); }
    void onLoadCompleted() override;

    void initBy(CCBPopupUnionList* owner, const char* text);
    engine::EditBox* getTextBox() const { return textBox_; }

    void yes(engine::Button* sender, unsigned event);
    void no(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* decLabel = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Sprite* inputLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Button* okBtn = nullptr;
    engine::EditBox* textBox_ = nullptr;
    engine::Weak<CCBPopupUnionList> owner_;
};

using CCBPopupInputLoader = CCBLoader<CCBPopupInput>;
