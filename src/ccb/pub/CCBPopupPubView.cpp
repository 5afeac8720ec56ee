/*
 * Shows the heroes of the pub as cards on sideways pages and keeps only the cards near the current
 * page built. Loading the screen requests the list; the reply reaches onPubList through
 * handleNetworkData, replaces list_ and rebuilds the view in refreshScrollView. Each page change
 * comes back through scrollViewChangePage to loadData, which drops far cards and makes near ones.
 * An entry's index in list_ is its card's tag and fixes its position. hired_ remembers the heroes
 * unlocked meanwhile, and tatter_, while open, blocks paging and card taps.
 */
#include "ccb/pub/CCBPopupPubView.h"

#include <algorithm>
#include <cmath>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/pub/CCBPubSection.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupPubView";
constexpr int kUnlockCharacter = 2;
constexpr int kLessonIndex = 12;  // the unlock of the tutorial's hero (11 + 1)
constexpr engine::Color3B kTeamStroke{51, 29, 0};
constexpr float kTeamFontSize = 28, kTeamStrokeWidth = 2, kCaptionStroke = 0.5f;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

bool tutorialRuns() { return GuideMgr::instance().isRunning(); }

}  // namespace

CCBPopupPubView::CCBPopupPubView() = default;
CCBPopupPubView::~CCBPopupPubView() = default;

void CCBPopupPubView::bind(engine::ScreenBindings& b) {
    b.member("buttonLabel", buttonLabel);
    b.member("scrollLayer", scrollLayer);
    b.member("title", title);
    b.member("nextPageBtn", nextPageBtn);
    b.member("prePageBtn", prePageBtn);
    b.member("teamBtn", teamBtn);
    b.handler("onBackPressed", &CCBPopupPubView::onBackPressed);
    b.handler("showTeamView", &CCBPopupPubView::showTeamView);
    b.handler("onClickShowPrePage", &CCBPopupPubView::onClickShowPrePage);
    b.handler("onClickshowNextPage", &CCBPopupPubView::onClickshowNextPage);
}

void CCBPopupPubView::onLoadCompleted() {
    buttonLabel->setString(text("PUB_VIEW_02"));
    buttonLabel->enableStroke(engine::colors::black, kCaptionStroke);
    ViewHelper::initTitleWith(title, text("PUB_VIEW_01").c_str());
    ViewHelper::setControlButtonTitle(teamBtn, text("PUB_VIEW_02"), engine::colors::white, kTeamStroke, kTeamFontSize,
                                      kTeamStrokeWidth);
    // There are no pages to turn until the list arrives; refreshScrollView decides about the next
    // button.
    nextPageBtn->setVisible(false);
    prePageBtn->setVisible(false);
    cards_.clear();
    Network::instance()->requestPubView();
    // Ended by handleNetworkData when a reply comes.
    ViewHelper::startLoading();
    engine::Director::instance().purgeCachedData();
}

// Zero until the first list has been parsed, so callers need no check of list_ themselves.
int CCBPopupPubView::getEntryCount() const { return list_ ? list_->pbpubinfo_size() : 0; }

CCBPubSection* CCBPopupPubView::getCard(int index) const {
    // Searched by tag because cards_ holds only the built cards, and loadData appends new ones at
    // the end, so the place in the vector is not the entry index.
    for (const engine::Ref<CCBPubSection>& card : cards_)
        if (card->getTag() == index) return card.get();
    return nullptr;
}

bool CCBPopupPubView::wasHired(int characterId) const {
    return std::find(hired_.begin(), hired_.end(), characterId) != hired_.end();
}

engine::Ref<CCBPubSection> CCBPopupPubView::makeCard(int index) {
    engine::Ref<CCBPubSection> card = CCBPubSection::createView();
    if (!card) return nullptr;
    card->initViewInfo(this, &list_->pbpubinfo(index));
    // Measured once, on the first card after a rebuild, and then shared, so that all positions use
    // the same whole step: with a width of 200, index 2 stands at 400.
    if (cardWidth_ <= 0) cardWidth_ = std::trunc(card->getContentSize().width);
    card->setPosition(static_cast<float>(index) * cardWidth_, 0);
    card->setTag(index);
    // A card made while the tatter popup is open starts out blocked, like those setCardsClickable
    // has already switched off.
    card->setClickable(!tatter_);
    return card;
}

