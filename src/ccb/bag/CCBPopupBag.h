#pragma once

#include <map>
#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Object;
class Sprite;
class Touch;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class MoveBagItem;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class Bag;
class CCBBagHead;
class CCBDragItem;
class CCBPopupConfirmView;
class CCBPopupItemInfo;
class Item;

// The player's bag over the town: one page of sixteen slots at a time, a column of character heads, five filter
// tabs, page buttons, sort, expansion and a sell area. A tap on an item opens its information popup, from which it
// is used; a drag onto the sell area sells it; the sell button switches to a mode in which several items are marked
// and sold at once. The popup keeps its own copy of the bag, fills it from every bag reply and redraws the page.
//
// A reply that comes while an item is dragged first puts the dragged slot back, so that the redraw that follows never
// leaves a slot of the old page in the finger. The selection of the multi-sale is emptied when a sale fails and when
// the mode is entered, so that a later sale never takes items the player no longer sees marked.
class CCBPopupBag : public CCBBasePopup, public ItemInfoDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"bag", "bagView"};
    static constexpr int kTownTag = town::kTagBag;
    static constexpr int kSlotsOnPage = 16;
    static constexpr int kLockTag = 100;
    static constexpr int kSellIndex = 1000;
    static constexpr int kNoIndex = -1;
    static constexpr int kTabTagBase = 1000;
    static constexpr int kTabs = 5;
    static constexpr float kSlotSquare = 100;
    static constexpr float kSellWidth = 140;
    static constexpr float kSellHeight = 100;
    // A finger that travels this far (|dx| + |dy|) drags; a touch held this long is no tap.
    static constexpr int kDragDistance = 50;
    static constexpr int kLongPressMs = 500;
    static constexpr float kDragScale = 1.1f;
    static constexpr float kHeadStep = 106;
    static constexpr int kHighlightZ = 1000;
    // The item information popup and the questions stand above the highlight: a tapped slot under the popup's
    // middle would otherwise frame the popup's text.
    static constexpr int kPopupZ = kHighlightZ + 1;
    // The lesson's pointer stands this far above the pouch's centre and points down at it.
    static constexpr float kGuideRaise = 80;
    static constexpr int kTutorialItem = 191312;

    // The tags of its confirm dialogs.
    enum ConfirmTag : int { kConfirmSell = 1, kConfirmExpand = 4, kConfirmLeaveMulti = 5 };

    // Item kinds the bag treats apart.
    enum Kind : int {
        kKindLevelUp = 21,
        kKindOnCharacter = 23,
        kKindNoAction1 = 24,
        kKindNoAction2 = 25,
        kKindExpansion = 32,
        kKindPetEgg = 34,
        kKindBigPetEgg = 35,
        kKindSiteItem = 36,
        kKindFragment = 37,
    };

    static engine::Ref<CCBPopupBag> createView() { return ::createView<CCBPopupBag>(); }
    CCBPopupBag();
    ~CCBPopupBag() override;

    void onLoadCompleted() override;
    void doEnterActionEnd(engine::Node* node) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupBag::handleNetworkData;

    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    void confirmTouched(int answer, CCBPopupConfirmView* view) override;

    Item* getSellItem() const { return sellItem_.get(); }
    void setSellItem(Item* item);
    Item* getCurItem() const { return curItem_.get(); }
    void setCurItem(Item* item);
    CCBDragItem* getDragItemView() const { return dragView_.get(); }
    void setDragItemView(CCBDragItem* view);

    // The page on screen, drawn again from the bag.
    void addBagItemView();
    void refreshUnlockButton();
    void addPlayerHeader(int job);
    // Slot index 0..15 under a point in screen coordinates, kSellIndex for the sell area, else kNoIndex.
    int getIndexWithPoint(const engine::Point& point) const;
    void setLightItem(int index);
    // The buttons the information popup offers for the item.
    std::vector<int> itemInfoButtons(const Item& item) const;
    static int getUpgradeType(const Item& item);
    // The text of a use that succeeded, from the item's use-effect row; opens the box of what it yielded, on the bag,
    // and then answers an empty text.
    std::string getItemUpgradeSuccessDec(const Item& item, const pb::MoveBagItem& reply);
    static std::string getCurrencyType(int type, int amount);
    static std::string currencyName(int type);

    // What a test reads.
    Bag& getBag() const { return *bag_; }
    // Whether the bag's contents have come since it opened.
    bool isPageShown() const { return pageShown_; }
    const std::map<int, engine::Ref<CCBDragItem>>& getSlotViews() const { return slotViews_; }
    CCBDragItem* getSlotView(int index) const;
    const std::vector<engine::Ref<Item>>& getSelection() const { return selection_; }
    bool isMultiSelect() const { return multiSelect_; }
    CCBPopupItemInfo* getItemInfoView() const { return itemInfo_.get(); }
    int getSelectedJob() const { return selectedJob_; }
    CCBBagHead* getTappedHead() const { return tappedHead_; }
    const std::vector<engine::Ref<CCBBagHead>>& getHeads() const { return heads_; }
    engine::Button* getCurrentTab() const { return currentTab_; }
    engine::Button* getTab(int number) const;
    int getExpansionPrice() const { return expansionPrice_; }
    bool unlocksCharacter() const { return unlocksCharacter_; }
    engine::Point getTutorialPoint() const { return tutorialPoint_; }
    engine::Label* getPageLabel() const { return pagLabel; }
    engine::LayerColor* getSlotArea() const { return bagView; }
    engine::Button* getDropButton() const { return dropButton; }
    engine::Sprite* getHighlight() const { return selectedImage; }
    // Screen position of slot holder j.
    engine::Point slotPosition(int index) const;
    engine::Point sellPosition() const;

    void before(engine::Object* sender, unsigned event);
    void after(engine::Object* sender, unsigned event);
    void drop(engine::Object* sender, unsigned event);
    void dropOK(engine::Object* sender, unsigned event);
    void dropNO(engine::Object* sender, unsigned event);
    void sort(engine::Object* sender, unsigned event);
    void expandBagSize(engine::Object* sender, unsigned event);
    void actionBack(engine::Object* sender, unsigned event);
    void filterItem(engine::Object* sender, unsigned event);
    void playerInfo(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void startPendingLesson();
    // Touches.
    void startDrag(CCBDragItem* view);
    void putBack();
    void cancelDrag();
    void toggleSelection(CCBDragItem* view);
    void endDrag(const engine::Touch& touch);
    // The move of a dragged slot onto another slot of the page; items stay where they are.
    void moveItem(CCBDragItem* view, int index);

    // Pages and modes.
    void changePage(bool forward);
    void setMultiSelect(bool on);
    void askLeaveMulti();
    void makeTabCurrent(engine::Button* tab);
    void initTabs();
    void confirm(int tag, const std::string& message, const char* titleKey);

    // Items.
    void openItemInfo(Item* item);
    void sellOne(Item* item);
    void useCurrent(bool all);
    void removeItemInfo();

    // Replies.
    void onSold(const pb::Result& result);
    void onBagPage(const pb::Result& result);
    void onMoved(const pb::Result& result);
    void onRestored(const pb::Result& result);
    void onUsed(const pb::Result& result);
    void onExpansionPrice(const pb::Result& result);
    void onExpanded(const pb::Result& result);
    void showUserItemSuccess(const pb::MoveBagItem& reply);
    std::string combatPowerText(int job) const;

    engine::Ref<Bag> bag_;
    std::map<int, engine::Ref<CCBDragItem>> slotViews_;
    std::vector<engine::Ref<Item>> selection_;
    bool multiSelect_ = false;
    engine::Ref<Item> curItem_;
    engine::Ref<Item> sellItem_;
    engine::Ref<CCBDragItem> dragView_;
    int dragStartMs_ = 0;
    engine::Point dragHome_;
    engine::Node* dragParent_ = nullptr;
    engine::Ref<CCBPopupItemInfo> itemInfo_;
    int lastButton_ = 0;
    bool useAll_ = false;
    bool unlocksCharacter_ = false;
    // The entrance has ended; a page has come from the server.
    bool entered_ = false;
    bool pageShown_ = false;
    std::vector<engine::Ref<CCBBagHead>> heads_;
    CCBBagHead* tappedHead_ = nullptr;  // one of heads_, or null
    int selectedJob_ = -1;
    engine::Button* currentTab_ = nullptr;
    int expansionIndex_ = 0;
    int expansionPrice_ = 0;
    std::string expansionName_;
    engine::Point tutorialPoint_;

    engine::Button* afterButton = nullptr;
    engine::Button* beforeButton = nullptr;
    engine::LayerColor* bagView = nullptr;
    engine::Layer* baglayer = nullptr;
    engine::Button* dropButton = nullptr;
    engine::Button* dropOKBut = nullptr;
    engine::Button* dropNOBut = nullptr;
    engine::Button* sortBut = nullptr;
    engine::Label* pagLabel = nullptr;
    engine::Label* rightTitle = nullptr;
    engine::LayerColor* headScrollLayer = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Button* tabBtn1 = nullptr;
    engine::Button* tabBtn2 = nullptr;
    engine::Button* tabBtn3 = nullptr;
    engine::Button* tabBtn4 = nullptr;
    engine::Button* tabBtn5 = nullptr;
};

using CCBPopupBagLoader = CCBLoader<CCBPopupBag>;
