/*
 * Plays one unit of a replayed duel. A step enters through setAttackerData, and updateState then
 * carries the unit from standby to its striking place, through the attack animation and back to
 * its home point. During the attack, mount points on the sprite frames start direct hits, attack
 * objects or the eagle's attack. A blow arrives at the target's underPvpAttack, which reads the HP
 * cost from the attacker and charges it once per step. Zero HP does not start a death there:
 * setPVPModelDie does, and the dying then needs both update and draw to reach PVPMgr::nextModel.
 */
#include "modes/pvp/PVPModel.h"

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/attack/control/CallObj.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "modes/pvp/PVPEagle.h"
#include "modes/pvp/PVPMgr.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "protocol/FightProto.pb.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/view/ViewHelper.h"

namespace {

// The one code from getIconBy that is taken as success; with another code the unit is still built,
// but its look is not refreshed.
constexpr int kLookFound = 1000;
// Added to side B's positions, so that the two sides share one numbering from 1 to 12.
constexpr int kPositionsPerSide = 6;
constexpr float kShadowScale = 1.2f;
constexpr engine::Color3B kShadowColour{204, 0, 0};
constexpr engine::Color4F kHurtTint{0.8f, 0, 0, 1.0f};
// Number styles of a replayed blow: a strong hit, and the reactions that block or knock back.
constexpr int kStrongStyle = 1, kBlockStyle = 3, kKnockBackStyle = 2, kPlainStyle = 0;
// The attack types whose object ends the reading of a frame, and those that restore.
bool endsFrame(int type) { return type == 1 || type == 3 || type == 40; }
bool restores(int type) { return type == 19 || type == 41 || type == 42; }
bool spawnsOnly(int type) { return type == 8 || type == 9 || type == 10 || type == 14; }

// Length of one blink phase while a body fades; it shortens as the hold runs out, so the blinking
// speeds up. With 1.3 s left a phase lasts 0.2 s, with 0.75 s left 0.1 s, with 0.3 s left 0.05 s.
float dyingPeriod(float remaining) {
    if (remaining > 1.0f) return 0.2f;
    if (remaining > 0.5f) return 0.1f;
    return 0.05f;
}

}  // namespace

PVPModel::PVPModel() = default;

// The eagle was handed this unit as its follower in initPVPEagle, so it is asked to go when its
// rider does.
PVPModel::~PVPModel() {
    defenseChar_ = nullptr;
    if (eagle_) eagle_->requestRelease();
}

// Sets nothing but the position: no job, look, attacks or home point are loaded here.
engine::Ref<PVPModel> PVPModel::createForPanel(int position) {
    engine::Ref<PVPModel> unit(new PVPModel());
    unit->pvpPosition_ = position;
    return unit;
}

