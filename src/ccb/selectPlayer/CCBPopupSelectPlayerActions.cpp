/*
 * Turns taps and drags into changes of the team. A tap on a free card starts a flight into a slot
 * and a tap on a member starts one out of it; team_ changes only when the flight ends, and
 * flyingIn_ and flyingOut_ hold off further taps until then. A drag parks the lifted job in the
 * kLifted entry, and the drop writes it into the slot beneath. Both ways finish by redrawing what
 * depends on team_: the models, the power label and, in campaign mode, the HP and MP bars.
 */
#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/selectPlayer/SelectPlayerGuide.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Sprite.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace guide = selectplayerguide;

namespace {

// A card leaving its slot drifts 120 to the left and 120 up while it fades.
constexpr engine::Point kFlyOutBy{-120, 120};
constexpr float kEffectDrop = 110;
constexpr float kBlinkSeconds = 0.2f;
constexpr unsigned kBlinks = 2;

bool tutorialRuns() { return guide::currentStep() != GUIDE_STEP_NONE; }

// Turns a centre into the lower left corner at which a card is placed: centre (300, 200) and size
// 100 by 80 give (250, 160).
engine::Point corner(const engine::Point& centre, const engine::Size& size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2};
}

}  // namespace

// Used by onItemClick to gate taps. Without a tutorial every card answers; in the two team slot
// steps only free cards do, so the player cannot take a member out by its card; in any other step
// none does.
bool CCBPopupSelectPlayer::canDrag(int state) const {
    const int step = guide::currentStep();
    if (step == GUIDE_STEP_NONE) return true;
    if (step == GUIDE_STEP_TEAM_SLOT_2 || step == GUIDE_STEP_TEAM_SLOT_3) return state == CCBBagHead::kStateFree;
    return false;
}

void CCBPopupSelectPlayer::onItemClick(ScrollItem* item, const engine::Point&) {
    // team_ gets the new member only when its flight ends. A second tap before that would find the
    // same slot still empty and send two cards into it.
    if (flyingIn_ || !item) return;
    const int job = item->getValue();
    const int state = getStateOf(job);
    if (!canDrag(state)) return;
    if (state == CCBBagHead::kStateInTeam) {
        for (int slot = 1; slot <= kSlots; ++slot)
            if (team_.get(slot) == job) didClickPlayerLocAt(slot);
        return;
    }
    const int target = getNextAvailableSlot();
    CCBBagHead* card = getCard(job);
    // This comes before the test for a free card, so with no slot left a card that could not be
    // picked anyway shakes too. The open slots blink once the shake has called back.
    if (target == -1) {
        engine::Weak<CCBPopupSelectPlayer> self(this);
        if (card)
            card->startShakeAni1([self] {
                if (self) self->blinkOpenSlots();
            });
        return;
    }
    if (state != CCBBagHead::kStateFree || !card) return;
    flyCardIn(item, card, target);
}

// A copy flies while the card itself stays in the list. The list card changes state at the start
// of the flight, team_ only in appearAnimationDone.
void CCBPopupSelectPlayer::flyCardIn(ScrollItem* item, CCBBagHead* card, int slot) {
    engine::Ref<CCBBagHead> copy = createCard(card->getJob());
    engine::Node* target = getSlotNode(slot);
    if (!copy || !target) return;
    // Copied before setCardState below, or the copy would fly with the look of a card already in
    // the team.
    copy->setState(card->getState());
    // From the item's space through world space into the popup's, since the copy becomes a child
    // of the popup and has to start exactly over the card.
    copy->setPosition(convertToNodeSpace(item->convertToWorldSpace(card->getPosition())));
    copy->setTag(kFlightTagBase + slot);
    addChild(copy.get());
    setCardState(card->getJob(), CCBBagHead::kStateInTeam);
    // The weak references let the callback do nothing if the popup or the copy is gone before the
    // 0.2 seconds are over.
    engine::Weak<CCBPopupSelectPlayer> self(this);
    engine::Weak<CCBBagHead> flying(copy.get());
    copy->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveTo::create(kFlySeconds, corner(target->getPosition(), copy->getContentSize())),
              engine::FadeOut::create(kFlySeconds)}),
         engine::CallFunc::create([self, flying] {
             if (self && flying) self->appearAnimationDone(flying.get());
         })}));
    flyingIn_ = true;
    teamChanged_ = true;
}

