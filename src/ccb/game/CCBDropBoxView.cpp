/*
 * Runs the box draw as a cycle of network reply, card animation and tap. A reply is stored first
 * and the unopened rewards are dealt from it; a later tap only decides which card reveals the
 * reward that reply already named. The reward view then leads either to another request through
 * again() or to the end of the draw. Two things hold back taps: ready_ is false while the cards
 * are shown, turned and gathered, and an existing rewardView_ blocks a second reveal.
 */
#include "ccb/game/CCBDropBoxView.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "battle/world/World.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "core/Log.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

std::string text(const char* key) { return Language::instance()->getText(key, key); }

void styleLabel(engine::Label* label, const engine::Color3B& color, const char* key) {
    if (!label) return;
    label->setColor(color);
    label->enableStroke(engine::colors::black, CCBDropBoxView::kTextStroke);
    label->setString(text(key));
}

}  // namespace

CCBDropBoxView::CCBDropBoxView() = default;
CCBDropBoxView::~CCBDropBoxView() = default;

void CCBDropBoxView::bind(engine::ScreenBindings& b) {
    b.member("LB_Tip", LB_Tip);
    b.member("LB_Title", LB_Title);
    b.member("SPR_Woman", SPR_Woman);
}

void CCBDropBoxView::onLoadCompleted() {
    styleLabel(LB_Title, kTitleColor, "DROP_BOX_VIEW_01");
    styleLabel(LB_Tip, engine::colors::white, "DROP_BOX_VIEW_02");
    ViewHelper::addBackground(this);
}

void CCBDropBoxView::initWith(engine::Object* owner, std::vector<pb::PbItemCard> rewards) {
    // The list must be complete before the first pick, since openedRewards_ later stores addresses
    // of its elements and a resize would leave them dangling.
    rewards_ = std::move(rewards);
    owner_ = owner;
    if (auto* scene = dynamic_cast<GameScene*>(owner)) scene->removeTouchLayer();
    // Set before any card exists so that the first reply may start play(). No tap can get through
    // early, as requestCheckBox also needs a stored reply.
    ready_ = true;
    requestPick();
}

void CCBDropBoxView::requestPick() {
    Network::instance()->requestBattleBoxOpen(World::instance()->getLogId());
    ViewHelper::startLoading();
}

void CCBDropBoxView::handleNetworkResult(const pb::Result* result) {
    ViewHelper::stopLoading();
    if (!result || result->cmd() != pb::CmdTypeBattleBoxOpen) return;
    // Without a stored reply there is no table or reward view to fall back on, so a failure has to
    // close the draw. After a later failure the reward view simply stays up and the player can
    // choose again.
    const bool first = !reply_;
    if (!reply::accepted(*result)) {
        if (first) closeStuck("the first pick was refused");
        return;
    }
    // A paid pick is reported once the server accepts it, even if its body then fails to parse.
    // Zeroing the cost keeps a following reply from reporting it again.
    if (cost_ != 0) {
        host::AnalyticsItem::onPurchase(costText_.c_str(), 1, static_cast<double>(cost_));
        cost_ = 0;
    }
    engine::logDebug("##### CmdTypeBattleBoxOpen.");
    // Parsed into a fresh object, so a broken reply leaves the previous reply_ untouched.
    auto parsed = std::make_unique<pb::ObjData>();
    if (!result->has_obj() || !reply::parse(*result, *parsed, "CCBDropBoxView")) {
        if (first) closeStuck("the first pick does not parse");
        return;
    }
    reply_ = std::move(parsed);
    // The reward view has to go first, because requestCheckBox returns at once while one exists.
    if (isLastBox_ && lastCard_) {
        removeRewardView();
        requestCheckBox(lastCard_);
        return;
    }
    clearCards();
    initCardView();
    if (cards_.empty()) {
        closeStuck("no card is left to pick");
        return;
    }
    if (ready_) play();
    removeRewardView();
}

void CCBDropBoxView::clearCards() {
    for (CCBDropBox* card : cards_) card->removeFromParent();
    cards_.clear();
}

