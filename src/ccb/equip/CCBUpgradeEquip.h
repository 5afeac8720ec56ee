#pragma once

#include <optional>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "data/monster/MonsterRecords.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine

class CCBPopupEquip;
class Item;
class UpgradeEquipData;

// The upgrade page of the equipment screen: a worn piece becomes the next piece of its upgrade line at the level
// and for the materials the server names. It shows the piece and what it becomes side by side, up to six material
// slots (held / needed; a press shows where the material drops), the use-gem toggle and the upgrade button.
//
// The upgrade information is asked of the server once per piece and character and kept until the equipment screen
// drops it after a reply that changes the equipment. The page keeps the character's look of the moment it sends an
// upgrade, which the screen compares with the look after it.
class CCBUpgradeEquip : public CCBBase, public ItemInfoDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"equip", "upgradeEquipView"};
    static constexpr int kMaterialSlots = 6;
    static constexpr int kFrameTag = 1000, kIconTag = 1001, kCountTag = 1002;

    static engine::Ref<CCBUpgradeEquip> createView() { return ::createView<CCBUpgradeEquip>(); }
    CCBUpgradeEquip();
    ~CCBUpgradeEquip() override;

    void onLoadCompleted() override;

    void setOwner(CCBPopupEquip* owner) { owner_ = owner; }
    Item* getNextItem() const { return nextItem_.get(); }
    void setNextItem(Item* item);
    std::optional<Icon> getModelIcon() const { return iconBefore_; }

    // What the equipment screen calls. initItemView asks the server for the piece's upgrade information unless the
    // page has it or the piece has no upgrade line; whether it asked (and awaits the answer) shows in
    // isAskingInformation, so that an upgrade to the end of a line finishes without an answer.
    void initItemView(Item* item, int job);
    bool isAskingInformation() const { return asking_; }
    void addUpgradeEquipData(UpgradeEquipData* data);
    void refreshUpgradeEquipView(UpgradeEquipData* data);
    void removeAllUpgradeEquipData();
    void playUpdateAni();
    UpgradeEquipData* getUpgradeEquipData(int itemId) const;

    // The page opens no item information popup of its own, and its items carry no section to look for: only the
    // find-item popup leads to a section, so this only logs.
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void itemUpgrade(engine::Object* sender, unsigned event);
    void useGem(engine::Object* sender, unsigned event);
    void action(engine::Object* sender, unsigned event);

    // What a test reads.
    Item* getItem() const { return item_; }
    int getGuidedSlot() const { return guidedSlot_; }
    engine::Label* getLabel(int n) const;
    engine::Node* getArrow(int n) const;
    engine::Label* getTextLabel() const { return textLabel; }
    engine::Button* getUpgradeButton() const { return upgradeButton; }
    engine::Button* getUseGemButton() const { return useGemBut; }
    engine::Node* getUseItemNode() const { return useItemNode; }
    const std::vector<engine::Ref<UpgradeEquipData>>& getCache() const { return cache_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void cleanView();
    void initNextItem(int level);
    void addUpgradeItemIcon();
    void addItemIcon(engine::Sprite* holder, const Item* item);
    void addItemName();
    bool initItemProperty(int attribute, int row);
    void showRow(int row, bool shown);
    void addUseItemView(const UpgradeEquipData& data);
    void addUpdateButton(bool enough);
    void addTextLabel();
    void setGuideBy(const UpgradeEquipData& data);
    void sendUpgrade();
    bool canUpgrade(int& level) const;

    CCBPopupEquip* owner_ = nullptr;
    int job_ = -1;
    Item* item_ = nullptr;
    engine::Ref<Item> nextItem_;
    std::vector<engine::Ref<UpgradeEquipData>> cache_;
    int guidedSlot_ = -1;
    bool asking_ = false;
    std::optional<Icon> iconBefore_;

    engine::Label* coinLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Sprite* itemIconSpr1 = nullptr;
    engine::Sprite* itemIconSpr2 = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* label6 = nullptr;
    engine::Label* label7 = nullptr;
    engine::Label* label8 = nullptr;
    engine::Label* label9 = nullptr;
    engine::Label* label10 = nullptr;
    engine::Label* label11 = nullptr;
    engine::Node* arrow1 = nullptr;
    engine::Node* arrow2 = nullptr;
    engine::Node* arrow3 = nullptr;
    engine::Node* arrow4 = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Node* useItemNode = nullptr;
    engine::Label* textLabel = nullptr;
    engine::Sprite* updateAni = nullptr;
    engine::Button* useGemBut = nullptr;
    engine::Label* hitLabel = nullptr;
    engine::Label* useItemLabel = nullptr;
};

using CCBUpgradeEquipLoader = CCBLoader<CCBUpgradeEquip>;
