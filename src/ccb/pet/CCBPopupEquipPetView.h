/*
 * Declares a popup that shows one character at a time and keeps its data apart from its views.
 * Cards are stored by character and then by site id, while the drag views, the effects and the
 * open card view sit in members of their own. Input enters through the scroll, confirm and card
 * delegate methods, and server replies enter through handleNetworkData; the private handlers that
 * take a Result stand beside the request methods. Site ids, not array indexes, are what the public
 * methods take.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/PetCardViewDelegate.h"
#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace com::zelno::veltrane::kr5::protocol {
// A forward declaration is enough because Result is used here only through pointers and
// references. PbPetCharacterEff is stored by value, so its full definition has to be included.
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CCBBagHead;
class ModelSprite;

// The pets a character wears: eight sites, the character's model, heads to switch characters and the pet bag.
// A bag card dropped on a site is equipped, an equipped card dropped in the bag is taken off, one dropped on another
// site moves there; each is a request, and the screen changes when its reply comes. Sites open with the character's
// level and are then unlocked for honor. The effect button turns the worn cards over to show what each site adds.
class CCBPopupEquipPetView : public CCBBasePopup,
                             public ScrollItemDelegate,
                             public ConfirmViewDelegate,
                             public PetCardViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"pet", "equipPetView"};
    static constexpr int kFirstSite = 2001;
    // Both ends belong to the range, hence the + 1 in kSites: 2008 - 2001 + 1 = 8.
    static constexpr int kLastSite = 2008;
    static constexpr int kSites = kLastSite - kFirstSite + 1;
    static constexpr int kUnlockSystem = 28;
    static constexpr int kUnlockConfirmTag = 2;
    static constexpr int kNotUnlocked = -2;
    static constexpr int kEmptyCard = -1;
    static constexpr float kHeadStep = 106;
    static constexpr float kFlipStep = 0.08f;
    static constexpr int kLightTag = 200;
    static constexpr int kHelpPage = 4;
    static constexpr float kEffectToastStep = 0.5f;

    // The order follows a site's progress: the character's level comes first, then the unlock,
    // then a card.
    enum SiteState { kLevelTooLow, kLocked, kOpen, kEquipped };

    // Constructor and destructor are defined out of line, since members hold Refs to CCBBagHead
    // and ModelSprite, which are only forward declared here.
    CCBPopupEquipPetView();
    ~CCBPopupEquipPetView() override;
    // A copy would point at the same nodes and share the views held by Ref.
    CCBPopupEquipPetView(const CCBPopupEquipPetView&) = delete;
    CCBPopupEquipPetView& operator=(const CCBPopupEquipPetView&) = delete;

    // The leading :: is needed: without it the name would find this static method instead of the
    // global template.
    static engine::Ref<CCBPopupEquipPetView> createView() { return ::createView<CCBPopupEquipPetView>(); }

    void onLoadCompleted() override;
    void doEnterActionEnd(engine::Node* node) override;
    void handleNetworkData(com::zelno::veltrane::kr5::protocol::Result* result);

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;
    void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) override;
    void closePetCardView(CCBPetCardView* view) override;

    // Tests a site id with both ends included: 2001 and 2008 pass, 2000 and 2009 do not, nor does
    // the -1 that mDropSlot and mUnlokPosition start with.
    static bool isInEquipedView(int tag) { return tag >= kFirstSite && tag <= kLastSite; }
    engine::Point getEquipPositionBySlot(int site) const;
    int getSlotWithPoint(const engine::Point& point) const;
    void setLightSlot(int site);
    SiteState siteState(int site) const;
    void showEffAni(const com::zelno::veltrane::kr5::protocol::PbPetCharacterEff* effects);
    std::string getPropertyChangeDesc(const com::zelno::veltrane::kr5::protocol::PbPetCharacterEff* effects) const;
    // Unlike getPropertyChangeDesc this is not const, so a caller can't assume that the popup's
    // state stays as it was.
    std::string getCombatPowerChangeDesc();

    int getJob() const { return m_job; }
    CCBPetBagView* getPetBagView() const { return mPetBagView.get(); }
    CCBPetCardView* getOpenCardView() const { return mOpenCardView.get(); }
    engine::Button* getSiteButton(int site) const;
    CCBDragPetCardView* getEquipedView(int site) const;
    // The card the shown character's dictionary holds for the site: null when not unlocked.
    PetCard* getEquipedCard(int site) const;
    bool isEffectShown() const { return mEffectShown; }
    engine::Button* getEffectButton() const { return effBtn; }
    engine::Label* getHonorLabel() const { return honorLabel; }
    CCBBagHead* getHead(int job) const;

    void playerInfo(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Button* sender, unsigned event);
    void onClickHelp(engine::Button* sender, unsigned event);
    void showPetCharacterEff(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    using SiteCards = std::map<int, engine::Ref<PetCard>>;

    void initView();
    void addPlayerHeader(int job);
    void initModelSprite(int job);
    void requestEquipedPet();
    void initCharacterEquipPetCardView();
    void onClickShowUnlock(int site);
    void onClickUnlock(int site);
    void tapPetCard(CCBDragPetCardView* view);
    void doShowPbPetCharacterAni(const com::zelno::veltrane::kr5::protocol::PbPetCharacterEff& effects);
    void refreshHonor();
    int characterLevel() const;
    int requiredLevel(int site) const;
    bool insideBag(const engine::Point& point) const;
    SiteCards* shownCards();
    engine::Ref<ScrollItem> makeEquipItem(CCBDragPetCardView* view, int site);
    engine::Ref<PetCard> emptyCard(int site) const;

    void onEquipedList(const com::zelno::veltrane::kr5::protocol::Result& result);
    void onUnlock(const com::zelno::veltrane::kr5::protocol::Result& result);
    void onEffects(const com::zelno::veltrane::kr5::protocol::Result& result);
    void onMove(const com::zelno::veltrane::kr5::protocol::Result& result);
    void onPut(const com::zelno::veltrane::kr5::protocol::Result& result);

    engine::Label* title = nullptr;
    engine::Button* helpBtn = nullptr;
    engine::Button* effBtn = nullptr;
    engine::LayerColor* equipView = nullptr;
    engine::LayerColor* dragLayer = nullptr;
    engine::LayerColor* headScrollLayer = nullptr;
    engine::Node* spriteNode = nullptr;
    engine::Label* honorLabel = nullptr;
    // Not what getEquipedView returns: this is a plain sprite, while that method gives the drag
    // view of one site.
    engine::Sprite* equipedView = nullptr;
    engine::Label* effBtnLabel = nullptr;
    engine::Label* helpLabel = nullptr;
    // Indexes run from 0 to 7 but site ids start at 2001, so an id must be shifted by kFirstSite
    // before it can be used here.
    std::array<engine::Button*, kSites> unLockBtn{};

    int m_job = -1;
    int m_curCombatPower = 0;
    int mUnlokPosition = -1;
    CCBBagHead* mSelectedHead = nullptr;
    std::vector<engine::Ref<CCBBagHead>> heads_;
    engine::Ref<ModelSprite> mModelSprite;
    engine::Ref<CCBPetBagView> mPetBagView;
    engine::Sprite* mEquipLight = nullptr;
    // A weak reference does not keep the card view alive, so getOpenCardView has to be tested for
    // null on each use.
    engine::Weak<CCBPetCardView> mOpenCardView;
    // Const methods such as getEquipedCard can't use operator[], which would insert a missing key.
    // A pointer to one character's SiteCards survives adding another character, but not erasing
    // its own entry.
    std::map<int, SiteCards> mEquipedCardDic;
    std::map<int, engine::Ref<CCBDragPetCardView>> mEquipViewDic;
    // Messages are held by value, so they don't depend on the lifetime of the reply they came
    // from.
    std::map<int, com::zelno::veltrane::kr5::protocol::PbPetCharacterEff> mPetEffMap;
    engine::Ref<engine::LayerColor> mEquipContainer;
    engine::Ref<PageScrollView> mEquipScroll;
    int mDropSlot = -1;
    engine::Weak<CCBDragPetCardView> mDragCardView;
    bool mEffectShown = false;
};

using CCBPopupEquipPetViewLoader = CCBLoader<CCBPopupEquipPetView>;
