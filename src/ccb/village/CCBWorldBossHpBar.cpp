/*
 * Redraws a boss's HP bar on update from one of two sources: the battle unit for a chapter boss,
 * the current BossFightState for a town boss. The boss type picks the text path, and for a town
 * boss the state then picks whether the name comes from the village NPC or the fighting unit.
 * After the texts, showHp crops the bar texture. Apart from the updates, a damage notification
 * adds a floating label that removes itself.
 */
#include "ccb/village/CCBWorldBossHpBar.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"

namespace {

const engine::Color3B kDamageColour{255, 228, 0};
constexpr float kDamageStroke = 1;

// The HP of the town's boss as its mode keeps it; none outside boss towns.
struct TownBossHp {
    std::int64_t now = 0;
    std::int64_t max = 0;
};

TownBossHp townBossHp() {
    const BossFightState* boss = BossFightState::current();
    return boss ? TownBossHp{boss->getBossNowHp(), boss->getBossMaxHp()} : TownBossHp{};
}

int townBossLevel() {
    const BossFightState* boss = BossFightState::current();
    return boss ? boss->getBossLevel() : 0;
}

// Types other than kSingleBossVillage fall through to getWorldBoss(); updateWorldBoss checks the
// result for null before it reads the name.
VillageNpc* townBossNpc() {
    Village* village = Village::instance();
    return village->getVillageType() == Village::kSingleBossVillage ? village->getSingleBoss()
                                                                    : village->getWorldBoss();
}

std::string hpText(std::int64_t now, std::int64_t max) {
    return TextFormat::format("%lld/%lld", {static_cast<long long>(now), static_cast<long long>(max)});
}

}  // namespace

CCBWorldBossHpBar::CCBWorldBossHpBar() {
    // The handler captures this, so the registration must not outlive the object; the destructor
    // takes it back.
    engine::NotificationCenter::instance().addObserver(
        this, WorldBossMgr::kDamageNotification, [this](engine::Object* value) { didReceiveWorldBossDamage(value); });
}

CCBWorldBossHpBar::~CCBWorldBossHpBar() { engine::NotificationCenter::instance().removeAllObservers(this); }

void CCBWorldBossHpBar::bind(engine::ScreenBindings& b) {
    b.member("BossIcon", BossIcon);
    b.member("HPBar", HPBar);
    b.member("LB_INFO1", LB_INFO1);
    b.member("LB_INFO2", LB_INFO2);
    b.member("LB_INFO3", LB_INFO3);
}

engine::Label* CCBWorldBossHpBar::getInfoLabel(int i) const {
    switch (i) {
        case 1:
            return LB_INFO1;
        case 2:
            return LB_INFO2;
        case 3:
            return LB_INFO3;
        default:
            return nullptr;
    }
}

// Divides in double, since a float cannot hold large 64-bit HP exactly, then clamps: 50 of 200
// gives 0.25, -10 of 200 gives 0 and 300 of 200 gives 1.
float CCBWorldBossHpBar::hpShare(std::int64_t hp, std::int64_t maxHp) {
    if (maxHp <= 0) return 0;
    return static_cast<float>(std::clamp(static_cast<double>(hp) / static_cast<double>(maxHp), 0.0, 1.0));
}

void CCBWorldBossHpBar::update(float dt) {
    if (bossType_ == kChapterBoss)
        updateGeneralBoss(dt);
    else
        updateWorldBoss(dt);
    if (HPBar == nullptr) return;
    Model* unit = World::instance()->getWorldBoss();
    // A chapter boss without a unit falls through to the town figures, which are 0 of 0 without a
    // fight state; updateGeneralBoss has then left the labels as they were.
    if (bossType_ == kChapterBoss && unit != nullptr) return showHp(unit->getHP(), unit->getMaxHp());
    const TownBossHp hp = townBossHp();
    showHp(hp.now, hp.max);
}