void CCBPopupSelectPlayer::appearAnimationDone(engine::Node* node) {
    // Cleared before any early return, so that taps on the list work again in every case.
    flyingIn_ = false;
    auto* copy = dynamic_cast<CCBBagHead*>(node);
    if (!copy) return;
    // The tag carries the slot through the flight: 7003 means slot 3. Slot, job and position are
    // all read before the copy is removed, as it may not outlive that.
    const int slot = copy->getTag() - kFlightTagBase;
    const int job = copy->getJob();
    team_.set(slot, job);
    if (effect_) {
        const engine::Size size = copy->getContentSize();
        effect_->setPosition(copy->getPosition().x + size.width / 2, copy->getPosition().y - size.height / 2);
        effect_->setVisible(true);
        effect_->setCurrentAnimation(0, false, -1);
    }
    copy->removeFromParent();
    addModelToSlot(slot, job);
    // Needs the new entry in team_, since both the power and the bars are computed from it.
    refreshAfterFlight();
    endUnlockLessonOnAHero();
}

void CCBPopupSelectPlayer::endUnlockLessonOnAHero() {
    const int step = guide::currentStep();
    // Both the flight and the drop call this after every change; outside the two team slot steps
    // it does nothing.
    if (step != GUIDE_STEP_TEAM_SLOT_2 && step != GUIDE_STEP_TEAM_SLOT_3) return;
    unlockLessonDone_ = true;
    guide::start(GUIDE_STEP_TEAM_FIGHT);
}

// The team power and the campaign bars follow every change a flight makes.
void CCBPopupSelectPlayer::refreshAfterFlight() {
    refreshTeamCombatPowerLabel();
    if (viewMode_ == kModeCampaign) reinitHpMpBar();
}

bool CCBPopupSelectPlayer::onTouchBegan(engine::Touch* touch) {
    if (!touch) return true;
    // While a tutorial runs, a touch on a slot takes nobody out of the team.
    if (tutorialRuns()) return true;
    setTouch(touch);
    return didClickPlayerLocAt(getIndexBy(touch->getLocation()));
}

// Takes the character out of a slot, whether the slot or its list card was tapped. False comes
// back only when the slot has a model but another card is still flying out; an index outside the
// slots or a slot without a model gives true and changes nothing.
bool CCBPopupSelectPlayer::didClickPlayerLocAt(int index) {
    if (!TeamEntries::isSlot(index)) return true;
    ModelSprite* model = getSlotModel(index);
    // The model, not team_, tells whether the slot is filled: it goes at the start of the flight,
    // while the entry stays until the end. A second tap on the same slot therefore stops here.
    if (!model) return true;
    if (flyingOut_) return false;
    engine::Node* slot = getSlotNode(index);
    const int job = team_.get(index);
    model->removeFromParent();
    if (effect_) {
        effect_->setPosition(slot->getPosition().x, slot->getPosition().y - kEffectDrop);
        effect_->setVisible(true);
        effect_->setCurrentAnimation(0, false, -1);
    }
    if (engine::Ref<CCBBagHead> card = createCard(job)) {
        card->setState(CCBBagHead::kStateFree);
        card->setPosition(corner(slot->getPosition(), card->getContentSize()));
        card->setTag(kFlightTagBase + index);
        addChild(card.get());
        engine::Weak<CCBPopupSelectPlayer> self(this);
        engine::Weak<CCBBagHead> flying(card.get());
        card->runAction(engine::Sequence::create({engine::Spawn::create({engine::MoveBy::create(kFlySeconds, kFlyOutBy),
                                                                         engine::FadeOut::create(kFlySeconds)}),
                                                  engine::CallFunc::create([self, flying] {
                                                      if (self && flying) self->disappearAnimationDone(flying.get());
                                                  })}));
    }
    flyingOut_ = true;
    teamChanged_ = true;
    // Takes down the bars of all slots for the length of the flight; refreshAfterFlight builds
    // them again in campaign mode.
    cleanHpMpBar();
    return true;
}

