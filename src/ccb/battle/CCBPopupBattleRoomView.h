#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
}  // namespace engine

class CCBBattleGuest;

// A room of the classic battle's group play: its name, password and three guest places, all empty. The room has no
// flow of its own yet: its close and start buttons do nothing.
class CCBPopupBattleRoomView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleRoomView"};

    static engine::Ref<CCBPopupBattleRoomView> createView() { return ::createView<CCBPopupBattleRoomView>(); }
    CCBPopupBattleRoomView();
    ~CCBPopupBattleRoomView() override;

    void onLoadCompleted() override;
    void close(engine::Button*, unsigned) {}
    void startBattleMulti(engine::Button*, unsigned) {}
    const std::vector<engine::Ref<CCBBattleGuest>>& getGuests() const { return guests_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::LayerColor* mainView = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* battleName = nullptr;
    engine::Node* battlePwd = nullptr;
    engine::Node* loc1 = nullptr;
    engine::Node* loc2 = nullptr;
    engine::Node* loc3 = nullptr;
    engine::Label* name = nullptr;
    engine::Node* nameBg = nullptr;
    engine::Label* pwd = nullptr;
    engine::Node* pwdBg = nullptr;
    engine::Label* title = nullptr;
    std::vector<engine::Ref<CCBBattleGuest>> guests_;
};

using CCBPopupBattleRoomViewLoader = CCBLoader<CCBPopupBattleRoomView>;
