#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "data/monster/MonsterRecords.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Bag;
class CCBBagHead;
class CCBDragItem;
class CCBPopupConfirmView;
class CCBPopupItemInfo;
class Equip;
class EquQualityUpgradeList;
class CCBRefiningEquip;
class CCBUpdateEquip;
class CCBUpgradeEquip;
class Item;
class ModelSprite;
class ScrollArrowLayer;

// The equipment screen of one of the player's characters. On the left the character (model, name, job picture,
// level, experience, combat power), a strip of heads to switch characters and the six equipment slots; on the right
// four tabs: level-up, upgrade, refining and the equipment bag (16 slots a page, page buttons, a sell area). In the
// bag tab items are dragged between bag and slots and onto the sell area; in every tab a tap on a slot selects its
// item for the tab's page or opens the item information popup.
//
// Every touch position maps to one index: 0..15 the bag page's slots, 1000 the sell area, 1001..1006 the equipment
// slots (1000 + item kind), -1 nothing. A reply that arrives while an item is dragged first puts the dragged view
// back, so that redrawing the slots never frees a view the finger still holds.
class CCBPopupEquip : public CCBBasePopup, public ItemInfoDelegate, public ConfirmViewDelegate {
public:
    using Result = com::zelno::veltrane::kr5::protocol::Result;

    static constexpr ScreenFile kScreenFile{"equip", "equipView"};
    static constexpr int kTownTag = town::kTagEquip;

    enum Tab : int { kTabLevelUp = 1, kTabUpgrade = 2, kTabRefining = 3, kTabBag = 4 };
    enum Index : int {
        kNoIndex = -1,
        kSlotsPerPage = 16,
        kSellIndex = 1000,
        kFirstEquipIndex = 1001,
        kLastEquipIndex = 1006,
    };
    static constexpr int kSellConfirmTag = 1;
    static constexpr int kEffectTag = 100;
    static constexpr int kRefiningMarkTag = 1000000;
    static constexpr int kGuideItemId = 4001;
    static constexpr int kDimmedOpacity = 122;
    static constexpr float kHeadStep = 106;
    static constexpr float kSlotSide = 100;
    static constexpr float kSellWidth = 140, kSellHeight = 100;
    static constexpr float kDragScale = 1.2f;
    static constexpr float kDropDistance = 50;
    static constexpr int kLongPressMs = 500;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kEffectScale = 1.6f;
    static constexpr float kEffectDelay = 0.2f;
    static constexpr int kPoseAnimation = 12;
    static constexpr const char* kEffectFile = "eff_32032.spr";
    static constexpr int kUnlockSystemSlots = 4;
    static constexpr int kUpgradeSite = 7;

    static engine::Ref<CCBPopupEquip> createView() { return ::createView<CCBPopupEquip>(); }
    CCBPopupEquip();
    ~CCBPopupEquip() override;

    void onLoadCompleted() override;
    void initWith(int job, int tab);
    void handleNetworkData(Result* result);
    static constexpr auto kTownReceiver = &CCBPopupEquip::handleNetworkData;
    void update(float dt) override;
    void doEnterActionEnd(engine::Node* node) override;

    bool canUpdateEquip(const Item* item) const;
    bool canUpgradeEquip(const Item* item, int& level) const;
    int canEquipItem(const Item* item) const;

    Item* getCurItem() const { return curItem_.get(); }
    CCBRefiningEquip* getRefiningView() const { return refining_.get(); }
    CCBUpdateEquip* getUpdateView() const { return update_.get(); }
    CCBUpgradeEquip* getUpgradeView() const { return upgrade_.get(); }
    void setCurItem(Item* item);
    Item* getSellItem() const { return sellItem_.get(); }
    void setSellItem(Item* item);

    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Handlers of the screen file.
    void action(engine::Object* sender, unsigned event);
    void before(engine::Object* sender, unsigned event);
    void after(engine::Object* sender, unsigned event);
    void drop(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);
    void showUnlockHint(engine::Object* sender, unsigned event);
    void playerInfo(engine::Object* sender, unsigned event);

    // What the screen shows, for its owners and tests.
    int getJob() const { return job_; }
    int getTab() const { return tab_; }
    Bag* getBag() const { return bag_.get(); }
    Equip* getEquip() const { return equip_.get(); }
    CCBDragItem* getDragItem(int index) const;
    CCBDragItem* getDraggingItem() const { return dragging_.get(); }
    CCBPopupItemInfo* getItemInfoView() const { return itemInfo_; }
    ModelSprite* getModel() const { return model_.get(); }
    engine::Label* getPageLabel() const { return pagLabel; }
    engine::Label* getCombatPowerLabel() const { return combatPowerLabel; }
    engine::Label* getExpLabel() const { return expLabel; }
    engine::Sprite* getExpBar() const { return expBarSpr; }
    engine::Sprite* getSelectedImage() const { return selectedImage; }
    engine::Button* getDropButton() const { return dropButton; }
    engine::Button* getTabButton(int tab) const;
    engine::Layer* getBagLayer() const { return baglayer; }
    float getFullBarWidth() const { return fullBarWidth_; }
    int getFadeInItemId() const { return fadeInItemId_; }
    std::string getCombatPowerChangeDesc();
    int getIndexWithPoint(const engine::Point& point) const;
    static bool isEquipIndex(int index) { return index >= kFirstEquipIndex && index <= kLastEquipIndex; }
    static bool isBagIndex(int index) { return index >= 0 && index < kSlotsPerPage; }

