/*
 * Declares the popup that moves cards between a bag, a feeding list and one main card and previews
 * the experience gained. Taps, drags and page changes arrive through three delegate interfaces,
 * while button presses and the network reply have entry points of their own. The state shared by
 * these paths is the main card, the fed cards, the moving flag and the preview numbers. The
 * getters hand out that stored state without recomputing it.
 */
#pragma once

#include <vector>

#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/PageScrollViewDelegate.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace com::zelno::veltrane::kr5::protocol {
// A declaration is enough because Result appears below only as a pointer and a reference; code
// that reads its fields needs the full type.
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

// Feeds cards to one main card: the first card clicked in the bag is the main card, the next ones (twenty at most)
// fly into the list of cards to feed, and a click sends one back. Before sending, two bars preview the level the
// experience of the list reaches. The reply is the main card grown; its animation plays, the fed cards leave the bag
// and the grown card is the next main card.
class CCBPopupSacrificePetView : public CCBBasePopup,
                                 public ScrollItemDelegate,
                                 public PetCardViewDelegate,
                                 public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "sacrificePetView"};
    static constexpr int kMaxFed = 20;
    // Distance from one row to the next: kPagingRows of them span 5 * 88 = 440.
    static constexpr float kRowStep = 88;
    // Half of kRowStep, 88 / 2 = 44, but written as its own literal, so a change to the step has
    // to be repeated here.
    static constexpr float kRowHalf = 44;
    static constexpr float kRowInset = 50;
    static constexpr int kPagingRows = 5;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr int kHelpPage = 2;
    // The two parts differ slightly, so a card scaled by them is not shrunk evenly in x and y.
    static constexpr engine::Point kMainScale{0.55f, 0.57f};
    static constexpr float kMainRise = 20;
    static constexpr float kAnimationCardScale = 0.75f;

    // The leading :: reaches the free template. Without it the name would find this static member,
    // which is not a template, and the call would not compile.
    static engine::Ref<CCBPopupSacrificePetView> createView() { return ::createView<CCBPopupSacrificePetView>(); }

    void onLoadCompleted() override;
    void doEnterActionEnd(engine::Node* node) override;
    // Takes a pointer, which can be null, whereas onSacrificed takes a reference. A null result
    // therefore has to be dealt with before that call.
    void handleNetworkData(com::zelno::veltrane::kr5::protocol::Result* result);

    void scrollViewChangePage(PageScrollView* view, int current, int next) override;
    void scrollViewClickPage(PageScrollView* view, int page) override;
    // Movement within the list needs no reaction here; page changes and page clicks have their own
    // callbacks above.
    void scrollViewScroll(PageScrollView*) override {}
    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView*) override {}

    int getAllPetExp() const;
    void refreshExpView();
    // Returns the stored number, so it is only as fresh as the last write to previewLevel_. The
    // two ratio getters below work the same way.
    int getPreviewLevel() const { return previewLevel_; }
    float getCurrentRatio() const { return currentRatio_; }
    float getPreviewRatio() const { return previewRatio_; }
    bool isMoving() const { return moving_; }

    // The pointers handed out here are borrowed: they are null while the Ref is empty, and a
    // caller that keeps one beyond the popup's own hold needs its own Ref.
    CCBPetBagView* getPetBagView() const { return petBag_.get(); }
    CCBPetCardView* getMainCard() const { return mainCard_.get(); }
    // Refers to the live vector, not a copy. Adding or removing a fed card can invalidate
    // iterators, so a loop that changes the list should run over a copy.
    const std::vector<engine::Ref<CCBDragPetCardView>>& getFedCards() const { return fed_; }
    PageScrollView* getListView() const { return listView_.get(); }
    engine::Label* getPreviewLabel() const { return preLevelLabel; }
    engine::Label* getCountLabel() const { return sacrificeCountLabel; }
    engine::Button* getSacrificeButton() const { return sacrificeBtn; }

    void onBackPressed(engine::Button* sender, unsigned event);
    void onClickHelp(engine::Button* sender, unsigned event);
    void sacrifice(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initView();
    void initScrollView();
    void removeSelectedPet(CCBDragPetCardView* view);
    void addSacrificePet(CCBDragPetCardView* bagCard);
    // A bag card and its copy in the list have the same type, so the compiler cannot catch a
    // mix-up. Parameters named bagCard or origin mean the former, copy the latter.
    CCBDragPetCardView* getSacricePet(const CCBDragPetCardView* origin) const;
    void cancelSacrifice(CCBDragPetCardView* copy);
    void doSacrificePetViewAni(CCBDragPetCardView* copy, const engine::Point& from, const engine::Point& to);
    void addSacrificePetInView(CCBDragPetCardView* copy);
    void removeSacrificePetInView(CCBDragPetCardView* copy);
    void updateItemLayer();
    void refreshLabel();
    // The width comes in beside the ratio, so the caller has to pass the one that belongs to this
    // bar.
    void setBarWidth(engine::Sprite* bar, float width, float ratio);
    engine::Point rowPosition(int row) const;
    bool insideBag(const engine::Point& point) const;
    void onSacrificed(const com::zelno::veltrane::kr5::protocol::Result& result);
    void doSacrificePetAni(int levels);

    // These plain pointers start null and do not keep their nodes alive, unlike the Ref members
    // further down.
    engine::Sprite* ani = nullptr;
    engine::Sprite* cardBg1 = nullptr;
    engine::Sprite* arrowUpSpr = nullptr;
    engine::Sprite* arrowDownSpr = nullptr;
    engine::Sprite* expBar1 = nullptr;
    engine::Sprite* expBar2 = nullptr;
    engine::Sprite* expBar3 = nullptr;
    engine::Label* curExpLabel = nullptr;
    engine::Label* addExpLabel = nullptr;
    engine::Label* preLevelLabel = nullptr;
    engine::LayerColor* equipView = nullptr;
    engine::Label* helpLabel = nullptr;
    engine::Label* sacrificeLabel = nullptr;
    engine::Label* sacrificeCountLabel = nullptr;
    engine::LayerColor* scrollLayer = nullptr;
    engine::Label* title = nullptr;
    engine::Button* helpBtn = nullptr;
    engine::Button* sacrificeBtn = nullptr;

    engine::Ref<CCBPetBagView> petBag_;
    engine::Ref<CCBPetCardView> mainCard_;
    // Each Ref keeps its card alive even while the card is out of the node tree. The vector has no
    // limit of its own, so kMaxFed must be checked before adding.
    std::vector<engine::Ref<CCBDragPetCardView>> fed_;
    engine::Ref<engine::LayerColor> listContainer_;
    engine::Ref<PageScrollView> listView_;
    // One flag for the whole popup rather than one per card.
    bool moving_ = false;
    int previewLevel_ = 0;
    float currentRatio_ = 0;
    float previewRatio_ = 0;
    float bar1Width_ = 0, bar2Width_ = 0, bar3Width_ = 0;
};

using CCBPopupSacrificePetViewLoader = CCBLoader<CCBPopupSacrificePetView>;