// Builds a unit from the server's values. The order matters: weapon first, then the skill's
// attacks, then the eagle, which copies attack ids that must be in place by then.
engine::Ref<PVPModel> PVPModel::initNewPvpModel(int gender, const pb::PbCharacterValue& value, int faction) {
    engine::Ref<PVPModel> unit(new PVPModel());
    // The server counts positions from 1 on either side. Position 2 of side B becomes 2 + 6 = 8, a
    // fighter; position 5 becomes 11, a reserve.
    const int position = value.position() + (faction == PVP_FACTION_B ? kPositionsPerSide : 0);
    const int job = value.characterid();
    unit->initNewPlayer(position, static_cast<PLAYER_JOB>(job), gender);
    unit->setMonsterID(MonsterDataMgr::getMonsterIdByJobId(job));
    unit->setCamp(faction);
    unit->pvpPosition_ = position;
    // Testing the upper bound is enough because side B has already been shifted: 1 to 3 fight for
    // A, 7 to 9 for B, and the rest wait.
    unit->battling_ = faction == PVP_FACTION_A ? position <= 3 : position <= 9;

    Icon look;
    engine::logDebug("initNewPvpModel: job = %d, quality = %d", job, value.equeququality());
    const int code = MonsterItemDataMgr::instance().getIconBy(job, gender, kLookParts, value.equeququality(), look);
    if (code != kLookFound)
        engine::log("initNewPvpModel: error code = %d", code);
    else
        unit->refreshEquipSprite(look);
    if (const ItemData* weapon = ItemDataMgr::instance().getItemData(job, kWeaponItemType, value.equeququality())) {
        engine::Ref<Item> item = Item::createItem(weapon->itemId, 1);
        // The weapon needs an equipment holder to sit in, so one is created if the unit has none
        // yet.
        if (!unit->getEquip()) unit->setEquip(Equip::create().get());
        unit->getEquip()->setEquipItem(item.get(), Equip::kWeaponSlot);
        unit->initModelAttProp(item.get());
    }
    // Runs after the weapon, so where the skill has attack rows, they have the last word on the
    // skill attacks.
    unit->initPVPAttackProp(value.activeskillid());
    unit->setLevel(value.level());
    unit->setHP(value.hp());
    // The HP sent by the server is also the maximum, so the unit starts with a full bar.
    unit->property().maxHp = value.hp();

    unit->homePoint_ = PVPMgr::getPlayerPosition(position);
    unit->setDir(faction == PVP_FACTION_A ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    // Fighters drop in from y 0 above their home point. The position must be set before
    // changeState, which records it as the start of the fall. Reserves are put straight on the
    // home point.
    if (unit->battling_) {
        unit->setPosition(unit->homePoint_.x, 0);
        unit->changeState(PVP_STATE_FALL);
        unit->changeAni(MODEL_ANI_HURT);
    } else {
        unit->setPosition(unit->homePoint_);
    }
    unit->attackedCount_ = 0;
    if (job == kEagleJob) unit->initPVPEagle();
    unit->setShadow(ViewHelper::createTextureWithFile(kShadowFile).get());
    return unit;
}

void PVPModel::setShadow(engine::Texture* texture) { shadow_ = texture; }

// An unknown skill leaves both skill attacks as they were, and a missing row leaves just its own
// one.
void PVPModel::initPVPAttackProp(int skillId) {
    const SkillData* skill = SkillDataMgr::instance().getSkillData(skillId);
    if (!skill) return;
    if (const AttProp* first = AttDataMgr::instance().getAttProp(skill->mAttAniID1)) attack_.skill = *first;
    if (const AttProp* second = AttDataMgr::instance().getAttProp(skill->mAttAniID2)) attack_.skill2 = *second;
}

void PVPModel::initPVPEagle() {
    eagle_ = PVPEagle::initWithSprID("eagle1.spr");
    // Without a sprite there is no eagle; later uses test eagle_, and the critical attack then
    // goes through strikeAtPoint like the others.
    if (!eagle_) return;
    eagle_->setFollower(this);
    eagle_->setEagleAttProp1(attack_.critical.mId);
    eagle_->setEagleAttProp2(attack_.skill.mId);
    eagle_->setCamp(getCamp());
    eagle_->changeEagleState(EAGLE_STATE_HOVER);
    eagle_->resetEaglePosiont();
}

// --- a step ---------------------------------------------------------------------------------------------------------

void PVPModel::setAttackerData(PVPModel* defender, int attackType, int costHp, bool death) {
    // Opens the attacker for one new blow; without this reset underPvpAttack would ignore the
    // whole step.
    blowTaken_ = false;
    attacking_ = true;
    defenseChar_ = defender;
    costHp_ = costHp;
    deathStep_ = death;
    setNearEnemy(defender);
    changeState(PVP_STATE_STANDBY);
    // pvpType_ has two meanings: on the acting unit it is the attack type, on the struck unit
    // underPvpAttack reads it as the reaction. It must be set before setAttProp, whose curKind
    // setCurAttType needs in turn.
    pvpType_ = attackType;
    setAttProp();
    setCurAttType();
}

void PVPModel::setAttProp() {
    switch (pvpType_) {
        case PVP_ATTACK_NORMAL:
            attack_.curKind = CHARACTER_ATTACK_NORMAL;
            setAttackProp(attack_.normal);
            break;
        case PVP_ATTACK_EXTRA:
            attack_.curKind = CHARACTER_ATTACK_CRITICAL;
            setAttackProp(attack_.critical);
            break;
        case PVP_ATTACK_SKILL:
            attack_.curKind = CHARACTER_ATTACK_SKILL;
            // This job strikes with the critical attack's data, but curKind stays skill, so the
            // skill animation and approach still apply.
            setAttackProp(getJob() == kSkillWeaponJob ? attack_.critical : attack_.skill);
            break;
        // Healing and mana steps have no case of their own and land here, played as skills.
        default:
            attack_.curKind = CHARACTER_ATTACK_SKILL;
            setAttackProp(attack_.skill);
            break;
    }
}

// Picks how near the unit goes from the column that matches the attack kind; a job without a row
// fights close.
void PVPModel::setCurAttType() {
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(getJob(), 0);
    if (!row) {
        approachType_ = kApproachClose;
        return;
    }
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_NORMAL:
            approachType_ = row->mValue9;
            break;
        case CHARACTER_ATTACK_CRITICAL:
            approachType_ = row->mValue10;
            break;
        default:
            approachType_ = row->mValue11;
            break;
    }
}

