#pragma once

#include "core/Ref.h"
#include "player/chat/FriendData.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Layer;
}  // namespace engine

// One partner of the chat window's private tab: the partner's name in a selected or unselected look. A press on
// an unselected partner asks for the conversation (1053); its close button takes the partner off the list.
class CCBChatFriendIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"chat", "friendIcon"};

    static engine::Ref<CCBChatFriendIcon> createView() { return ::createView<CCBChatFriendIcon>(); }

    void refresViewByFriendData(FriendData* partner);
    void setFriendSelected(bool selected);
    bool isFriendSelected() const { return selected_; }
    FriendData* getFriendData() const { return partner_.get(); }
    void loadFriendChatMessag();

    void onFriendPressed(engine::Object* sender, unsigned event);
    void onClosePressed(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<FriendData> partner_;
    bool selected_ = false;

    engine::Label* friendName = nullptr;
    engine::Layer* selectedLayer = nullptr;
    engine::Layer* unSelectedLayer = nullptr;
};

using CCBChatFriendIconLoader = CCBLoader<CCBChatFriendIcon>;
