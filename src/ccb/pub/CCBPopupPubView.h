#pragma once

#include <memory>
#include <vector>

#include "core/Ref.h"
#include "scene/LayerColor.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollViewDelegate.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Touch;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class PbCharacterFragmentStatus;
class PbPubInfoList;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBPopupTatterView;
class CCBPubSection;
class PageScrollView;
class SMPageControl;

// The pub: the heroes the player can hire, three cards to a page on a horizontally paged view, with a closing card
// at the end of the row. Only the cards of a window around the current page exist; paging builds the window's
// missing cards and drops those three pages away. A card tapped shows as selected. A hero hired here (1048) plays
// the unlock celebration and stays shown as hired while the pub is open. It takes part in the pub's tutorial steps.
class CCBPopupPubView : public CCBBasePopup, public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "pubView"};
    static constexpr int kTownTag = town::kTagPub;
    static constexpr int kCardsPerPage = 3;
    static constexpr int kFirstBuilt = 6;
    static constexpr int kPagedViewTag = 100;
    static constexpr float kDotStep = 20;
    static constexpr float kDotsDrop = 20;

    static engine::Ref<CCBPopupPubView> createView() { return ::createView<CCBPopupPubView>(); }
    CCBPopupPubView();
    ~CCBPopupPubView() override;

    void onLoadCompleted() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupPubView::handleNetworkData;

    void refreshScrollView();
    void loadData(int page);
    void addTatterView(const pb::PbCharacterFragmentStatus& status);
    void removeTatterView(engine::Node* card);

    void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}

    void onBackPressed(engine::Object* sender, unsigned event);
    void showTeamView(engine::Object* sender, unsigned event);
    void onClickShowPrePage(engine::Object* sender, unsigned event);
    void onClickshowNextPage(engine::Object* sender, unsigned event);

    const std::vector<engine::Ref<CCBPubSection>>& getCards() const { return cards_; }
    CCBPubSection* getCard(int index) const;
    CCBPubSection* getSelectedCard() const { return selected_; }
    CCBPopupTatterView* getTatterView() const { return tatter_.get(); }
    PageScrollView* getPagedView() const { return pagedView_.get(); }
    SMPageControl* getPageControl() const { return pageControl_.get(); }
    engine::Node* getContainer() const { return container_.get(); }
    int getPageCount() const { return pageCount_; }
    int getEntryCount() const;
    const std::vector<int>& getHired() const { return hired_; }
    engine::Node* getNextPageButton() const { return nextPageBtn; }
    engine::Node* getPrePageButton() const { return prePageBtn; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<CCBPubSection> makeCard(int index);
    void onUnlocked(const pb::Result& result);
    void onPubList(const pb::Result& result);
    void setCardsClickable(bool clickable);
    bool wasHired(int characterId) const;

    std::unique_ptr<pb::PbPubInfoList> list_;
    std::vector<engine::Ref<CCBPubSection>> cards_;
    engine::Ref<engine::LayerColor> container_;
    engine::Ref<PageScrollView> pagedView_;
    engine::Ref<SMPageControl> pageControl_;
    CCBPubSection* selected_ = nullptr;  // one of cards_, or null
    engine::Ref<CCBPopupTatterView> tatter_;
    std::vector<int> hired_;
    int pageCount_ = 0;
    float cardWidth_ = 0;

    engine::Label* buttonLabel = nullptr;
    engine::Node* scrollLayer = nullptr;
    engine::Label* title = nullptr;
    engine::Node* nextPageBtn = nullptr;
    engine::Node* prePageBtn = nullptr;
    engine::Button* teamBtn = nullptr;
};

using CCBPopupPubViewLoader = CCBLoader<CCBPopupPubView>;