int CCBDropBoxView::cardsAbove() const { return static_cast<int>(rewards_.size()); }

void CCBDropBoxView::initCardView() {
    const std::string back = GameCommon::getCcbResroucePath("dropbox", "lottery_back.png");
    const float width = GameCommon::getImageWidth(back.c_str());
    const float height = GameCommon::getImageHeight(back.c_str());
    const float columnStep = width + kColumnGap;
    const float rowStep = height * kRowShare;
    const float start = -width * 0.5f;
    int i = 0;
    // Must stay a reference: isOpenedBox compares addresses, so a copy would never match and
    // opened rewards would be dealt again. Comparing addresses also keeps two identical rewards
    // apart.
    for (const pb::PbItemCard& reward : rewards_) {
        if (isOpenedBox(&reward)) continue;
        engine::logDebug("type = %d item id %d num=%d", 0, reward.itemid(), reward.num());
        engine::Ref<CCBDropBox> card = CCBDropBox::createView();
        if (!card) continue;
        card->setPosition({start, start});
        card->setAnchorPoint({0.5f, 0.5f});
        card->setScale(kCardScale);
        // With six rewards the first card gets order 6 and the sixth gets 1, while the reward view
        // is added at 7.
        addChild(card, cardsAbove() - i);
        card->initFrontFaceWith(&reward, DROP_BOX_FRONT_ITEM);
        card->showFrontSide();
        // i counts only the cards laid out, so opened rewards leave no gaps. Card i = 4 lands in
        // column 1, row 1: one columnStep right of 330 and one rowStep below 402. The row relies
        // on integer division before the cast.
        card->setMovingTarget({static_cast<float>(i % kColumns) * columnStep + kFirstColumnX,
                               kFirstRowY - static_cast<float>(i / kColumns) * rowStep});
        cards_.push_back(card);
        ++i;
    }
}

void CCBDropBoxView::play() {
    // Taps are ignored from here until startStep4WithDuration sets the flag again.
    ready_ = false;
    const float n = static_cast<float>(cards_.size());
    // For six cards the last one starts at 0.5 s and lands at 0.8 s, and the turn comes at 6 * 0.3
    // + 1.0 = 2.8 s. Gathering follows at 3.6 s and dealing back at 4.1 s, which leaves the 0.4 s
    // gathering move time to end.
    runAction(engine::Sequence::create({
        engine::CallFunc::create(this, &CCBDropBoxView::startStep1),
        engine::DelayTime::create(n * kTurnWaitPerCard + kTurnWaitBase),
        engine::CallFunc::create(this, &CCBDropBoxView::startStep2),
        engine::DelayTime::create(kGatherWait),
        engine::CallFunc::create(this, [this] { startStep3WithDuration(kGatherSeconds); }),
        engine::DelayTime::create(kDealBackWait),
        engine::CallFunc::create(this, [this] { startStep4WithDuration(kGatherSeconds); }),
    }));
}

void CCBDropBoxView::startStep1() {
    engine::logDebug("startStep1");
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        CCBDropBox* card = cards_[i];
        card->startMovingAniFrom(card->getPosition(), card->getMovingTarget(), kDealSeconds,
                                 static_cast<float>(i) * kDealStagger);
    }
}

void CCBDropBoxView::startStep2() {
    engine::logDebug("startStep2");
    // A card still busy cannot flip now; all are turned at once so that none is dealt face up and unpickable.
    const bool busy = isAnyCardMoving();
    for (CCBDropBox* card : cards_) {
        if (busy)
            card->turnToBackNow();
        else
            card->showBackSide();
    }
}

void CCBDropBoxView::startStep3WithDuration(float seconds) {
    engine::logDebug("startStep3");
    for (CCBDropBox* card : cards_) card->startMovingAniFrom(card->getMovingTarget(), kGatherPoint, seconds);
}

void CCBDropBoxView::startStep4WithDuration(float seconds) {
    engine::logDebug("startStep4");
    for (CCBDropBox* card : cards_) card->startMovingAniWithDuration(seconds);
    // Taps count from the start of the deal back, so a card may be chosen while still in flight.
    ready_ = true;
}