// --- the state machine ----------------------------------------------------------------------------------------------

void PVPModel::changeState(int state) {
    // Entering the current state again does nothing, so its timers are not restarted and its entry
    // work is not repeated.
    if (state == state_) return;
    if (state_ == MODEL_STATE_SQUAT) {
        // Leaving the landing keeps nothing of it.
    }
    state_ = state;
    motion_.stateTimer = 0;
    // Taken before the entry work below, which may move the unit; doFall measures from this point.
    motion_.stateEntryPos = position_;
    switch (state) {
        case PVP_STATE_STANDBY:
            standbyTimer_ = 0;
            break;
        case PVP_STATE_MOVE:
            moveTimer_ = kMovePause;
            setModelAttackPosition();
            break;
        case PVP_STATE_ATTACK:
            initPVPAttack();
            break;
        // The unit jumps home on entry instead of walking, and clearing attacking_ lets
        // resetPVPModelBack put it home again after a knock-back.
        case PVP_STATE_RETURN:
        case PVP_STATE_HOME:
            attacking_ = false;
            setPosition(homePoint_);
            break;
        case PVP_STATE_FALL:
            enterFall();
            break;
        default:
            break;
    }
}

void PVPModel::enterFall() {
    fallTime_ = 0;
    velocity_ = {0, motion_.speed.y};
}

void PVPModel::updateState(float dt) {
    switch (state_) {
        case PVP_STATE_STANDBY:
            doStandby(dt);
            break;
        case PVP_STATE_MOVE:
            doMoveToDefenser(dt);
            break;
        case PVP_STATE_ATTACK:
            doAttack(dt);
            break;
        case PVP_STATE_RETURN:
            doMoveBack(dt);
            break;
        case PVP_STATE_FALL:
            doFall(dt);
            break;
        case MODEL_STATE_SQUAT:
            doSquat(dt);
            break;
        case MODEL_STATE_DIE:
            doDie(dt);
            break;
        // Standing and home states end up here: the unit is pinned to its home point on each
        // update, which also undoes a knock-back offset.
        default:
            changeAni(MODEL_ANI_STAND);
            setPosition(homePoint_);
            break;
    }
}

void PVPModel::doStandby(float dt) {
    standbyTimer_ += dt;
    // Staggers units that act together. Order 1 waits for 0 intervals and goes on the first update
    // with time in it; order 3 waits until more than two intervals have passed.
    if (standbyTimer_ <= static_cast<float>(attackOrder_ - 1) * kStandbyInterval) return;
    // The attack position reads the order, so it is taken before the order is spent.
    changeState(PVP_STATE_MOVE);
    attackOrder_ = 0;
}

