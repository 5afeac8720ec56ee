#pragma once

#include <string>

#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "ccb/friend/CCBTableCompareIcon.h"
#include "ccb/union/MultipleChoiceViewDalegate.h"
#include "core/Ref.h"
#include "player/chat/FriendData.h"
#include "player/item/Equip.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Layer;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerInfos;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBPopupItemInfo;
class Item;

// Another player's information over the town: a row of that player's characters (those of the viewer's jobs that
// the player has unlocked), the chosen character's model, stats, experience and equipment (an item's details on a
// touch), and the actions private chat, give life, compare and the operations menu (friend and blacklist). The
// characters are the player-info manager's other-player records, which the town fills from the reply to 1062.
//
// A relation change shows at once; a refusal of it (1051) puts the relation back. Back brings the HUD back unless
// the arena, the friends window or the chat window lies beneath.
class CCBPopupFriendInfo : public CCBBasePopup,
                           public CCBTableCompareIconListener,
                           public ItemInfoDelegate,
                           public MultipleChoiceViewDalegate {
public:
    static constexpr ScreenFile kScreenFile{"friend", "friendInfo"};
    static constexpr int kFirstSlot = Equip::kHelmetSlot;
    static constexpr int kLastSlot = Equip::kShoeSlot;
    static constexpr float kSlotSide = 100;
    static constexpr int kJobImageTag = 111;
    static constexpr float kButtonScale = 0.5f;
    static constexpr engine::Point kModelPosition{100, 10};
    // The operations menu's choices.
    enum Choice { kAddFriend = 1, kRemoveFriend = 2, kBlacklist = 3, kUnblacklist = 4 };

    static engine::Ref<CCBPopupFriendInfo> createView() { return ::createView<CCBPopupFriendInfo>(); }
    ~CCBPopupFriendInfo() override;

    void onLoadCompleted() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

    void refreshView(const pb::PbPlayerInfos* info);
    void refreshPlayerIcon();
    void refreshPlayerInfo();
    void refreshPlayerName();
    void refreshSprite();
    void refreshEquip();
    void refreshCombatPowerLabel();
    engine::Point getEquipIconViewPoint(int slot) const;
    int getIndexWithPoint(const engine::Point& point) const;
    void setLightItem(int slot);
    void initItemInfoView(Item* item);
    // The 1051 answer of a change made here: a refusal puts the relation shown before it back.
    void handleFriendStatusReply(const pb::Result& result);

    void cellSelected(CCBCellCompareIconData* data) override;
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    void removeItemInfoView();
    // The choice of the operations menu.
    void handleMultipleChoiceViewButton(int choice, std::string text) override;

    void onBackPressed(engine::Object* sender, unsigned event);
    void onChatPressed(engine::Object* sender, unsigned event);
    void onLifePressed(engine::Object* sender, unsigned event);
    void onComparePressed(engine::Object* sender, unsigned event);
    void onOpPressed(engine::Object* sender, unsigned event);
    void showUnlockHint(engine::Object* sender, unsigned event);

    FriendData* getPlayerRecord() const { return record_.get(); }
    int getShownJob() const { return job_; }
    int getSelectedPlayerId() const { return playerId_; }
    CCBTableCompareIcon* getCharacterRow() const { return row_; }
    engine::Button* getActionButton(int n) const;
    engine::Sprite* getSelectedImage() const { return selectedImage; }
    CCBPopupItemInfo* getItemInfo() const { return itemInfo_; }
    engine::Layer* getEquipLayer() const { return equipLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void changeRelation(int relation);

    CCBTableCompareIcon* row_ = nullptr;  // a child of the head layer
    int job_ = 0;
    int playerId_ = -1;
    engine::Ref<FriendData> record_;
    int gender_ = 0;
    float barWidth_ = 0;
    engine::Ref<ModelSprite> model_;
    engine::Ref<Equip> equip_;
    CCBPopupItemInfo* itemInfo_ = nullptr;  // a child while open
    engine::Ref<CCBBagHead> curIcon_;
    int relationBefore_ = 0;
    int changesPending_ = 0;

    engine::Layer* equipLayer = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Label* attLabel = nullptr;
    engine::Label* defLabel = nullptr;
    engine::Label* SAtkLabel = nullptr;
    engine::Label* combatPowerLabel = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* playerNameLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* expBarSpr = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Button* actionBut1 = nullptr;
    engine::Button* actionBut2 = nullptr;
    engine::Button* actionBut3 = nullptr;
    engine::Button* actionBut4 = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Layer* spriteLayer = nullptr;
    engine::Layer* headLayer = nullptr;
    engine::LayerColor* playerInfoLayer = nullptr;
};

using CCBPopupFriendInfoLoader = CCBLoader<CCBPopupFriendInfo>;