void CCBPopupPubView::refreshScrollView() {
    cards_.clear();
    // A plain pointer into cards_, so it has to be dropped along with them.
    selected_ = nullptr;
    scrollLayer->removeAllChildren();
    if (pageControl_) pageControl_->removeFromParent();
    pageControl_ = nullptr;
    pagedView_ = nullptr;
    container_ = engine::LayerColor::create({0, 0, 0, 0});
    // Back to zero so that the first new card is measured again.
    cardWidth_ = 0;
    pageCount_ = 0;
    nextPageBtn->setVisible(false);
    prePageBtn->setVisible(false);
    const int n = getEntryCount();
    // An empty list leaves pagedView_ null and both arrows hidden; the methods that use pagedView_
    // test it for this case.
    if (n == 0) return;
    // Only the first few entries are built now; loadData makes the others as their pages come
    // near.
    for (int i = 0; i < std::min(n, kFirstBuilt); ++i) {
        engine::Ref<CCBPubSection> card = makeCard(i);
        if (!card) continue;
        container_->addChild(card.get(), 0, i);
        cards_.push_back(card);
    }
    // One extra card closes the row, at index n just after the last entry. It is not in cards_, so
    // getCard does not find it and loadData does not drop it.
    if (engine::Ref<CCBPubSection> closing = CCBPubSection::createView()) {
        // Needed when none of the entry cards could be made.
        if (cardWidth_ <= 0) cardWidth_ = std::trunc(closing->getContentSize().width);
        // Taken before makeClosingCard and set again after it, so the card keeps its size whatever
        // that call does to it.
        const engine::Size size = closing->getContentSize();
        closing->makeClosingCard();
        closing->setContentSize(size);
        closing->setPosition(static_cast<float>(n) * cardWidth_, 0);
        container_->addChild(closing.get());
        if (engine::Node* frame = closing->getChildren().empty() ? nullptr : closing->getChildren().front())
            frame->setPosition(size.width / 2, size.height / 2);
    }
    const int cards = n + 1;
    pageCount_ = 1;
    if (cards >= 4) {
        // Counts the closing card too. With three cards to a page, adding 2 rounds up: 6 entries
        // make 7 cards, and 9 / 3 gives 3 pages.
        pageCount_ = (cards + 2) / kCardsPerPage;
        nextPageBtn->setVisible(true);
    }
    const engine::Size viewSize = scrollLayer->getContentSize();
    pagedView_ = PageScrollView::create();
    pagedView_->setViewSize(viewSize);
    pagedView_->setDirection(engine::ScrollDirection::Horizontal);
    pagedView_->setContainer(container_.get(), pageCount_);
    scrollLayer->addChild(pagedView_.get(), 0, kPagedViewTag);
    const float width = static_cast<float>(pageCount_) * kDotStep;
    const engine::Point origin = pagedView_->getPosition();
    // Centres the dots under the view: three pages with a step of 30 take 90, so the row starts 45
    // left of the middle.
    const engine::Point at{origin.x + viewSize.width / 2 - width / 2, origin.y - kDotsDrop};
    pageControl_ = PageControls::addMyPageControl(scrollLayer, at, {width, kDotStep}, pagedView_.get(), pageCount_);
    // This popup is the paged view's only delegate; it moves the dots itself.
    if (pageControl_) pageControl_->setPageScrollView(nullptr);
    pagedView_->setDelegate(this);
    updateChildrenTouchPriority();
}

void CCBPopupPubView::loadData(int page) {
    ViewHelper::startLoading();
    const int n = getEntryCount();
    // The window reaches from the start of the previous page to some cards past the start of this
    // one, cut to the entries that exist. Page 0 would begin below zero, hence the lower limit.
    const int first = std::max(kCardsPerPage * page - kCardsPerPage, 0);
    const int last = std::min(kCardsPerPage * page + kFirstBuilt, n - 1);
    for (auto it = cards_.begin(); it != cards_.end();) {
        const int tag = (*it)->getTag();
        if (tag >= first && tag <= last) {
            ++it;
            continue;
        }
        // Must come before the erase, which may free the card that selected_ points to.
        if (selected_ == it->get()) selected_ = nullptr;
        (*it)->removeFromParent();
        it = cards_.erase(it);
    }
    for (int index = first; index <= last; ++index) {
        // A card still in the window is kept as it is, with its selection and state.
        if (getCard(index)) continue;
        engine::Ref<CCBPubSection> card = makeCard(index);
        if (!card) continue;
        // New cards are made from list_, which an unlock does not change, so a hero hired since
        // then has to be marked again.
        if (wasHired(card->getCharacterId())) card->beHired();
        container_->addChild(card.get(), 0, index);
        cards_.push_back(card);
    }
    updateChildrenTouchPriority();
    ViewHelper::stopLoading();
}

void CCBPopupPubView::scrollViewChangePage(PageScrollView* view, int, int newPage) {
    engine::logDebug("load Data");
    loadData(newPage);
    if (pageControl_) pageControl_->setCurrentPage(newPage);
    const int pages = view ? view->getMaxPage() : pageCount_;
    // With a single page the arrows stay hidden as refreshScrollView left them.
    if (pages <= 1) return;
    prePageBtn->setVisible(newPage > 0);
    nextPageBtn->setVisible(newPage < pages - 1);
}

bool CCBPopupPubView::onTouchBegan(engine::Touch* touch) {
    if (touch) {
        for (const engine::Ref<CCBPubSection>& card : cards_) {
            engine::Node* parent = card->getParent();
            // The bounding box is in the parent's coordinates, so the touch is converted to the
            // parent's space and not to the card's.
            if (!parent || !card->boundingBox().contains(parent->convertTouchToNodeSpace(touch))) continue;
            if (selected_ && selected_ != card.get()) selected_->setSelect(false);
            selected_ = card.get();
            selected_->setSelect(true);
            break;
        }
    }
    // Selecting a card does not claim the touch; the base class gives the answer. A touch beside
    // the cards keeps the old selection.
    return CCBBasePopup::onTouchBegan(touch);
}

