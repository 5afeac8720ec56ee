#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Object;
class Sprite;
}  // namespace engine

class Item;

// The level-up page of one worn piece of one character: the piece, its level now and after one more, up to two
// attribute rows with the increase, the coin cost, the player's coins and gems and the level-up cool-down, with the
// level-up button and the button that clears the cool-down for gems. The equipment screen and the character screen
// each make one, show and hide it, forward their frame tick to it and call it back with the replies; the page
// itself never receives a reply.
//
// The piece shown is borrowed from the owner's equipment set.
class CCBUpdateEquip : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"equip", "updateEquipView"};

    static engine::Ref<CCBUpdateEquip> createView() { return ::createView<CCBUpdateEquip>(); }

    void onLoadCompleted() override;
    void update(float dt) override;

    int getJobID() const { return job_; }
    void setJobID(int job) { job_ = job; }

    // Shows the piece, or clears the page for null.
    void refreshItemView(Item* item);
    void setUpdateButtonEnabled(bool enabled);
    void playUpdateAni();

    // Whether the piece can take one more level: below the character's level and below its row's last level.
    bool canUpdateEquip(const Item* item) const;

    void levelUpItem(engine::Object* sender, unsigned event);
    void loadRefreshUseMoney(engine::Object* sender, unsigned event);

    // What a test reads.
    Item* getItem() const { return item_; }
    engine::Label* getLabel(int row, int column) const;
    engine::Label* getCdTimeLabel() const { return cdTimeLabel; }
    engine::Label* getMaxLevelLabel() const { return maxLevelLabel; }
    engine::Label* getUseMoneyLabel() const { return useMoneyLabel; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getMoneyLabel() const { return moneyLabel; }
    engine::Label* getItemNameLabel() const { return itemNameLabel; }
    engine::Button* getUpdateButton() const { return updateButton; }
    engine::Button* getClearCdButton() const { return clearCdButton; }
    engine::Sprite* getIconHolder() const { return itemIconSpr; }
    engine::Sprite* getSuccessAni() const { return successAni; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void cleanView();
    void addItemIcon();
    void addUpdatedItemInfo();
    bool addItemProperty(int attribute, const Item* next, int row);
    void showRow(int row, bool shown);
    void addUseMoneyLabel();
    void addTextLabel();
    void refreshMoneyLabel();
    void continueGuide();
    bool checkFunctionAvalable();
    void refreshCdLabel();
    void refreshButtonStatu();

    int job_ = -1;
    Item* item_ = nullptr;

    engine::Label* cdTimeLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Sprite* itemIconSpr = nullptr;
    engine::Label* itemNameLabel = nullptr;
    engine::Label* label1_1 = nullptr;
    engine::Label* label1_2 = nullptr;
    engine::Label* label1_3 = nullptr;
    engine::Label* label2_1 = nullptr;
    engine::Label* label2_2 = nullptr;
    engine::Label* label2_3 = nullptr;
    engine::Label* label3_1 = nullptr;
    engine::Label* label3_2 = nullptr;
    engine::Label* label3_3 = nullptr;
    engine::Label* maxLevelLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Button* updateButton = nullptr;
    engine::Button* clearCdButton = nullptr;
    engine::Label* useMoneyLabel = nullptr;
    engine::Sprite* successAni = nullptr;
};

using CCBUpdateEquipLoader = CCBLoader<CCBUpdateEquip>;
