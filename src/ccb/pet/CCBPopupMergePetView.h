/*
 * Declares a popup that keeps the whole state of one merge in itself: the bag, two card views, the
 * gem lists and the chosen gems. It implements the delegate types of both scroll items and card
 * views, so touches on the bag and on the cards can reach the object that holds the choice. Button
 * handlers and the reply entry point handleNetworkData sit beside them, and the getters expose the
 * state without handing over ownership. Layout nodes are plain pointers, while the bag, cards and
 * gems are held by Ref.
 */
#pragma once

#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "player/item/EquipUpgradeData.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace com::zelno::veltrane::kr5::protocol {
// Result appears here only behind pointers and references, so a declaration is enough and the
// protocol header stays out of this one.
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBPopupUseItemView;

// Merges two cards of one monster: a main card and a second card picked from the pet bag (which then shows only
// that monster's cards), with a ruby and a sapphire if the player adds them. It shows the chances of a new star and
// of doubled properties; the server decides. Both cards make way for the result, which plays its animation and
// becomes the next main card.
class CCBPopupMergePetView : public CCBBasePopup, public ScrollItemDelegate, public PetCardViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "mergePetView"};
    static constexpr int kRubySlotTag = 1001;
    static constexpr int kHelpPage = 3;
    static constexpr int kSecondStarBonus = 5;
    static constexpr float kFullChance = 100;
    // Separate x and y factors: at 0.55 by 0.57 a card of 200 by 300 would measure 110 by 171.
    static constexpr engine::Point kMainScale{0.55f, 0.57f};
    static constexpr engine::Point kSecondScale{0.36f, 0.37f};
    static constexpr float kMainRise = 20;

    // The leading :: is required, because inside the class the plain name finds this static member
    // and hides the global template.
    static engine::Ref<CCBPopupMergePetView> createView() { return ::createView<CCBPopupMergePetView>(); }

    void onLoadCompleted() override;
    void doEnterActionEnd(engine::Node* node) override;
    void handleNetworkData(com::zelno::veltrane::kr5::protocol::Result* result);

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    // The delegate interface demands this method, but closing a card changes nothing in this
    // popup.
    void closePetCardView(CCBPetCardView*) override {}

    void refreshSuccessLabel();
    // The chances as the labels show them: a new star, doubled properties.
    float evolutionChance() const;
    float doubleChance() const;

    // These getters lend the pointer inside a Ref. The result is null while the slot is empty, so
    // check it before use.
    CCBPetBagView* getPetBagView() const { return petBag_.get(); }
    CCBPetCardView* getMainCard() const { return mainCard_.get(); }
    CCBPetCardView* getSecondCard() const { return secondCard_.get(); }
    UseItemData* getChosenRuby() const { return ruby_.get(); }
    UseItemData* getChosenSapphire() const { return sapphire_.get(); }
    bool isBagInteractive() const { return bagInteraction_; }
    engine::Label* getSuccessLabel() const { return successLabel; }
    engine::Label* getDoubleLabel() const { return successLabel2; }
    engine::Button* getMergeButton() const { return mergeBtn; }
    engine::Node* getGemSlot(int tag) const;
    engine::Sprite* getAni() const { return ani; }

    void onBackPressed(engine::Button* sender, unsigned event);
    void onClickHelp(engine::Button* sender, unsigned event);
    void mergePet(engine::Button* sender, unsigned event);
    void selectGem(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initView();
    engine::Ref<CCBPetCardView> addPetCardView(CCBDragPetCardView* view);
    void filterMergePetCard(CCBDragPetCardView* main);
    void showAllPetCard();
    void removeSelectedPet(CCBDragPetCardView* view);
    void selectItemCallBack(CCBPopupUseItemView* chooser);
    void cancleItemCallBack(CCBPopupUseItemView* chooser);
    void clearGem(bool rubySlot);
    void onMerged(const com::zelno::veltrane::kr5::protocol::Result& result);
    void doMergePetAni(PetCard* result, bool success);
    bool insideBag(const engine::Point& point) const;

    // The layout nodes start null and hold no reference of their own, unlike the Ref members
    // further down.
    engine::LayerColor* equipView = nullptr;
    engine::Label* helpLabel = nullptr;
    engine::Label* mergeBtnLabel = nullptr;
    engine::Label* successLabel = nullptr;
    engine::Label* successLabel2 = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* cardBg1 = nullptr;
    engine::Sprite* cardBg2 = nullptr;
    engine::Sprite* ani = nullptr;
    engine::Label* itemDesc1 = nullptr;
    engine::Label* itemDesc2 = nullptr;
    engine::Button* helpBtn = nullptr;
    engine::Button* mergeBtn = nullptr;
    engine::Label* basePetLabel = nullptr;

    engine::Ref<CCBPetBagView> petBag_;
    engine::Ref<CCBPetCardView> mainCard_;
    engine::Ref<CCBPetCardView> secondCard_;
    std::vector<engine::Ref<UseItemData>> rubies_;
    std::vector<engine::Ref<UseItemData>> sapphires_;
    // Both start null, as a merge may go ahead without a gem.
    engine::Ref<UseItemData> ruby_;
    engine::Ref<UseItemData> sapphire_;
    // Plain pointers to the icons: code that removes an icon must also reset its pointer, or it
    // may be left dangling.
    engine::Sprite* rubyIcon_ = nullptr;
    engine::Sprite* sapphireIcon_ = nullptr;
    // Starts at -1, which differs from kRubySlotTag, so no slot counts as pressed at first.
    int gemSlotPressed_ = -1;
    bool bagInteraction_ = true;
};

using CCBPopupMergePetViewLoader = CCBLoader<CCBPopupMergePetView>;