// The unit already stands at its striking place, moved there by the state's entry; only the pause
// before the strike is counted here.
void PVPModel::doMoveToDefenser(float dt) {
    moveTimer_ -= dt;
    if (moveTimer_ <= 0) changeState(PVP_STATE_ATTACK);
}

void PVPModel::doMoveBack(float) {
    changeState(PVP_STATE_HOME);
    changeAni(MODEL_ANI_STAND);
    setPosition(homePoint_);
}

void PVPModel::doFall(float dt) {
    fallTime_ += dt;
    const float x = position_.x + velocity_.x * dt;
    // Height comes from the total fall time, not from adding up steps, so the frame rate does not
    // bend the curve. For example, with no starting speed, a scaled gravity of 1000 and a start at
    // y 0, the unit is at 0.5 * 1000 * 0.16 = 80 after 0.4 s.
    float y = velocity_.y * fallTime_ + 0.5f * motion_.gravity * motion_.gravityScale * fallTime_ * fallTime_ +
              motion_.stateEntryPos.y;
    // y grows downward, so reaching or passing the home y is the landing; the unit is set exactly
    // on it, however far the last step overshot.
    if (y >= homePoint_.y) {
        setPosition(x, homePoint_.y);
        changeState(MODEL_STATE_SQUAT);
        changeAni(MODEL_ANI_SQUAT);
        return;
    }
    setPosition(x, y);
}

void PVPModel::doSquat(float) {
    if (!sprite_) return;
    const int index = sprite_->getCurrentFrameIndex();
    const int count = sprite_->getCurrentFrameCount();
    // A body without a landing animation stands at once.
    const bool landed = !sprite_->isAnimationIDExist(MODEL_ANI_SQUAT) || (index == count - 1 && count > 2);
    if (!landed) return;
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
}

// --- positions ------------------------------------------------------------------------------------------------------

engine::Point PVPModel::getNearBattlePosition() const {
    PVPModel* defender = defenseChar_.get();
    if (!defender) return {0, 0};
    // Measured from the defender's home point rather than its present position, so a knock-back
    // under way does not shift the attacker.
    const engine::Point home = defender->getHomePoint();
    const float x = getDir() == OBJ_DIR_LEFT ? home.x + kCloseDistance : home.x - kCloseDistance;
    const int count = defender->getAttackedCount();
    // Attackers who share a defender are spread over rows: with a home y of 300 and three
    // attackers, order 1 stands at 300 minus the spread, order 2 at 300 and order 3 at 300 plus
    // it.
    const bool shared = count == 2 || count == 3;
    switch (attackOrder_) {
        case 1:
            return {x, count == 1 ? home.y : shared ? home.y - kCloseSpread : 0};
        case 3:
            return {x, count == 1 ? home.y : shared ? home.y + kCloseSpread : 0};
        default:
            return {x, home.y};
    }
}

void PVPModel::setModelAttackPosition() {
    // Stays the answer for other approach types: the unit strikes from home.
    engine::Point at = homePoint_;
    if (approachType_ == kApproachClose) {
        at = getNearBattlePosition();
    } else if (approachType_ == kApproachForward) {
        // Without a defender the unit stays at home.
        if (PVPModel* defender = defenseChar_.get())
            at = {getDir() == OBJ_DIR_LEFT ? homePoint_.x - kForwardStep : homePoint_.x + kForwardStep,
                  defender->getHomePoint().y};
    }
    // The extra point puts the attacker after a defender of the same row in the draw array, which
    // sorts by ascending y: 301 comes after 300.
    setPosition(at.x, at.y + 1.0f);
}

// --- the attack -----------------------------------------------------------------------------------------------------

void PVPModel::initPVPAttack() {
    switch (attack_.curKind) {
        case CHARACTER_ATTACK_SKILL:
            initAttackSkillPlayer();
            break;
        case CHARACTER_ATTACK_CRITICAL:
            initAttackExtra();
            break;
        default:
            initAttackNormal();
            break;
    }
    // Below the first index, so that frame 0 is also read for mount points.
    lastFrame_ = -1;
    if (sprite_) {
        // Restarts the animation even if changeAni found it already set, and plays it once with
        // standing as the follow-up. changeAni alone would loop the skill and power animations,
        // and doAttack relies on the frame index dropping back to see the end.
        sprite_->setCurrentAnimation(curAni_, false, MODEL_ANI_STAND);
        sprite_->setCurrentFrameIndex(0);
    }
    playAniSound();
}