void CCBPopupPubView::setCardsClickable(bool clickable) {
    for (const engine::Ref<CCBPubSection>& card : cards_) card->setClickable(clickable);
}

void CCBPopupPubView::addTatterView(const pb::PbCharacterFragmentStatus& status) {
    // An older popup goes first. Its removal turns paging and card taps on again, so the blocking
    // below has to come after it.
    if (tatter_) removeTatterView(tatter_.get());
    tatter_ = CCBPopupTatterView::createView();
    if (!tatter_) return;
    tatter_->initViewInfo(this, status);
    addChild(tatter_.get());
    if (pagedView_) pagedView_->setTouchEnabled(false);
    setCardsClickable(false);
}

void CCBPopupPubView::removeTatterView(engine::Node* card) {
    if (card) card->removeFromParent();
    // Compared while tatter_ still holds its reference, so the popup outlives its removal from the
    // parent up to this point.
    if (card == tatter_.get()) tatter_ = nullptr;
    if (pagedView_) pagedView_->setTouchEnabled(true);
    setCardsClickable(true);
}

void CCBPopupPubView::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    // The sound plays, but the pub stays open while the tutorial runs.
    if (tutorialRuns()) return;
    ActionManager::instance()->addAction(ACTION_CLOSE_PUB);
}

void CCBPopupPubView::showTeamView(engine::Object*, unsigned) {
    clickSound();
    auto action = std::make_unique<Action>(ACTION_OPEN_TEAM_SELECT);
    action->iParam1 = 0;
    ActionManager::instance()->addAction(std::move(action));
    // Removes itself at once, unlike onBackPressed, which only queues its closing action.
    removeFromParent();
}

void CCBPopupPubView::onClickShowPrePage(engine::Object*, unsigned) {
    clickSound();
    // pagedView_ is null until a list with entries has arrived. The new page is loaded through
    // scrollViewChangePage, not here.
    if (tutorialRuns() || !pagedView_) return;
    engine::logDebug("PRE PAGE");
    pagedView_->scrollToPrePage();
}

void CCBPopupPubView::onClickshowNextPage(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() || !pagedView_) return;
    engine::logDebug("NEXT PAGE");
    pagedView_->scrollToNextPage();
}

void CCBPopupPubView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    // Comes before the acceptance test, so a refused reply also ends the loading state.
    ViewHelper::stopLoading();
    if (!reply::accepted(*result)) return;
    if (result->cmd() == pb::CmdTypeUnlockRes) onUnlocked(*result);
    if (result->cmd() == pb::CmdTypePubViewShow) onPubList(*result);
}

void CCBPopupPubView::onUnlocked(const pb::Result& result) {
    pb::ObjData unlocked;
    if (!reply::parse(result, unlocked, kReceiver)) return;
    if (tutorialRuns() && unlocked.index() == kLessonIndex) GuideMgr::instance().startGuide(GUIDE_STEP_PUB_TOP);
    if (unlocked.id() != kUnlockCharacter) return;
    // The reply counts heroes from one: index 12 is character 11.
    const int characterId = unlocked.index() - 1;
    const auto shows = [characterId](const engine::Ref<CCBPubSection>& card) {
        return card->getCharacterId() == characterId;
    };
    if (auto it = std::find_if(cards_.begin(), cards_.end(), shows); it != cards_.end()) {
        if (engine::Ref<CCBPopupUnlockAnimation> celebration = CCBPopupUnlockAnimation::createView()) {
            celebration->initWithCharacterId(characterId);
            if (engine::Node* scene = engine::Director::instance().getRunningScene())
                scene->addChild(celebration.get());
        }
        (*it)->beHired();
        // Kept apart from the card, which loadData may drop and make again.
        hired_.push_back(characterId);
    }
    GuideMgr::instance().sendAnalyticsGuideEventAll("解锁角色");
}

void CCBPopupPubView::onPubList(const pb::Result& result) {
    // Parsed into a fresh list, so a reply that cannot be read leaves the present list and its
    // cards untouched.
    auto list = std::make_unique<pb::PbPubInfoList>();
    if (!reply::parse(result, *list, kReceiver)) return;
    // The cards point into the list they were made from: they go before it does.
    cards_.clear();
    selected_ = nullptr;
    list_ = std::move(list);
    refreshScrollView();
    GuideMgr& guide = GuideMgr::instance();
    // Looked at only after the rebuild, when the cards exist. A step other than these three is
    // left waiting in mNextStep.
    const int step = guide.mNextStep;
    if (step != GUIDE_STEP_PUB_SECTION && step != GUIDE_STEP_PUB_TOP && step != GUIDE_STEP_PUB_SECTION_THIRD) return;
    guide.startGuide(step);
    guide.mNextStep = GUIDE_STEP_NONE;
    // Applies to the paged view just made by refreshScrollView; set any earlier, the lock would be
    // lost with the old view.
    if (pagedView_) pagedView_->setDragLock(true);
}