bool CCBDropBoxView::isAnyCardMoving() const {
    return std::any_of(cards_.begin(), cards_.end(), [](const auto& card) { return card->isAnimating(); });
}

bool CCBDropBoxView::isOpenedBox(const pb::PbItemCard* reward) const {
    return std::find(openedRewards_.begin(), openedRewards_.end(), reward) != openedRewards_.end();
}

bool CCBDropBoxView::onTouchBegan(engine::Touch* touch) {
    if (!ready_) return true;
    // Cards earlier in the list are drawn higher, so where two overlap the first hit is the one
    // the player sees on top. The loop stops there, so one touch opens at most one card.
    for (CCBDropBox* card : cards_) {
        if (!card->isTouchPointInside(touch->getLocation())) continue;
        requestCheckBox(card);
        break;
    }
    return true;
}

void CCBDropBoxView::requestCheckBox(CCBDropBox* card) {
    if (!card || card->isFrontShown() || !ready_ || !reply_ || rewardView_) return;
    chosenCard_ = card;
    const int id = reply_->id();
    engine::logDebug("CmdTypeBattleBoxOpen open id =%d", id);
    // The id comes from the server and is used as an index, so both ends are checked; with six
    // rewards 0 to 5 are valid.
    if (id < 0 || id >= static_cast<int>(rewards_.size())) {
        closeStuck("the server named no reward of the list");
        return;
    }
    const pb::PbItemCard& reward = rewards_[static_cast<std::size_t>(id)];
    openedRewards_.push_back(&reward);
    nextPrice_ = reply_->has_num() ? reply_->num() : 0;
    const bool allowAgain = reply_->flag();
    engine::Point from{0, 0};
    // Only a reward with an item and a count hides its card and flies from where that card is now.
    // Otherwise the card stays visible and from remains {0, 0}.
    if (reward.itemid() > 0 && reward.num() > 0) {
        card->setVisible(false);
        from = card->getPosition();
    }
    rewardView_ = CCBDropBoxRewardView::createView();
    if (!rewardView_) return;
    rewardView_->setAnchorPoint({0, 0});
    rewardView_->setPosition({0, 0});
    rewardView_->initWith(this, from, reward, nextPrice_, allowAgain);
    addChild(rewardView_, cardsAbove() + 1);
}

void CCBDropBoxView::again() {
    requestPick();
    engine::logDebug("again openedCount=%d totalCount=%d", static_cast<int>(openedRewards_.size()),
                     static_cast<int>(rewards_.size()));
    // With six rewards this passes once five are opened. isLastBox_ and lastCard_ must be set
    // before the reply is handled, since handleNetworkResult opens the last card by them.
    if (openedRewards_.size() + 1 != rewards_.size()) return;
    isLastBox_ = true;
    engine::logDebug("isLastBox is true!!");
    // The table still holds the card just opened and the one left. If the pick is refused and
    // tried again, only one remains in the list and lastCard_ is already set, so this returns.
    if (cards_.size() != 2) return;
    auto chosen = std::find(cards_.begin(), cards_.end(), chosenCard_);
    if (chosen != cards_.end()) cards_.erase(chosen);
    lastCard_ = cards_.front();
    engine::logDebug("find last box done!!");
}

void CCBDropBoxView::setCostInfo(int cost, const std::string& costText) {
    cost_ = cost;
    costText_ = costText;
}

void CCBDropBoxView::actionBack(engine::Object*, unsigned) {
    closing_ = true;
    if (auto* scene = dynamic_cast<GameScene*>(owner_)) scene->closeDropBoxView();
}

void CCBDropBoxView::closeStuck(const char* reason) {
    engine::log("the box draw closes: %s", reason);
    removeRewardView();
    actionBack();
}

// Does nothing when no view is up. Clearing the Ref is what lets requestCheckBox accept a card
// again.
void CCBDropBoxView::removeRewardView() {
    if (!rewardView_) return;
    rewardView_->removeFromParent();
    rewardView_.reset();
}