void PVPModel::initAttackSkillPlayer() {
    playPowerSprite();
    changeAni(MODEL_ANI_SKILL);
}

void PVPModel::initAttackExtra() {
    GameSound::instance()->playSound(static_cast<SOUND_ID>(kExtraAttackSound));
    changeAni(MODEL_ANI_POWER);
    playExtraSprite();
    const float boxHeight = sprite_ ? sprite_->getBoundingBox().size.height : 0;
    ModelAniMgr::instance().createPowerAttAni({position_.x, position_.y - boxHeight});
}

void PVPModel::doAttack(float) {
    // The attack closes in two updates: one clears attacking_, the next leaves the state here.
    if (!attacking_) {
        changeState(PVP_STATE_RETURN);
        return;
    }
    // With no frames to wait for, the blow lands at once.
    if (!sprite_) {
        deliverBlow();
        attacking_ = false;
        return;
    }
    const int frame = sprite_->getCurrentFrameIndex();
    // An index that drops back means the animation is over: after frame 7, the follow-up's frame 0
    // ends the attack. The blow is delivered here in case no mount point did so; if one did,
    // blowTaken_ makes this call harmless.
    if (frame < lastFrame_) {
        engine::log("找不到出手点，强制扣血 job = %d", getJob());
        deliverBlow();
        attacking_ = false;
        return;
    }
    // A frame can stay up for several updates; its mount points must fire only once.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    handlePvpAttackMountPoint();
}

void PVPModel::deliverBlow() {
    if (PVPModel* target = dynamic_cast<PVPModel*>(getNearEnemy())) target->underPvpAttack(this);
}

void PVPModel::handlePvpAttackMountPoint() {
    if (!sprite_) return;
    const int count = sprite_->getCurrentDirPointCount();
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = sprite_->getCurrentDirPointByIndex(i);
        if (!point) continue;
        switch (point->type) {
            case MOUNT_POINT_TIME_PAUSE:
            case 5:
                continue;
            case MOUNT_POINT_EARTHQUAKE:
                engine::NotificationCenter::instance().post(AttObj::kEarthQuake, engine::make<engine::Integer>(1));
                continue;
            case MOUNT_POINT_ATTACK_SWITCH:
                attack_.current = getAttPropByMPValue(point->value);
                // A switch to no attack ends the reading of this frame, so its remaining points
                // are not handled.
                if (attack_.current.mId == 0) return;
                break;
            default:
                break;
        }
        // The critical attack of this job is flown by the eagle, so no object is made for the
        // point. The blow comes back through underPvpAttack, which swaps the eagle for its rider.
        if (getJob() == kEagleJob && eagle_ && attack_.critical.mId != 0 &&
            attack_.current.mId == attack_.critical.mId) {
            eagle_->startAttack(0);
            continue;
        }
        strikeAtPoint(*point);
        if (endsFrame(attack_.current.mAttackType)) return;
    }
}

void PVPModel::strikeAtPoint(const DirectedPosition& point) {
    const AttProp& prop = attack_.current;
    // A direct hit creates no attack object: the target is struck now, and the collision effect is
    // placed half a sprite height above its position.
    if (prop.mAttackType == UNIT_ATTACK_DIRECT_HIT) {
        Model* target = getNearEnemy();
        if (!target) return;
        target->underAttack(this, prop.mId, attack_.curKind);
        const float half = target->getSprite() ? static_cast<float>(target->getSprite()->getSpriteMaxHeight()) / 2 : 0;
        CollObjMgr::instance().addObj(this, target, getDir(), {target->getPosition().x, target->getPosition().y - half},
                                      prop.mCollAniID);
        return;
    }
    if (prop.mAttackType == UNIT_ATTACK_PAUSING) attack_.pauseTime = prop.mDuration;
    AttObj* obj = AttObjMgr::instance().addObj(this, &point, false);
    if (!obj) return;
    PVPMgr::instance()->addAttObj(obj);
    if (spawnsOnly(prop.mAttackType)) return;
    if (getJob() == kSummonerJob && attack_.curKind == CHARACTER_ATTACK_SKILL)
        if (auto* call = dynamic_cast<CallObj*>(obj)) call->setCalls(false);
    // The weapon's or the skill's restoring amount, as battle units compute it.
    if (restores(prop.mAttackType)) obj->setRetrieveValue(restoreAmount());
}

