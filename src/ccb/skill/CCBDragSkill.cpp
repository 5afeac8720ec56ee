/*
 * Draws a skill icon from a handful of state fields and keeps sprites and labels in step with
 * them. initWithCenter stores the state and then builds picture, level, mark and glow from it;
 * later setters change one aspect each. The two lock methods add a lock picture or condition text
 * on top. The shake hands control back through a callback once its action sequence has ended.
 */
#include "ccb/skill/CCBDragSkill.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kFolder = "skill";
constexpr engine::Color3B kVipColor{255, 0, 255};
constexpr engine::Color3B kCharacterLevelColor{255, 44, 60};
constexpr float kLockFontSize = 20, kStrokeWidth = 2;
constexpr int kShineTimes = 2;

std::string skillPicture(const char* file) { return GameCommon::getCcbResroucePath(kFolder, file); }

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The lock sprite is shown here together with its picture, so callers need not do both.
void showLock(engine::Sprite* lock, const char* file) {
    ViewHelper::setSpriteTexture(lock, skillPicture(file));
    lock->setVisible(true);
}

void setLockText(engine::Label* label, const std::string& line, const engine::Color3B& color) {
    ViewHelper::setLabelProperty(label, line.c_str(), color, engine::colors::black, kLockFontSize, 0);
    label->setVisible(true);
}

}  // namespace

void CCBDragSkill::bind(engine::ScreenBindings& b) {
    b.member("equipView", equipView);
    b.member("imageView", imageView);
    b.member("label", label);
    b.member("lightView", lightView);
    b.member("skillIcon", skillIcon);
    b.member("lockSpr", lockSpr);
    b.member("lockLabel", lockLabel);
}

// The fields are stored before addSkillIcon runs, because that reads support and skillId to choose
// the picture. A level below 1 hides the level label, and the glow starts off.
void CCBDragSkill::initWithCenter(int id, int lv, bool isLearned, bool isEquipped, int at, bool isSupport) {
    skillId = id;
    level = lv;
    learned = isLearned;
    equipped = isEquipped;
    place = at;
    support = isSupport;
    addSkillIcon(isLearned);
    ViewHelper::setLabelProperty(label, TextFormat::format("LV:%d", {level}).c_str(), engine::colors::white,
                                 engine::colors::black, label->getFontSize(), kStrokeWidth);
    label->setVisible(level >= 1);
    ViewHelper::setSpriteTexture(equipView, skillPicture(support ? "skill_use2.png" : "skill_use.png"));
    // The mark shows on list icons only, never on the icons in the slots.
    equipView->setVisible(equipped && place < kFirstSlot);
    lightView->setVisible(false);
}

void CCBDragSkill::addSkillIcon(bool isLearned) {
    learned = isLearned;
    std::string picture;
    if (support) {
        if (skillId >= 0)
            picture = CharacterInfoDataMgr::instance().getCharacterIcon1(
                skillId, UserData::instance()->getPlayerGender(skillId));
    } else {
        const TeamSkillData* row = TeamSkillDataMgr::instance().getTeamSkillDataWithID(skillId);
        picture = TextFormat::format("team_skill_%d@2x.png", {row ? row->mIcon : 1});
    }
    // The lock icons of the support slots and the list's closing icon name no character: their picture stays.
    if (!picture.empty()) ViewHelper::setSpriteTextureUsingRandomReader(skillIcon, picture);
    // An icon not yet learned starts out dimmed.
    setSkillSelected(!learned);
}

// The flag dims the icon; the frame depends on learned alone, so learned must be up to date before
// this is called.
void CCBDragSkill::setSkillSelected(bool flag) {
    dimmed = flag;
    setOpacity(flag ? kDimmedOpacity : 255);
    ViewHelper::setSpriteTexture(imageView, skillPicture(learned ? "skill_frame2.png" : "skill_frame3.png"));
}

// Reaches the mark, frame and picture; the labels, glow and lock keep their own opacity.
void CCBDragSkill::setOpacity(uint8_t opacity) {
    equipView->setOpacity(opacity);
    imageView->setOpacity(opacity);
    skillIcon->setOpacity(opacity);
}

void CCBDragSkill::setEquipImage(bool flag) {
    equipped = flag;
    equipView->setVisible(flag);
}