void CCBPopupSelectPlayer::disappearAnimationDone(engine::Node* node) {
    flyingOut_ = false;
    auto* card = dynamic_cast<CCBBagHead*>(node);
    if (!card) return;
    const int slot = card->getTag() - kFlightTagBase;
    const int job = card->getJob();
    card->removeFromParent();
    // The slot counts as empty only from here on, so a card tapped during the flight out cannot be
    // sent to it. The refresh below needs the emptied entry.
    team_.set(slot, TeamEntries::kEmpty);
    setCardState(job, CCBBagHead::kStateFree);
    refreshAfterFlight();
}

void CCBPopupSelectPlayer::blinkOpenSlots() {
    if (blinking_) return;
    // Reserve slots are not used in single-boss mode, so they do not blink there.
    const int last = viewMode_ == kModeSingleBoss ? TeamEntries::kLastFight : TeamEntries::kLastReserve;
    std::vector<engine::Node*> blinks;
    for (int slot = 1; slot <= last; ++slot) {
        engine::Node* blink = high_light->getChildByTag(kBlinkTagBase + slot);
        if (blink && UserData::instance()->isUnlockPoint(slot)) blinks.push_back(blink);
    }
    // Must return before blinking_ is set: only the callback of a running blink clears the flag.
    if (blinks.empty()) return;
    blinking_ = true;
    engine::Weak<CCBPopupSelectPlayer> self(this);
    for (size_t i = 0; i < blinks.size(); ++i) {
        engine::Node* blink = blinks[i];
        blink->setVisible(true);
        std::vector<engine::Ref<engine::FiniteTimeAction>> steps = {engine::Repeat::create(
            engine::Sequence::create({engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)}),
            kBlinks)};
        // One callback is enough, because all blinks start together and last equally long: 2 times
        // 0.2 + 0.2, or 0.8 seconds.
        if (i == 0)
            steps.push_back(engine::CallFunc::create([self] {
                if (!self) return;
                self->blinking_ = false;
                for (int slot = 1; slot <= kSlots; ++slot)
                    if (engine::Node* each = self->high_light->getChildByTag(kBlinkTagBase + slot))
                        each->setVisible(false);
            }));
        blink->runAction(engine::Sequence::create(steps));
    }
}

void CCBPopupSelectPlayer::onItemLongClick(ScrollItem* item, const engine::Point&) {
    if (!item) return;
    // kLifted is the entry for the character in the hand. It keeps the job out of the six slots
    // until the drop, and changeView empties it again.
    dragSource_ = TeamEntries::kLifted;
    team_.set(TeamEntries::kLifted, item->getValue());
    if (engine::Ref<ModelSprite> model = createModelSprite(item->getValue())) {
        model->setPosition(dragLayer->convertToNodeSpace(item->convertToWorldSpace({0, 0})));
        dragLayer->addChild(model.get());
        dragModel_ = model.get();
    }
    // Hides the item while the model stands in for it; onItemClickEnd shows it again wherever the
    // drop lands.
    item->setVisible(false);
}

void CCBPopupSelectPlayer::onItemMove(ScrollItem* item, engine::Touch*) {
    if (!item) return;
    const engine::Point at = item->convertToWorldSpace({0, 0});
    // The whole layer moves, taking the model with it. Its position is also what onItemClickEnd
    // takes as the place of the drop.
    if (dragLayer->getParent()) dragLayer->setPosition(dragLayer->getParent()->convertToNodeSpace(at));
    setLightIndex(getIndexBy(at));
}

void CCBPopupSelectPlayer::onItemClickEnd(ScrollItem* item, engine::Touch*) {
    if (!item) return;
    item->setVisible(true);
    setLightIndex(-1);
    const int target =
        dragLayer->getParent() ? getIndexBy(dragLayer->getParent()->convertToWorldSpace(dragLayer->getPosition())) : -1;
    if (!TeamEntries::isSlot(target)) {
        // Dropped on the list or outside: team_ keeps its slots, and this only removes the dragged
        // model and empties the lifted entry.
        changeView(target);
    } else if (UserData::instance()->isUnlockPoint(target)) {
        // Read before changeTeamData overwrites the slot; the displaced character needs its card
        // set free again.
        const int previous = team_.get(target);
        // Has to come before changeView, which empties the lifted entry this job is read from.
        setCardState(team_.get(dragSource_),
                     viewMode_ == kModeTrainingDuel ? CCBBagHead::kStateInTraining : CCBBagHead::kStateInTeam);
        if (previous != TeamEntries::kEmpty) setCardState(previous, CCBBagHead::kStateFree);
        changeTeamData(target);
        changeView(target);
        if (viewMode_ == kModeCampaign) reinitHpMpBar();
    } else {
        restoreView();
    }
    refreshTeamCombatPowerLabel();
}