// --- blows and deaths -----------------------------------------------------------------------------------------------

void PVPModel::takeReplayBlow(Model* attacker) { underPvpAttack(dynamic_cast<PVPModel*>(attacker)); }

void PVPModel::underPvpAttack(PVPModel* attacker) {
    // An eagle strikes for its rider: her step's blow, once.
    if (auto* eagle = dynamic_cast<PVPEagle*>(attacker)) attacker = eagle->getFollower();
    // The flag sits on the attacker, so a step costs HP once, no matter how many objects, mount
    // points or forced blows reach the target. setAttackerData clears it for the next step.
    if (!attacker || attacker->blowTaken_) return;
    attacker->blowTaken_ = true;
    // Healing and mana steps use up their blow but take no HP and show no hurt.
    if (attacker->pvpType_ == PVP_ATTACK_HEAL || attacker->pvpType_ == PVP_ATTACK_MANA) return;
    hurt_.hurtTime = kHurtTime;
    // HP stops at 0: 120 HP and a cost of 150 leave 0, while the number shown is still 150.
    setHP(std::max<int64_t>(getHP() - attacker->costHp_, 0));
    const bool fromLeft = attacker->getPosition().x < position_.x;
    const int kind = attacker->attack_.curKind;
    int style = pvpType_ == PVP_REACTION_BLOCK        ? kBlockStyle
                : pvpType_ == PVP_REACTION_KNOCK_BACK ? kKnockBackStyle
                                                      : kPlainStyle;
    // Reactions outrank strength: a plain critical goes from 0 to 1, but a blocked one keeps 3 and
    // a knock-back keeps 2.
    if (kind == CHARACTER_ATTACK_CRITICAL || kind == CHARACTER_ATTACK_SKILL) style = std::max(style, kStrongStyle);
    NumObjMgr::instance().addObj(attacker->costHp_, this, fromLeft ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT, style);
    setPVPModelBack();
}

void PVPModel::setPVPModelBack() {
    // While the timer runs, further blows do not push again, so offsets cannot add up.
    if (pvpType_ != PVP_REACTION_KNOCK_BACK || knockBackTimer_ > 0) return;
    knockBackTimer_ = kKnockBackTime;
    // Pushes the unit backwards, against the way it faces.
    setPosition(getDir() == OBJ_DIR_LEFT ? position_.x + kKnockBackDistance : position_.x - kKnockBackDistance,
                position_.y);
}

void PVPModel::resetPVPModelBack() {
    // A unit that has begun its own attack is left at its striking place; pulling it home would
    // break the attack.
    if (!attacking_) setPosition(homePoint_);
}

void PVPModel::setPVPModelDie() {
    setHP(0);
    changeState(MODEL_STATE_DIE);
    // Forgetting the current animation makes changeAni start the death from its beginning instead
    // of returning early.
    if (curAni_ == MODEL_ANI_DIE) curAni_ = MODEL_ANI_NONE;
    changeAni(MODEL_ANI_DIE);
}

// Counts down the hold that drawMonsterDie begins on the last frame. Until a draw has set the
// sprite to holding, nothing happens here.
void PVPModel::doDie(float dt) {
    if (state_ != MODEL_STATE_DIE || curAni_ != MODEL_ANI_DIE || !sprite_) return;
    if (sprite_->getState() != Sprite::State::kHolding) return;
    life_.dieTimer -= dt;
    if (life_.dieTimer > 0) return;
    sprite_->setState(Sprite::State::kStopped);
    // Without this flag the next draw would see a stopped sprite and begin the hold again. The
    // stopped state in turn keeps doDie from calling nextModel twice.
    life_.removed = true;
    PVPMgr::instance()->nextModel(this);
}

