#pragma once

#include <memory>
#include <vector>

#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine

class EquQualityUpgrade;
class EquQualityUpgradeList;
class Item;
class UseItemData;

// The refining page of the equipment screen: one piece of equipment becomes the piece of the next refining grade by
// consuming materials, with a success rate that gems raise. It shows the piece and what it becomes, the grade and
// two attributes before and after, the material slot (chosen / required), the gem slot with the rate, and the
// player's coins and gems. The options of each character come from the server and are kept until the equipment
// screen drops them.
//
// The chosen materials and the chosen gem are shared with the material bag and the gem popup, which change them in
// place; the page forgets both on every full refresh, handing the chosen gems back to their stock first.
class CCBRefiningEquip : public CCBBase, public ItemInfoDelegate {
public:
    static constexpr ScreenFile kScreenFile{"equip", "refiningEquipView"};
    static constexpr int kNoGem = -1;
    static constexpr int kGemIconTag = -1000;
    static constexpr int kGemCountTag = -1001;
    static constexpr int kMaterialSlotTag = 0;
    static constexpr int kMaterialFrameTag = 1000;
    static constexpr int kMaterialIconTag = 10001;
    static constexpr int kFirstEquipSlot = 1000;

    using Materials = std::vector<engine::Ref<Item>>;

    static engine::Ref<CCBRefiningEquip> createView() { return ::createView<CCBRefiningEquip>(); }
    CCBRefiningEquip();
    ~CCBRefiningEquip() override;

    void onLoadCompleted() override;

    // The node the page's popups are added to: the equipment screen.
    void setOwner(engine::Node* owner) { owner_ = owner; }
    engine::Node* getOwner() const { return owner_; }
    Item* getNextItem() const { return nextItem_.get(); }
    void setNextItem(Item* item);

    // What the equipment screen calls.
    void loadItemRefiningData(Item* item, int job);
    void addEquQualityUpgradeData(EquQualityUpgradeList* list);
    void remvoeEquQualityUpgradeData(EquQualityUpgradeList* list);
    void remvoeAllEquQualityUpgradeData();
    void remvoeAllUseItem();
    EquQualityUpgradeList* getEquQualityUpgradeData(int job) const;
    void playUpdateAni(bool success);

    // What the popups call when they close.
    void refreshUseItemView();
    void closeUseItemView();

    void refreshRefiningEquip(EquQualityUpgrade* option);
    void hiddenViewByNotItem();
    int successRate() const;

    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;

    void useItem(engine::Object* sender, unsigned event);
    void action(engine::Object* sender, unsigned event);
    void openUseItemView(engine::Object* sender, unsigned event);
    void selectItem(engine::Object* sender, unsigned event);

    // What a test reads.
    Item* getItem() const { return item_; }
    int getJob() const { return job_; }
    EquQualityUpgrade* getOption() const { return option_.get(); }
    EquQualityUpgradeList* getCurrentList() const { return currentList_.get(); }
    const std::vector<engine::Ref<EquQualityUpgradeList>>& getCachedLists() const { return lists_; }
    const std::shared_ptr<Materials>& getChosenMaterials() const { return chosen_; }
    UseItemData* getChosenGem() const { return chosenGem_.get(); }
    engine::Button* getUseButton() const { return useButton; }
    engine::Button* getGemButton() const { return mUseGemButton; }
    engine::Button* getSelectButton() const { return selectBut; }
    engine::Label* getLabel(int n) const;
    engine::Sprite* getArrow(int n) const;
    engine::Label* getTextLabel() const { return textLabel; }
    engine::Label* getPercentLabel() const { return percentLabel; }
    engine::Label* getNumLabel() const { return numLabel; }
    engine::Label* getAllItemLabel() const { return allItemLabel; }
    engine::Label* getDecLabel() const { return decLabel; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getMoneyLabel() const { return moneyLabel; }
    engine::Node* getUseItemNode() const { return useItemNode; }
    engine::Sprite* getIconHolder(int n) const { return n == 1 ? itemIconSpr1 : itemIconSpr2; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void cleanView();
    void refreshUpgradeView();
    void addUpgradeView();
    void addItemIcon(engine::Sprite* holder, const Item* item);
    void addItemName();
    bool initItemProperty(int attribute, int row);
    void hideRow(int row);
    void addUseItemView();
    void writeNumLabel();
    void refreshUseGem();
    void refreshMoneyLabel();
    void showMaterialParts(bool shown);
    void addToOwner(engine::Node* popup);

    engine::Node* owner_ = nullptr;
    Item* item_ = nullptr;
    engine::Ref<Item> nextItem_;
    int job_ = -1;
    std::vector<engine::Ref<EquQualityUpgradeList>> lists_;
    engine::Ref<EquQualityUpgradeList> currentList_;
    engine::Ref<EquQualityUpgrade> option_;
    std::shared_ptr<Materials> chosen_;
    engine::Ref<UseItemData> chosenGem_;

    engine::Label* coinLabel = nullptr;
    engine::Sprite* defeatAni = nullptr;
    engine::Sprite* successAni = nullptr;
    engine::Sprite* itemIconSpr1 = nullptr;
    engine::Sprite* itemIconSpr2 = nullptr;
    engine::Sprite* arrow1 = nullptr;
    engine::Sprite* arrow2 = nullptr;
    engine::Sprite* arrow3 = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* label6 = nullptr;
    engine::Label* label7 = nullptr;
    engine::Label* label8 = nullptr;
    engine::Label* label9 = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Button* useButton = nullptr;
    engine::Label* useGemName = nullptr;
    engine::Button* mUseGemButton = nullptr;
    engine::Label* textLabel = nullptr;
    engine::Node* useItemNode = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::Label* numLabel = nullptr;
    engine::Label* allItemLabel = nullptr;
    engine::Label* decLabel = nullptr;
    engine::Button* selectBut = nullptr;
};

using CCBRefiningEquipLoader = CCBLoader<CCBRefiningEquip>;