    // The screen's steps, as the handlers run them.
    void refreshPlayer(int job);
    void refreshPlayerInfo();
    void refreshCombatPowerLabel();
    void addEquipView();
    void addBagItemView();
    void refreshRightView();
    void setLightItem(int index);
    void moveItemView(CCBDragItem* view, int index);
    void sellItem(Item* item);
    void initItemInfoView(Item* item);
    void playUpdateAni();
    void clearDragingItem();

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initUpdateEquipView();
    void initUpgradeEquipView();
    void initRefiningEquipView();
    void addPlayerHeader(int job);
    void setDefaultTapType(int tab);
    void initModelSprite(int job);
    void addEquipIcon(Item* item, int slot);
    void addSlotMark(CCBDragItem* view, const char* picture, int tag);
    void addSignSprite();
    void setDragingItemOpacity();
    void removeDragItems(int from, int to);
    void setDragingItem(CCBDragItem* view, engine::Touch* touch);
    void moveEquipItemView(CCBDragItem* view, int index);
    void moveBagItemView(CCBDragItem* view, int index);
    bool isLockedPoint(int site) const;
    bool tutorialAllowsItem(const Item* item) const;
    void closeItemInfoView();
    void selectTab(engine::Button* button);
    void refreshGuideHooks(int slot);
    void dropRefiningOptions();
    void dropUpgradeData();
    const EquQualityUpgradeList* refiningOptions() const;
    void showChangeToast(const std::string& head);
    void toastMessage(const Result& result);
    void changeLeaderLook();
    int combatPowerOf(int job) const;
    std::optional<Icon> iconBeforeUpgrade() const;

    // Replies by command.
    void onSold(const Result& result);
    void onEquipChanged(const Result& result);
    void onItemUsed(const Result& result);
    void onUpgradeInfo(const Result& result);
    // After an upgrade, once the page shows the new piece: its effect or the change of look, and the tutorial's
    // close step when it waits for it.
    void finishUpgrade();
    void onLevelUp(const Result& result);
    void onRefiningOptions(const Result& result);
    void onRefined(const Result& result);
    void onEquipBag(const Result& result);
    // The tutorial's step of the bag's coat, once the bag is shown and the popup has scaled in: its pointer stands
    // over the coat's place as the page lies at rest, not where the growing popup held it when the bag arrived.
    void startItemGuideAtRest();

    engine::Label* SAtkLabel = nullptr;
    engine::Label* attLabel = nullptr;
    engine::Label* defLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Button* afterButton = nullptr;
    engine::Button* beforeButton = nullptr;
    engine::LayerColor* bagView = nullptr;
    engine::Layer* baglayer = nullptr;
    engine::Button* dropButton = nullptr;
    engine::Sprite* expBarSpr = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* playerNameLabel = nullptr;
    engine::Label* combatPowerLabel = nullptr;
    engine::LayerColor* headScrollLayer = nullptr;
    engine::Label* leftTitle = nullptr;
    engine::Label* rightTitle = nullptr;
    engine::Label* pagLabel = nullptr;
    engine::LayerColor* playerInfoLayer = nullptr;
    engine::Layer* rightLayer = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Layer* spriteLayer = nullptr;
    engine::Sprite* jobImage = nullptr;
    engine::Button* tab1 = nullptr;
    engine::Button* tab2 = nullptr;
    engine::Button* tab3 = nullptr;
    engine::Button* tab4 = nullptr;
    engine::Sprite* image1 = nullptr;
    engine::Sprite* image2 = nullptr;
    engine::Sprite* image3 = nullptr;
    engine::Sprite* image4 = nullptr;
    engine::Sprite* image5 = nullptr;
    engine::Sprite* image6 = nullptr;

    int job_ = -1;
    int tab_ = kTabBag;
    engine::Button* currentTab_ = nullptr;
    engine::Ref<Item> curItem_;
    engine::Ref<Item> sellItem_;
    std::map<int, engine::Ref<CCBDragItem>> dragItems_;
    engine::Ref<Equip> equip_;
    engine::Ref<Bag> bag_;
    engine::Ref<CCBRefiningEquip> refining_;
    engine::Ref<CCBUpdateEquip> update_;
    engine::Ref<CCBUpgradeEquip> upgrade_;
    engine::Ref<ModelSprite> model_;
    CCBBagHead* selectedHead_ = nullptr;
    std::vector<engine::Ref<CCBBagHead>> heads_;
    CCBPopupItemInfo* itemInfo_ = nullptr;
    int combatPower_ = 0;
    int fadeInItemId_ = -1;
    bool upgradeAniPending_ = false;
    // The tutorial item's place on the bag's page (bagView's space), once the bag has been shown.
    std::optional<engine::Point> guideItemPlace_;
    bool bagShown_ = false;
    float fullBarWidth_ = 0;
    // The drag: the view the finger holds (kept alive until it is back), where it came from, and when it began.
    engine::Ref<CCBDragItem> dragging_;
    engine::Point dragFrom_;
    engine::Node* dragParent_ = nullptr;
    int dragBeganMs_ = 0;
    engine::Point touchStart_;
};

using CCBPopupEquipLoader = CCBLoader<CCBPopupEquip>;