void CCBDragSkill::setSelectedImage(bool shown) { lightView->setVisible(shown); }

bool CCBDragSkill::isGlowing() const { return lightView->isVisible(); }

// Being given a level makes the skill learned. The frame is not redrawn here; setSkillSelected
// does that from the new value.
void CCBDragSkill::refreshLabel(int lv) {
    learned = true;
    label->setVisible(true);
    level = lv;
    label->setString(TextFormat::format("LV:%d", {level}));
}

// Locks a support icon. A slot lock shows a picture without text; a condition lock looks up the
// unlock rule by skillId, so initWithCenter has to come first. Other kinds change nothing.
void CCBDragSkill::setLockImage(int kind) {
    if (kind == kLockSlot) {
        locked = true;
        showLock(lockSpr, "skill_lock2.png");
        lockLabel->setVisible(false);
        return;
    }
    if (kind != kLockCondition) return;
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_SUPPORT_SKILL, skillId);
    // Without a rule there is no condition to write, so the unknown picture is shown and locked is
    // left as it was.
    if (!rule) {
        ViewHelper::setSpriteTexture(skillIcon, skillPicture(kUnknownPicture));
        return;
    }
    locked = true;
    showLock(lockSpr, "skill_lock1.png");
    // The kind of rule picks both sentence and colour; unlockValue fills the number in the
    // sentence. Any other kind shows the lock with an empty line.
    switch (rule->unlockType) {
        case UnlockReqData::KIND_CHARACTER_LEVEL:
            setLockText(lockLabel, TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_14"), {rule->unlockValue}),
                        kCharacterLevelColor);
            break;
        case UnlockReqData::KIND_PLAYER_LEVEL:
            setLockText(lockLabel, TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_16"), {rule->unlockValue}),
                        engine::colors::white);
            break;
        case UnlockReqData::KIND_VIP_LEVEL:
            setLockText(lockLabel, TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_15"), {rule->unlockValue}),
                        kVipColor);
            break;
        default:
            setLockText(lockLabel, "", engine::colors::white);
            break;
    }
}

// The team version takes its condition value from the caller instead of the unlock rules, and a
// slot lock replaces the skill picture rather than showing the lock sprite.
void CCBDragSkill::setLockImageByTeam(int kind, int value) {
    if (kind == kLockSlot) {
        locked = true;
        ViewHelper::setSpriteTexture(skillIcon, skillPicture(kUnknownPicture));
    } else if (kind == kLockCondition) {
        locked = true;
        showLock(lockSpr, "skill_lock1.png");
        setLockText(lockLabel, TextFormat::format(text("TEAM_SKILL_VIEW_06"), {value}), kVipColor);
    }
}

// Grows to 1.1 in 0.2 seconds, turns the glow on at the peak and shrinks back in 0.1, so the
// callback comes after about 0.3 seconds. The glow state is saved before it is hidden, for
// endShake to restore.
void CCBDragSkill::startShakeAni1(std::function<void()> callback) {
    shakeCallback_ = std::move(callback);
    shaking_ = true;
    setScale(1.0f);
    glowBeforeShake_ = lightView->isVisible();
    lightView->setVisible(false);
    // The weak reference lets the steps do nothing if the icon has gone by the time they run.
    engine::Weak<CCBDragSkill> self(this);
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kShakeUpSeconds, kShakeScale), engine::CallFunc::create([self] {
             if (self) self->lightView->setVisible(true);
         }),
         engine::ScaleTo::create(kShakeDownSeconds, 1.0f), engine::CallFunc::create([self] {
             if (self) self->endShake();
         })}));
}

void CCBDragSkill::endShake() {
    engine::logDebug("!!!!didShakeAniDone");
    shaking_ = false;
    lightView->setVisible(glowBeforeShake_);
    // The callback may rebuild the page that holds this icon; it runs last, from a copy.
    std::function<void()> callback = shakeCallback_;
    // An empty callback is allowed and skipped.
    if (callback) callback();
}

// Two rounds of a 0.2 second fade in and fade out, 0.8 seconds altogether.
void CCBDragSkill::startShineAni() {
    lightView->setVisible(true);
    lightView->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::FadeIn::create(kShineSeconds), engine::FadeOut::create(kShineSeconds)}).get(),
        kShineTimes));
}
