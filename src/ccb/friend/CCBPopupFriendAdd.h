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

// Asks for a player's name and sends a friend request by name (1061), then asks for the friends list again (1050),
// whose reply refreshes the friends window. A blank name does nothing.
class CCBPopupFriendAdd : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"friend", "friendAdd"};

    static engine::Ref<CCBPopupFriendAdd> createView() { return ::createView<CCBPopupFriendAdd>(); }

    void onLoadCompleted() override;
    // The tutorial's form: the tutorial's name in the box, and only yes can be pressed.
    void setTextByGuide();

    void yes(engine::Object* sender, unsigned event);
    void no(engine::Object* sender, unsigned event);

    engine::EditBox* getEditBox() const { return editBox_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::EditBox* editBox_ = nullptr;  // a child of the input frame

    engine::Sprite* inputLayer = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* infoLabel = nullptr;
};

using CCBPopupFriendAddLoader = CCBLoader<CCBPopupFriendAdd>;