void CCBWorldBossHpBar::showHp(std::int64_t hp, std::int64_t maxHp) {
    engine::Texture* texture = HPBar->getTexture();
    if (texture == nullptr) return;
    // The full size comes from the texture and not from the sprite, whose rect the previous call
    // may have shortened. With a texture 200 wide and a share of 0.25 the rect is 50 wide.
    const engine::Size full = texture->getContentSize();
    HPBar->setTextureRect({0, 0, hpShare(hp, maxHp) * full.width, full.height});
}

void CCBWorldBossHpBar::updateWorldBoss(float) {
    const TownBossHp hp = townBossHp();
    setInfo1(hpText(hp.now, hp.max).c_str());
    switch (state_) {
        case kStateVillage:
            if (VillageNpc* npc = townBossNpc())
                setInfo2(TextFormat::format("%s Lv%d", {npc->getObjName(), townBossLevel()}).c_str());
            break;
        case kStateBattle:
            if (Model* unit = World::instance()->getWorldBoss())
                setInfo2(TextFormat::format("%s Lv%d", {unit->getObjName(), townBossLevel()}).c_str());
            break;
        default:
            setInfo2("");
            break;
    }
    // The countdown belongs to the world-boss town alone; a battle, a result screen or a
    // single-boss town hides the third label.
    if (state_ != kStateVillage || Village::instance()->getVillageType() != Village::kWorldBossVillage)
        return hideInfo3();
    const WorldBossMgr* boss = WorldBossMgr::instance();
    Language* texts = Language::instance();
    // Read once for both the text and the time, so the two cannot disagree: the close once the
    // event has started, the birth before that.
    const bool started = boss->isStart();
    const int seconds = started ? boss->getBossCloseTime() : boss->getBossBornTime();
    setInfo3(TextFormat::format(texts->getText(started ? "VILLAGE_INFO_15" : "VILLAGE_INFO_16", ""),
                                {GameCommon::getTimeTextWithoutSuffix(seconds)})
                 .c_str());
}

void CCBWorldBossHpBar::updateGeneralBoss(float) {
    Model* unit = World::instance()->getWorldBoss();
    if (unit == nullptr) return;
    setInfo1(hpText(unit->getHP(), unit->getMaxHp()).c_str());
    setInfo2(unit->getObjName().c_str());
    hideInfo3();
}

void CCBWorldBossHpBar::hideInfo3() {
    if (LB_INFO3->isVisible()) LB_INFO3->setVisible(false);
}

void CCBWorldBossHpBar::setBossIcon(const char* file) {
    if (file) ViewHelper::setSpriteTexture(BossIcon, file);
}

void CCBWorldBossHpBar::setInfo1(const char* text) {
    if (text) LB_INFO1->setString(text);
}

void CCBWorldBossHpBar::setInfo2(const char* text) {
    if (text) LB_INFO2->setString(text);
}

void CCBWorldBossHpBar::setInfo3(const char* text) {
    if (text) LB_INFO3->setString(text);
}

void CCBWorldBossHpBar::didReceiveWorldBossDamage(engine::Object* value) {
    // The cast gives null for a null value as well as for another type, so only an Integer gets a
    // label.
    auto* number = dynamic_cast<engine::Integer*>(value);
    if (number == nullptr) return;
    const int amount = static_cast<int>(number->value());
    engine::logDebug("didReceiveWorldBossDamage %d", amount);
    engine::Ref<engine::Label> label = engine::Label::create(std::to_string(amount), kDamageFont, kDamageFontSize,
                                                             kDamageSize, engine::TextHAlignment::Center);
    if (!label) return;
    label->setColor(kDamageColour);
    label->enableStroke(engine::colors::black, kDamageStroke);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kDamageStart);
    // From here the bar's child list keeps the label alive after the local reference ends;
    // RemoveSelf at the end of the sequence takes it out, so the numbers do not pile up.
    addChild(label.get());
    label->runAction(engine::Sequence::create(
                         {engine::MoveBy::create(kDamageSeconds, {0, kDamageRise}), engine::RemoveSelf::create()})
                         .get());
}
