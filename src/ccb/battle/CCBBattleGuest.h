#pragma once

#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "core/Ref.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class Model;

// One guest place of a classic-battle room: empty (the empty-place picture and the invite button) until a player
// fills it. Its kick button asks the server to send the guest away.
class CCBBattleGuest : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleGuest"};

    static engine::Ref<CCBBattleGuest> createView() { return ::createView<CCBBattleGuest>(); }
    CCBBattleGuest();
    ~CCBBattleGuest() override;

    void onLoadCompleted() override;
    void initDefault();
    void kick(engine::Button* sender, unsigned event);
    void invite(engine::Button*, unsigned) {}
    void setParent(CCBPopupBattleRoomView* room) { room_ = room; }
    void setPlayer(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos& player) { player_ = player; }
    void setOwner(int playerId) { ownerId_ = playerId; }

    engine::Node* member(const char* name) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* empty = nullptr;
    engine::Sprite* flag = nullptr;
    engine::Sprite* platform = nullptr;
    engine::Button* inviteBtn = nullptr;
    engine::Button* kickBtn = nullptr;
    engine::Sprite* leave = nullptr;
    engine::Node* spriteLoc = nullptr;
    engine::Label* times = nullptr;
    engine::Label* title1 = nullptr;
    engine::Label* title2 = nullptr;
    com::zelno::veltrane::kr5::protocol::PbPlayerInfos player_;
    int ownerId_ = 0;
    engine::Ref<Model> figure_;
    engine::Weak<CCBPopupBattleRoomView> room_;
};

using CCBBattleGuestLoader = CCBLoader<CCBBattleGuest>;
