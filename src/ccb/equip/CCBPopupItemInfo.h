#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Touch;
}  // namespace engine

class Equip;
class Item;
class ItemInfoDelegate;
class ZNTextView;

// The one popup that shows an item: a framed panel with icon, name, price and a rich-text description (attributes,
// refining grade, set bonuses, what a character fragment unlocks), optionally a comparison with the piece worn in
// the same slot, a row of the characters who may wear it, and up to four action buttons. It acts on nothing
// itself: each button reports its id to the owner, and a touch anywhere else asks the owner to remove it.
//
// All content is built in code on the panel; the screen file only gives the popup its class.
class CCBPopupItemInfo : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"equip", "itemInfoView"};
    static constexpr float kPanelWidth = 356;
    static constexpr float kMinHeight = 361;
    static constexpr float kMaxHeight = 538;
    static constexpr float kTextWidth = 296;
    static constexpr float kButtonWidth = 158;
    static constexpr float kButtonHeight = 58;
    // The comparison's value columns end before the middle arrow and before the panel's frame; a value wider than
    // its column is scaled down to it, so that long names never run into the arrow or out of the panel.
    static constexpr float kValueGap = 6;
    static constexpr float kValueRightMargin = 22;
    static constexpr float kMarkGap = 10;

    // Ids of the action buttons the owners offer, and of the two captions that take a button's place.
    enum ButtonId : int {
        kButtonBuy = 2,
        kButtonClose = 4,
        kButtonUse = 6,
        kButtonUseAll = 7,
        kButtonEquip = 8,
        kButtonTakeOff = 11,
        kButtonOpenPub = 12,
        kButtonOpenCharacter = 13,
        kCaptionExclusive = 100,
        kCaptionLevel = 101,
    };

    static engine::Ref<CCBPopupItemInfo> createView() { return ::createView<CCBPopupItemInfo>(); }
    CCBPopupItemInfo();
    ~CCBPopupItemInfo() override;

    void initWithItem(Item* item, const std::vector<int>& buttonIds, const engine::Point& point,
                      const std::string& text, bool useBuyPrice, bool showPrice, Equip* equipment, int job,
                      bool showCanEquip);
    void initWithItem(Item* item, const std::vector<int>& buttonIds, const engine::Point& point,
                      const std::string& text, bool useBuyPrice, bool showPrice, Equip* equipment, int job) {
        initWithItem(item, buttonIds, point, text, useBuyPrice, showPrice, equipment, job, false);
    }
    // View only: the exclusive-to caption for equipment of one job, no price text, no equipment.
    void initWithItem(Item* item, const engine::Point& point, bool showCanEquip);
    void initWithItem(Item* item, const engine::Point& point) { initWithItem(item, point, false); }
    // The honour currency, with its count in the title from 2 on.
    void initHonorInfo(int count, const engine::Point& point);

    Item* getItem() const { return item_.get(); }
    void setItem(Item* item);
    bool getShowCanEquip() const { return showCanEquip_; }
    void setShowCanEquip(bool show) { showCanEquip_ = show; }
    int getJob() const { return job_; }
    void setJob(int job) { job_ = job; }
    void setDelegate(ItemInfoDelegate* delegate) { delegate_ = delegate; }
    ItemInfoDelegate* getDelegate() const { return delegate_; }
    const std::vector<int>& getButtonIds() const { return buttonIds_; }

    // The piece worn in the item's slot that the popup compares the item with, or null.
    Item* getEquipedItem(Equip* equipment, int job) const;
    // The composed description, rich text.
    std::string getItemInfo(int job, Equip* equipment) const;
    // The panel's height for a description of that height.
    static float panelHeight(float textHeight, bool canEquipRow, bool showPrice);

    engine::Node* getPanel() const { return panel_; }
    ZNTextView* getDescriptionView() const { return textView_.get(); }
    // The action buttons built, in id order; empty when none.
    std::vector<engine::Button*> getButtons() const;

    bool onTouchBegan(engine::Touch* touch) override;

protected:
    void bind(engine::ScreenBindings&) override {}

private:
    void buildPanel(float height, const engine::Point& point);
    void addIcon(float height);
    void addTitle(const std::string& title, float height);
    void addPrice(bool useBuyPrice, float height);
    void addButton();
    bool initCanEquipPlayerList();
    void addExclusiveEquipView();
    void addCompareItemView(const Item* worn, float start);
    static void fitWidth(engine::Label* label, float width);
    void addSeparator(const engine::Point& anchor, const engine::Point& position);
    std::string fragmentInfo() const;
    std::string setInfo(int job, Equip* equipment) const;
    void actionButton(engine::Object* sender, unsigned event);

    engine::Ref<Item> item_;
    std::vector<int> buttonIds_;
    bool showCanEquip_ = false;
    int job_ = -1;
    ItemInfoDelegate* delegate_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* buttonBox_ = nullptr;
    engine::Ref<ZNTextView> textView_;
};

using CCBPopupItemInfoLoader = CCBLoader<CCBPopupItemInfo>;
