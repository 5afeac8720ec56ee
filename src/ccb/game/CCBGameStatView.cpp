/*
 * Draws one team slot from two unit pointers, member_ and reserve_: a portrait and a bar for each,
 * plus one skill effect that moves between the sides. initWith sets up both sides for a slot;
 * later the change notice reads the units again from World by slotIndex_, and the removal notice
 * only changes portrait states. Those states, and not the pointers alone, tell update which side
 * is fighting, so they must be kept right for the effect to sit on the proper side.
 */
#include "ccb/game/CCBGameStatView.h"

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/UseSkillSprite.h"
#include "core/NotificationCenter.h"
#include "player/UserData.h"

namespace {
constexpr const char* kRemoveNotice = "NOTIFICATION_REMOVE_PLAYER";
constexpr const char* kChangedNotice = "NOTI_PLAYER_DID_CHANGED";
}  // namespace

CCBGameStatView::CCBGameStatView() {
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    centre.addObserver(this, kRemoveNotice,
                       [this](engine::Object* unit) { changeToDieStatu(dynamic_cast<Model*>(unit)); });
    centre.addObserver(this, kChangedNotice, [this](engine::Object*) { playerDidChanged(); });
}

// Both observers hold a plain this pointer, so they have to be removed before the panel is gone.
CCBGameStatView::~CCBGameStatView() {
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    centre.removeObserver(this, kRemoveNotice);
    centre.removeObserver(this, kChangedNotice);
}

void CCBGameStatView::bind(engine::ScreenBindings& b) {
    b.member("barLoc1", barLoc1);
    b.member("barLoc2", barLoc2);
    b.member("playerLoc1", playerLoc1);
    b.member("playerLoc2", playerLoc2);
    b.member("sprite", sprite);
}

void CCBGameStatView::onLoadCompleted() {
    useSkillSprite_ = UseSkillSprite::create();
    useSkillSprite_->setPosition(kMemberEffect);
    useSkillSprite_->setScale(kEffectScale);
    sprite->addChild(useSkillSprite_);
}

void CCBGameStatView::initWith(Model* member, Model* reserve, int slotIndex) {
    slotIndex_ = slotIndex;
    member_ = member;
    reserve_ = reserve;
    memberIcon_ = CCBGamePlayerIcon::createView();
    reserveIcon_ = CCBGamePlayerIcon::createView();
    for (auto [icon, holder] : {std::pair{memberIcon_.get(), playerLoc1}, std::pair{reserveIcon_.get(), playerLoc2}}) {
        // A portrait that could not be created is skipped; the other methods test the icons for
        // null for the same reason.
        if (!icon) continue;
        icon->setPosition({0, 0});
        holder->addChild(icon);
    }
    initIcons();
    if (member) showBar(memberBar_, barLoc1, member);
    if (reserve) showBar(reserveBar_, barLoc2, reserve);
}

void CCBGameStatView::initIcons() {
    if (memberIcon_) {
        if (member_)
            memberIcon_->initWith(member_, member_->getJob(), PLAYER_STATE_ACTIVE, slotIndex_);
        else
            memberIcon_->initWith(nullptr, -1, PLAYER_STATE_LOCKED, slotIndex_);
    }
    if (reserveIcon_) {
        if (reserve_) {
            reserveIcon_->initWith(reserve_, reserve_->getJob(), PLAYER_STATE_WAITING, slotIndex_);
        } else {
            // With no reserve unit, the slot's unlock point decides between an empty and a locked
            // portrait; slot 2 asks for point 5.
            const bool open = UserData::instance()->isUnlockPoint(slotIndex_ + kReserveUnlockBase);
            reserveIcon_->initWith(nullptr, -1, open ? PLAYER_STATE_EMPTY : PLAYER_STATE_LOCKED, slotIndex_);
        }
    }
}

// The bar is passed by reference so that the first unit to arrive can create it in place. A null
// unit creates nothing, but it hides a bar that already exists and clears its unit through
// initWith.
void CCBGameStatView::showBar(engine::Ref<CCBGameHpBar>& bar, engine::Node* holder, Model* unit) {
    if (!bar) {
        if (!unit) return;
        bar = CCBGameHpBar::createView();
        if (!bar) return;
        bar->setPosition({0, 0});
        holder->addChild(bar);
    }
    bar->setVisible(unit != nullptr);
    bar->initWith(unit);
}

void CCBGameStatView::update(float dt) {
    for (CCBGameHpBar* bar : {memberBar_.get(), reserveBar_.get()})
        if (bar) bar->update(dt);
    if (!useSkillSprite_) return;
    // The member is asked first; the reserve gets the effect only when its portrait has become
    // active. If neither side qualifies, the effect is hidden.
    if (member_ && !member_->isDie() && memberIcon_ && memberIcon_->getState() == PLAYER_STATE_ACTIVE) {
        showSkillReady(member_);
        useSkillSprite_->setVisible(true);
        useSkillSprite_->setPosition(kMemberEffect);
        useSkillSprite_->flipXToLeft(true);
    } else if (reserve_ && !reserve_->isDie() && reserveIcon_ && reserveIcon_->getState() == PLAYER_STATE_ACTIVE) {
        showSkillReady(reserve_);
        useSkillSprite_->setVisible(true);
        useSkillSprite_->setPosition(kReserveEffect);
        useSkillSprite_->flipXToLeft(false);
    } else {
        useSkillSprite_->setVisible(false);
    }
}

void CCBGameStatView::showSkillReady(Model* unit) {
    if (!unit->isDie() && unit->isPowerAttackReady())
        useSkillSprite_->playSkillAttackReadySpr();
    else
        useSkillSprite_->stopSkillAttackReadySpr();
}

void CCBGameStatView::changeToDieStatu(Model* unit) {
    // The observer's cast gives null for an object that is not a Model. Without this test, null
    // would equal member_ on a side with no member and change its portrait.
    if (!unit) return;
    if (unit == member_) {
        if (memberIcon_) memberIcon_->changeState(PLAYER_STATE_LEAVE);
        // Only a waiting reserve is promoted, so an empty, locked or departed side keeps its state
        // when the member falls.
        if (reserveIcon_ && reserveIcon_->getState() == PLAYER_STATE_WAITING)
            reserveIcon_->changeState(PLAYER_STATE_ACTIVE);
    } else if (unit == reserve_) {
        if (reserveIcon_) reserveIcon_->changeState(PLAYER_STATE_LEAVE);
    }
}

void CCBGameStatView::playerDidChanged() {
    World* world = World::instance();
    member_ = world->getMyModel(slotIndex_);
    reserve_ = world->getExchangeModel(slotIndex_);
    setVisible(member_ || reserve_);
    // This sets the portraits back to their starting states, active for the member and waiting for
    // the reserve, whatever changeToDieStatu had made of them.
    initIcons();
    showBar(memberBar_, barLoc1, member_);
    showBar(reserveBar_, barLoc2, reserve_);
}
