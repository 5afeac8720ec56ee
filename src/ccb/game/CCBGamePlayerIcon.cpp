/*
 * Drives a portrait button from three sides: presses, skill notices and the per-frame HP check. A
 * press asks the unit for its skill attack; the cool-down starts only when the notice that the
 * unit's skill has started arrives. state_ decides which overlay shows, and stateBeforeCool_
 * remembers where to return after cooling. The low-HP blink runs apart from that state, steered by
 * update.
 */
#include "ccb/game/CCBGamePlayerIcon.h"

#include "action/CompositeActions.h"
#include "action/IntervalActions.h"
#include "app/sound/GameSound.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/BattleGuideMgr.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr const char* kSkillStartNotice = "NOTI_PLAYER_SKILL_START";
constexpr const char* kCoolTimeline = "coolAni";
constexpr long long kLowHpTenths = 10;

bool contains(const engine::Rect& view, engine::Point p) {
    return p.x >= view.origin.x && p.x <= view.origin.x + view.size.width && p.y >= view.origin.y &&
           p.y <= view.origin.y + view.size.height;
}
}  // namespace

CCBGamePlayerIcon::CCBGamePlayerIcon() {
    // The handler captures this, so the destructor has to remove it or a later notice would reach
    // a destroyed button. A sender that is no Model becomes null, which skillDidRelease ignores.
    engine::NotificationCenter::instance().addObserver(
        this, kSkillStartNotice, [this](engine::Object* unit) { skillDidRelease(dynamic_cast<Model*>(unit)); });
}

CCBGamePlayerIcon::~CCBGamePlayerIcon() {
    engine::NotificationCenter::instance().removeObserver(this, kSkillStartNotice);
}

void CCBGamePlayerIcon::bind(engine::ScreenBindings& b) {
    b.member("icon", icon);
    b.member("leave", leave);
    b.member("locked", locked);
    b.member("empty", empty);
    b.member("redBlock", redBlock);
    b.member("waiting", waiting);
    b.member("cool", cool);
    b.member("cooling", cooling);
    b.handler("click", &CCBGamePlayerIcon::click);
}

void CCBGamePlayerIcon::onEnter() {
    CCBBase::onEnter();
    scheduleUpdate();
}

void CCBGamePlayerIcon::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

engine::Sprite* CCBGamePlayerIcon::getOverlay(PlayerState state) const {
    switch (state) {
        case PLAYER_STATE_LEAVE:
            return leave;
        case PLAYER_STATE_WAITING:
            return waiting;
        case PLAYER_STATE_LOCKED:
            return locked;
        case PLAYER_STATE_EMPTY:
            return empty;
        case PLAYER_STATE_COOLING:
            return cooling;
        default:
            return nullptr;
    }
}

void CCBGamePlayerIcon::initWith(Model* model, int job, PlayerState state, int slotIndex) {
    model_ = model;
    job_ = job;
    slotIndex_ = slotIndex;
    icon->setVisible(job >= 0);
    if (job >= 0) {
        ViewHelper::setSpriteTextureUsingRandomReader(
            icon, CharacterInfoDataMgr::instance().getCharacterIcon1(job, UserData::instance()->getGender()));
    }
    changeState(state);
}

void CCBGamePlayerIcon::changeState(PlayerState state) {
    state_ = state;
    // PLAYER_STATE_NONE is stored but leaves the overlays as they were. PLAYER_STATE_ACTIVE has no
    // overlay of its own, so the loop hides all five.
    if (state < PLAYER_STATE_ACTIVE || state > PLAYER_STATE_COOLING) return;
    for (PlayerState shown :
         {PLAYER_STATE_LEAVE, PLAYER_STATE_WAITING, PLAYER_STATE_LOCKED, PLAYER_STATE_EMPTY, PLAYER_STATE_COOLING}) {
        if (engine::Sprite* overlay = getOverlay(shown)) overlay->setVisible(shown == state);
    }
}

void CCBGamePlayerIcon::click(engine::Object*, unsigned) {
    if (!model_ || state_ == PLAYER_STATE_WAITING) return;
    Camera& camera = Camera::instance();
    // The camera moves only if the unit is outside the view. The unit becomes the last touched one
    // even when powerAttack turns the press down.
    if (!contains(camera.getViewRect(), model_->getPosition())) camera.focusAtMapPoint(model_->getPosition());
    powerAttack(model_, slotIndex_);
    World::instance()->setLastTouchedModel(model_, true);
}

void CCBGamePlayerIcon::powerAttack(Model* model, int slotIndex) {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    if (!tutorial.canTouchPlayerButton(slotIndex)) return;
    if (!model || !model->isPowerAttackReady() || model->isDie()) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Set only after every check has passed, so a refused press does not count as a used skill.
    tutorial.mSkillUsed = true;
    model->attack().noAttack = false;
    model->setPowerAttack(true);
}

void CCBGamePlayerIcon::skillDidRelease(Model* unit) {
    // Each button hears the notices of all units and picks out its own. Requiring the active state
    // also keeps PLAYER_STATE_COOLING from being saved as the state to return to.
    if (!unit || unit != model_ || World::instance()->isStoryMode() || state_ != PLAYER_STATE_ACTIVE) return;
    startCoolTimeAni();
}

void CCBGamePlayerIcon::startCoolTimeAni() {
    cool->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) {
        engine::Weak<CCBGamePlayerIcon> alive(this);
        // The weak reference covers a button that is gone before the timeline ends, and the name
        // check skips other timelines.
        player->setCompletedCallback([alive](const std::string& name) {
            if (alive && name == kCoolTimeline) alive->coolCompleted();
        });
        player->runTimeline(kCoolTimeline);
    }
    // Has to be saved before changeState overwrites state_.
    stateBeforeCool_ = state_;
    changeState(PLAYER_STATE_COOLING);
    redBlock->setVisible(false);
    // With the flag cleared, the next update starts the blink afresh if HP is still low.
    hpLowBlinking_ = false;
}

void CCBGamePlayerIcon::coolCompleted() {
    // A unit that left during the cool-down keeps its leave overlay.
    if (state_ == PLAYER_STATE_LEAVE) return;
    if (stateBeforeCool_ == PLAYER_STATE_NONE) return;
    changeState(stateBeforeCool_);
    stateBeforeCool_ = PLAYER_STATE_NONE;
}

void CCBGamePlayerIcon::starthpLowAni() {
    // Ends a running blink first, so that two endless fades never work on the same sprite.
    redBlock->stopAllActions();
    redBlock->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)})));
}

void CCBGamePlayerIcon::stophpLowAni() {
    redBlock->stopAllActions();
    redBlock->setVisible(false);
}

bool CCBGamePlayerIcon::isLowHp(long long hp, long long maxHp) {
    // In whole numbers, so that exactly 30 % is not low.
    return hp * kLowHpTenths < maxHp * 3;
}

void CCBGamePlayerIcon::update(float) {
    const bool low = model_ && !model_->isDie() && isLowHp(model_->getHP(), model_->getMaxHp());
    if (low) {
        redBlock->setVisible(true);
        // The blink is started once per low spell; restarting it each frame would hold the fade at
        // its beginning.
        if (!hpLowBlinking_) {
            hpLowBlinking_ = true;
            starthpLowAni();
        }
        return;
    }
    stophpLowAni();
    hpLowBlinking_ = false;
}