void PVPModel::drawMonsterDie() {
    if (!sprite_ || life_.removed) return;
    if (sprite_->getState() == Sprite::State::kHolding) {
        // The body shows in odd phases and is hidden in even ones: 1.1 s left gives 1.1 / 0.2 = 5,
        // drawn; 1.3 s gives 6, hidden.
        if (static_cast<int>(life_.dieTimer / dyingPeriod(life_.dieTimer)) % 2 != 0) sprite_->drawSprite();
        return;
    }
    // The death animation has played out: freeze on its last frame and start the timer that doDie
    // runs down.
    if (sprite_->getState() == Sprite::State::kStopped) {
        sprite_->setCurrentFrameIndex(sprite_->getCurrentFrameCount() - 1);
        sprite_->setState(Sprite::State::kHolding);
        life_.dieTimer = kDieTime;
    }
    sprite_->drawSprite();
}

// --- frame and drawing ----------------------------------------------------------------------------------------------

void PVPModel::changeAni(int ani) {
    // Callers may ask for the same animation on each update, as updateState's default case does,
    // without restarting it.
    if (ani == curAni_) return;
    curAni_ = ani;
    if (!sprite_) return;
    sprite_->setCurrentAnimationID(ani);
    const bool once = ani == MODEL_ANI_ATTACK || ani == MODEL_ANI_DIE;
    sprite_->setCurrentAnimation(ani, !once, Sprite::kNoFollowUp);
}

void PVPModel::update(float dt) {
    // The state runs before the sprite advances, and doAttack reads only the frame current at that
    // moment. Mount points on a frame passed over between two updates are not read; the forced
    // blow in doAttack covers the HP.
    updateState(dt);
    if (hurt_.hurtTime > 0) hurt_.hurtTime -= dt;
    if (knockBackTimer_ > 0) {
        knockBackTimer_ -= dt;
        if (knockBackTimer_ <= 0) resetPVPModelBack();
    }
    updateSprite(dt);
    updatePlayerEffect(dt);
    updateExtraSprite(dt);
    if (eagle_) eagle_->update(dt);
}

void PVPModel::updateExtraSprite(float dt) {
    for (engine::Ref<Sprite>* extra : {&effects_.extra, &effects_.power})
        if (*extra && (*extra)->getState() == Sprite::State::kPlaying) (*extra)->update(dt);
}

void PVPModel::draw() {
    // Drawn before the body, so the eagle appears even when its rider has no sprite or is dying.
    if (eagle_) eagle_->draw();
    if (!sprite_) return;
    sprite_->setPosition(position_);
    // A dying body is drawn alone, without shadow, hurt tint, effects or status marks.
    if (state_ == MODEL_STATE_DIE) {
        drawMonsterDie();
        return;
    }
    const bool hurt = hurt_.hurtTime > 0;
    if (hurt) sprite_->setColor4F(kHurtTint);
    if (shadow_) {
        const engine::Point at = Camera::instance().toDraw(position_);
        BatchRenderer& batch = BatchRenderer::instance();
        batch.renderImage(shadow_.get(), at.x, at.y, kShadowScale, kShadowScale, 0, 1.0f, kShadowColour);
        // Sends the batched shadow out before the body is drawn, which keeps it underneath.
        batch.drawQuads();
    }
    sprite_->drawSprite();
    // The tint stays on the sprite until it is reset, so leaving this out would keep the unit red
    // after the hurt time.
    if (hurt) sprite_->resetColor();
    for (engine::Ref<Sprite>* extra : {&effects_.extra, &effects_.power})
        if (*extra && (*extra)->getState() == Sprite::State::kPlaying) (*extra)->drawSprite();
    if (statusMgr_) statusMgr_->draw();
}