// Moves entries in team_ only; changeView redraws them afterwards. A lifted job replaces the one
// in the target slot, while between two slots the jobs trade places: with 11 in slot 1 and 12 in
// slot 4, a move from 1 to 4 leaves 12 in slot 1 and 11 in slot 4.
void CCBPopupSelectPlayer::changeTeamData(int target) {
    const int source = dragSource_;
    if (source == TeamEntries::kLifted && TeamEntries::isSlot(target)) {
        team_.set(target, team_.get(TeamEntries::kLifted));
    } else if (TeamEntries::isSlot(source) && target == TeamEntries::kLifted) {
        team_.set(source, TeamEntries::kEmpty);
    } else if (TeamEntries::isSlot(source) && TeamEntries::isSlot(target)) {
        const int moved = team_.get(source);
        team_.set(source, team_.get(target));
        team_.set(target, moved);
    }
    teamChanged_ = true;
    endUnlockLessonOnAHero();
}

// Brings the slot models in line with team_. Only the target and filled slots without a model get
// a new one; the rest keep theirs, so their animations run on. A target that is not a slot forces
// no new model.
void CCBPopupSelectPlayer::changeView(int target) {
    if (dragModel_) dragModel_->removeFromParent();
    dragModel_ = nullptr;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int job = team_.get(slot);
        if (job == TeamEntries::kEmpty) {
            if (ModelSprite* model = getSlotModel(slot)) model->removeFromParent();
        } else if (slot == target || !getSlotModel(slot)) {
            addModelToSlot(slot, job);
        }
    }
    team_.set(TeamEntries::kLifted, TeamEntries::kEmpty);
}

// Used for a drop on a locked slot: team_ was not changed, so redrawing from it brings back the
// state before the drag.
void CCBPopupSelectPlayer::restoreView() {
    if (viewMode_ == kModeCampaign) reinitHpMpBar();
    changeView(dragSource_);
}

// The bars are taken off their holders before the map is cleared, as bars_ is the only record of
// which ones were added.
void CCBPopupSelectPlayer::cleanHpMpBar() {
    for (auto& [job, bar] : bars_)
        if (bar) bar->removeFromParent();
    bars_.clear();
}

// Starts from nothing each time, so it can be called after any change without doubling bars. Bars
// hang in holders tagged 5000 plus the slot, but are stored by job.
void CCBPopupSelectPlayer::reinitHpMpBar() {
    cleanHpMpBar();
    const CampaignMgr* campaign = CampaignMgr::instance();
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int job = team_.get(slot);
        engine::Node* holder = allHpMpBar->getChildByTag(kBarHolderTagBase + slot);
        int hp = 0, maxHp = 0, mp = 0, maxMp = 0;
        // An empty slot, a missing holder or a character without campaign HP simply gets no bar.
        if (job == TeamEntries::kEmpty || !holder || !campaign->getHp(hp, maxHp, job)) continue;
        campaign->getMp(mp, maxMp, job);
        engine::Ref<CCBHpMpBar> bar = CCBHpMpBar::createView();
        if (!bar) continue;
        bar->setPosition(0, 0);
        holder->addChild(bar.get());
        // Takes both current values first and then both maxima, unlike getHp and getMp, which pair
        // a value with its maximum.
        bar->initWith(hp, mp, maxHp, maxMp);
        bars_[job] = bar;
    }
}

// Looks the bar up by job, not by slot number; null when that character has none.
CCBHpMpBar* CCBPopupSelectPlayer::getSlotBar(int job) const {
    const auto it = bars_.find(job);
    return it == bars_.end() ? nullptr : it->second.get();
}
