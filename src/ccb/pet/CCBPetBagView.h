#pragma once

#include <vector>

#include "ccb/pet/CCBDragPetCardView.h"
#include "core/Ref.h"
#include "player/item/EquipUpgradeData.h"
#include "player/pet/PetCard.h"
#include "scene/LayerColor.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPetBag;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CCBPopupPageControlButton;

// The pet bag panel of the pet popups: every card of the player as a small card in 80 slots, five pages of sixteen,
// sorted by level, stars or rarity. A card dragged onto another slot swaps with it; the arrangement stays local to
// the open screen. The panel asks for the bag itself when it loads; its owner hands it the reply, and reads the
// player's rubies and sapphires from it. Clicks and drags of the cards go to the owner when it has set itself as
// the item delegate, else to the bag's own handlers.
class CCBPetBagView : public CCBBase, public ScrollItemDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "petBagView"};
    static constexpr int kPages = 5;
    static constexpr int kSlotsPerPage = 16;
    static constexpr int kSlots = kPages * kSlotsPerPage;
    static constexpr int kColumns = 4;
    static constexpr float kColumnStep = 90;
    static constexpr float kRowStep = 100;
    static constexpr float kTopRowY = 420;
    static constexpr float kFirstColumnX = 45;
    static constexpr int kItemTagBase = 1000;
    static constexpr int kCardTag = 0;
    static constexpr int kLightTag = 200;
    static constexpr int kSortEntries = 6;
    static constexpr float kSortEntryStep = 60;
    // The sort entries win over the cards below them.
    static constexpr int kSortPriorityLead = 5;
    static constexpr int kKeyFactor = 1000000;

    enum SortType { kLevelUp = 0, kLevelDown, kStarUp, kStarDown, kRarityUp, kRarityDown };

    static engine::Ref<CCBPetBagView> createView() { return ::createView<CCBPetBagView>(); }

    void onLoadCompleted() override;
    // The owner's hand-off of the bag reply (1147), already accepted.
    void handleNetworkData(const com::zelno::veltrane::kr5::protocol::Result& result);
    void initPetCardDictionary(const com::zelno::veltrane::kr5::protocol::PbPetBag& bag);

    void addPet(PetCard* card);
    bool removePetFromBag(PetCard* card);
    bool removePetViewFromBag(CCBDragPetCardView* view);
    // Lays the whole bag out again, sorted.
    void addPetCardView();
    void addPetCardView(CCBDragPetCardView* view);
    void addPetCardViewBy(const std::vector<engine::Ref<PetCard>>& cards);
    std::vector<engine::Ref<PetCard>> sortAllBagPetCard() const;
    // Sorts the shown views in place; hidden ones keep their slots.
    void sortAllBagPetCardView();

    CCBDragPetCardView* getDragePetCardView(const PetCard* card) const;
    CCBDragPetCardView* getItemBySlot(int slot) const;
    engine::Point getPositionBySlot(int slot) const;
    // The slot under a world point, on the shown page only; -1 for none.
    int getSlotWithPoint(const engine::Point& point) const;
    static bool isInBag(int slot) { return slot >= 0 && slot < kSlots; }
    bool panPetCard(CCBDragPetCardView* view, int slot);
    void setLightSlot(int slot);
    int getLightSlot() const { return mLightSlot; }
    void setCurrentPage(int page);
    int getCurrentPage() const;
    void hideSortList();
    void setAllItemScrollMode(int mode);
    void enableClicSort(bool enabled);

    virtual ScrollItem::ClickMode getDefaultClickMode() const { return mDefaultClickMode; }
    virtual void setDefaultClickMode(ScrollItem::ClickMode mode) { mDefaultClickMode = mode; }
    void setItemDelegate(ScrollItemDelegate* delegate) { mItemDelegate = delegate; }

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;

    const std::vector<engine::Ref<PetCard>>& getPetCards() const { return mPetBagDic; }
    const std::vector<engine::Ref<CCBDragPetCardView>>& getPetViews() const { return mPetBagViewArray; }
    const std::vector<engine::Ref<UseItemData>>& getRubies() const { return mRubyArray; }
    const std::vector<engine::Ref<UseItemData>>& getSapphires() const { return mSapphireArray; }
    int getSortType() const { return mSortType; }
    bool isSortListShown() const { return mSortListShown; }
    engine::Button* getSortButton() const { return sortBtn; }
    engine::Button* getSortEntry(int index) const;
    engine::Node* getBagContainer() const { return mBagContainer.get(); }
    engine::Sprite* getLightSprite() const { return mLightSprite; }

    void onClickSortBag(engine::Button* sender, unsigned event);
    void onClickSortType(engine::Object* sender, unsigned event);

    static ScrollItem* itemOf(CCBDragPetCardView* view);
    static CCBDragPetCardView* cardOf(ScrollItem* item);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void buildPages();
    void addSortEntries();
    void parseGem(const com::zelno::veltrane::kr5::protocol::PbPetBag& bag);
    void placeView(CCBDragPetCardView* view, int slot);
    long long sortKey(const PetCard& card) const;
    bool descending() const;

    engine::Button* sortBtn = nullptr;
    engine::LayerColor* scollLayer = nullptr;
    engine::LayerColor* DropDownMenu = nullptr;
    engine::LayerColor* menuSelectBg = nullptr;
    engine::Label* selectLabel = nullptr;

    std::vector<engine::Ref<PetCard>> mPetBagDic;
    std::vector<engine::Ref<CCBDragPetCardView>> mPetBagViewArray;
    std::vector<engine::Ref<UseItemData>> mRubyArray;
    std::vector<engine::Ref<UseItemData>> mSapphireArray;
    engine::Ref<engine::LayerColor> mBagContainer;
    engine::Ref<PageScrollView> mPageView;
    CCBPopupPageControlButton* mPageControl = nullptr;
    engine::Sprite* mLightSprite = nullptr;
    std::vector<engine::Button*> sortEntries_;
    int mSortType = kLevelUp;
    bool mSortListShown = false;
    ScrollItemDelegate* mItemDelegate = nullptr;
    int mLightSlot = -1;
    ScrollItem::ClickMode mDefaultClickMode = ScrollItem::ClickMode::Both;
};

using CCBPetBagViewLoader = CCBLoader<CCBPetBagView>;
