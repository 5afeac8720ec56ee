/*
 * Builds the extra widgets CCBVillage needs in union and boss towns, refreshes them and answers
 * their buttons. initUI chooses by the kind of town; world boss and single boss towns share the
 * counter, HP bar and burn button, and differ in the ranking, the cool-down pair and the reset
 * button. A widget that could not be made leaves its pointer empty, so the refreshing code tests
 * each one before use. updateBossUI copies the current figures into the labels, while a press
 * leads to a request, a confirm view or a toast. startBurnLifeAni plays the outcome of a burn over
 * the burn button.
 */
#include <string>
#include <vector>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/scene/SceneMgr.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBWorldBossGold.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "loading/GotoVillageScene.h"
#include "modes/boss/WorldBossMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Heights count upwards from the bottom of the screen. In the world boss town the centre column
// therefore reads burn button at 440, cool-down text at 350 and its button at 310.
constexpr float kWorldBossButtonY = 440;
constexpr float kSingleBossButtonY = 540;
constexpr float kBurnLabelWidth = 200, kBurnLabelHeight = 214;
constexpr float kClearLabelWidth = 200, kClearLabelHeight = 30;
constexpr float kClearLabelY = 350, kClearButtonY = 310;
constexpr float kResetButtonShift = 120;
constexpr float kBackRight = 60, kBackTop = 30;
constexpr float kBurnTitleFontSize = 24, kClearTitleFontSize = 28;
constexpr int kWidgetTextSize = 2;
constexpr float kBurnFrameSeconds = 0.1f;
// The boss widgets: the counter and the HP bar at fixed points, the short ranking by its top-right corner.
const engine::Point kGoldPosition{10, 630};
const engine::Point kHpBarPosition{471, 558};
constexpr float kTopsRight = 1056, kTopsTop = 540;  // ten points in from the screen's right edge
// Burn is a whole percentage whose neutral value is 100, and the label shows only the excess: a
// burn of 130 reads "+30%".
constexpr int kBurnPercentBase = 100;
constexpr engine::Color3B kBossYellow{252, 255, 0};
constexpr engine::Color3B kBossStroke{173, 0, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kBossStrokeWidth = 2;

std::string bossPicture(const std::string& file) { return GameCommon::getCcbResroucePath("boss", file.c_str()); }

// The frames "boss_icon<first..last>.png", 0.1 s each.
engine::Ref<engine::Animation> burnAnimation(int first, int last) {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        const std::string path = bossPicture(TextFormat::format("boss_icon%d.png", {i}));
        if (engine::Texture* texture = engine::TextureCache::instance().addImage(path))
            frames.push_back(engine::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()}));
    }
    return engine::Animation::create(std::move(frames), kBurnFrameSeconds);
}

// The label starts empty; updateBossUI writes its text later. The returned pointer is borrowed:
// the local Ref ends here and the parent's child list keeps the label alive. Null means the label
// could not be made, and nothing was added.
engine::Label* addBossLabel(engine::Node* parent, const engine::Size& box, engine::TextHAlignment align,
                            const engine::Point& anchor, const engine::Point& at, const engine::Color3B& stroke) {
    // kWidgetTextSize is a step that getFontSize turns into the real font size, not a size in
    // points.
    engine::Ref<engine::Label> label =
        engine::Label::create("", ViewHelper::kFontName, static_cast<float>(ViewHelper::getFontSize(kWidgetTextSize)),
                              box, align, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setColor(kBossYellow);
    label->enableStroke(stroke, kBossStrokeWidth);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label.get());
    return label.get();
}

// The boss managers' figures; the boss modes bring them.
struct BurnPrices {
    int revivalPoints = 0;
    int gems = 0;
};

// The boss's burn value in percent; 100 burns nothing extra.
int burnValue() {
    // The label is refreshed even when no fight state exists, and the neutral value then makes it
    // read "+0%".
    const BossFightState* boss = BossFightState::current();
    return boss ? boss->getBurn() : kBurnPercentBase;
}

// Seconds until the world boss may be fought again.
int bossCoolDownSeconds() { return WorldBossMgr::instance()->getCDTime(); }

BurnPrices burnPrices() {
    const BossFightState* boss = BossFightState::current();
    if (boss == nullptr) return {};
    return {boss->getBurnLifeUse(), boss->getBurnLifeUseGem()};
}

}  // namespace

// A boss village gets the back button and the boss widgets, a union village the back button alone,
// and any other town just its name.
void CCBVillage::initUI() {
    Village* village = Village::instance();
    if (village->isUnionVillage() || village->isBossVillage()) addBackButton();
    if (village->isBossVillage()) initWorldBossUI();
    addCityName();
}

void CCBVillage::initWorldBossUI() {
    const bool worldBoss = Village::instance()->getVillageType() == Village::kWorldBossVillage;
    bossGold_ = CCBWorldBossGold::createView();
    if (bossGold_) {
        bossGold_->setPosition(kGoldPosition);
        addChild(bossGold_.get());
    }
    bossHpBar_ = CCBWorldBossHpBar::createView();
    if (bossHpBar_) {
        bossHpBar_->setPosition(kHpBarPosition);
        addChild(bossHpBar_.get());
    }
    // In a single boss town bossTops_ is not made here, so the block below is skipped and
    // updateBossUI has no ranking to refresh.
    if (worldBoss) bossTops_ = CCBWorldBossTops::createView();
    if (bossTops_) {
        const engine::Size size = bossTops_->getContentSize();
        // The size is subtracted because the fixed point is the top-right corner: a ranking 300
        // wide and 200 high goes to (756, 340).
        bossTops_->setPosition(kTopsRight - size.width, kTopsTop - size.height);
        addChild(bossTops_.get());
    }
    addBurnLifeWidgets(worldBoss ? kWorldBossButtonY : kSingleBossButtonY);
    if (worldBoss) addClearCdWidgets();
}

void CCBVillage::addBurnLifeWidgets(float y) {
    const std::string image = bossPicture("boss_icon1.png");
    // The HUD owns the button and the button owns its handler, so a strong reference here would
    // close a ring that keeps all three alive. The weak one gives null once the HUD is gone, and
    // the press does nothing.
    engine::Weak<CCBVillage> self(this);
    engine::Ref<engine::Button> button =
        ViewHelper::createControlButton(image, image, "", kBurnTitleFontSize, kBossYellow, kBossStroke,
                                        kBossStrokeWidth, [self](engine::Object*, unsigned) {
                                            if (CCBVillage* hud = self.get()) hud->burnLife();
                                        });
    // Without the burn button nothing further is made here: no label, no animations and no reset
    // button.
    if (!button) return;
    const float x = getContentSize().width / 2;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, y);
    addChild(button.get());
    burnButton_ = button.get();
    // The effect plays on a separate sprite without a picture, so it can be shown and hidden while
    // the button keeps its own image. The sprite is the button's child, hence a position of half
    // the button's size rather than x and y.
    engine::Ref<engine::Sprite> holder = engine::Sprite::create();
    holder->setContentSize(button->getContentSize());
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(holder.get());
    burnAniHolder_ = holder.get();
    const float imageWidth = GameCommon::getImageWidth(image.c_str());
    // The left-centre anchor makes the text begin where the button's picture ends: with x at 500
    // and a picture 80 wide, it starts at 540.
    burnLabel_ = addBossLabel(this, {kBurnLabelWidth, kBurnLabelHeight}, engine::TextHAlignment::Left, {0, 0.5f},
                              {x + imageWidth / 2, y}, kBossStroke);
    // Both animations are built once and held, so repeated burns replay them without collecting
    // the frames again.
    burnSuccessAni_ = burnAnimation(2, 6);
    burnFailAni_ = burnAnimation(7, 10);
    if (Village::instance()->getVillageType() != Village::kSingleBossVillage) return;
    engine::Ref<engine::Button> reset = ViewHelper::createControlButton(
        bossPicture("boss_icon12.png"), bossPicture("boss_icon12.png"), [self](engine::Object*, unsigned) {
            if (CCBVillage* hud = self.get()) hud->resetSingleBoss();
        });
    if (!reset) return;
    reset->setAnchorPoint({0.5f, 0.5f});
    reset->setPosition(x + kResetButtonShift, y);
    addChild(reset.get());
}

// The label and the button appear and vanish together. updateBossUI drives both, and looks at the
// button only when the label exists.
void CCBVillage::addClearCdWidgets() {
    const float x = getContentSize().width / 2;
    clearCdLabel_ = addBossLabel(this, {kClearLabelWidth, kClearLabelHeight}, engine::TextHAlignment::Center,
                                 {0.5f, 0.5f}, {x, kClearLabelY}, kBlack);
    engine::Weak<CCBVillage> self(this);
    const std::string union1 = GameCommon::getCcbResroucePath("union", "button1.png");
    const std::string union2 = GameCommon::getCcbResroucePath("union", "button2.png");
    engine::Ref<engine::Button> button = ViewHelper::createControlButton(
        union1, union2, Language::instance()->getText("VILLAGE_INFO_14", ""), kClearTitleFontSize, kBossYellow,
        kBossStroke, kBossStrokeWidth, [self](engine::Object*, unsigned) {
            if (CCBVillage* hud = self.get()) hud->clearCD();
        });
    if (!button) return;
    ViewHelper::setButtonTextColor(button.get(), ViewHelper::kTitleColor);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, kClearButtonY);
    addChild(button.get());
    clearCdButton_ = button.get();
}

void CCBVillage::addBackButton() {
    engine::Weak<CCBVillage> self(this);
    engine::Ref<engine::Button> back = ViewHelper::createControlButton(
        bossPicture("leave1.png"), bossPicture("leave2.png"), [self](engine::Object*, unsigned) {
            if (CCBVillage* hud = self.get()) hud->backToVillage();
        });
    if (!back) return;
    back->setName("villageBack");
    back->setPosition(kScreenWidth - kBackRight, kScreenHeight - kBackTop);
    addChild(back.get());
}

void CCBVillage::backToVillage() {
    Village* village = Village::instance();
    // The last city's id is set before the loading scene is made, so the destination is already in
    // place when loading begins. The boss manager is cleaned before the scene changes as well.
    village->leaveVillage();
    village->setVillageId(UserData::instance()->status().lastCityId);
    WorldBossMgr::instance()->clean();
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}

// --- per frame and the buttons -------------------------------------------------------------------------------------

void CCBVillage::updateBossUI(float dt) {
    Village* village = Village::instance();
    // Only the counter and the HP bar wait for a boss of either kind to be present; the burn text,
    // the cool-down pair and the ranking are refreshed regardless.
    const bool bossShown = village->getWorldBoss() != nullptr || village->getSingleBoss() != nullptr;
    if (bossGold_ && bossShown) bossGold_->update(dt);
    if (burnLabel_) burnLabel_->setString(TextFormat::format("+%d%%", {burnValue() - kBurnPercentBase}));
    if (clearCdLabel_) {
        const int seconds = bossCoolDownSeconds();
        // At zero the old text stays in the label, unseen, because the label and its button are
        // hidden just below.
        if (seconds > 0)
            clearCdLabel_->setString(
                TextFormat::format(Language::instance()->getText("VILLAGE_INFO_17", ""), {seconds}));
        clearCdLabel_->setVisible(seconds > 0);
        if (clearCdButton_) clearCdButton_->setVisible(seconds > 0);
    }
    if (bossTops_) bossTops_->refresh();
    if (bossHpBar_ && bossShown) bossHpBar_->update(dt);
}

// Revival points come first and gems are the fallback; the two are not mixed. With prices of 50
// points and 10 gems, 50 points take the first route, 49 points with 10 gems take the gem route,
// and 49 points with 9 gems end in a toast with no request sent.
void CCBVillage::burnLife() {
    const BurnPrices prices = burnPrices();
    UserData* user = UserData::instance();
    Language* texts = Language::instance();
    if (user->getCurrencyValue(UserData::kCurrencyRevival) >= prices.revivalPoints) {
        if (GameFlag::instance()->skipBossBurnConfirm()) return requestBurn(false);
        addConfirmView(CONFIRM_BURN_WITH_REVIVAL,
                       TextFormat::format(texts->getText("VILLAGE_INFO_19", ""), {prices.revivalPoints}));
        return;
    }
    if (user->getAllGem() < prices.gems) {
        ViewHelper::showZNToastText(texts->getText("VILLAGE_INFO_20", ""));
        return;
    }
    if (GameFlag::instance()->skipBossBurnGemConfirm()) return requestBurn(true);
    // The question names the gems it spends, not the revival points the player lacks.
    addConfirmView(CONFIRM_BURN_WITH_GEMS, TextFormat::format(texts->getText("VILLAGE_INFO_19", ""), {prices.gems}));
}

// The flag chooses what is paid, the town type chooses which of the two boss requests carries it.
void CCBVillage::requestBurn(bool withGems) {
    if (Village::instance()->getVillageType() == Village::kSingleBossVillage)
        Network::instance()->singleBossBattleBurnUseGem(withGems);
    else
        Network::instance()->bossBattleBurnUseGem(withGems);
}

void CCBVillage::startBurnLifeAni(bool success) {
    if (burnAniHolder_ == nullptr) return;
    engine::Animation* animation = success ? burnSuccessAni_.get() : burnFailAni_.get();
    if (animation == nullptr) return;
    // A burn that arrives during the previous effect replaces it. Stopping also drops the old
    // sequence's final Hide, so each new sequence brings its own Show and Hide.
    burnAniHolder_->stopAllActions();
    burnAniHolder_->runAction(
        engine::Sequence::create({engine::Show::create(), engine::Animate::create(animation), engine::Hide::create()})
            .get());
}

void CCBVillage::clearCD() {
    if (GameFlag::instance()->skipWorldBossClearCdConfirm()) return WorldBossMgr::instance()->requestClearCD();
    addConfirmView(CONFIRM_CLEAR_BOSS_CD, TextFormat::format(Language::instance()->getText("VILLAGE_INFO_21", ""),
                                                             {WorldBossMgr::instance()->getClearCdUse()}));
}

// With the skip flag the refresh is requested at once. Otherwise this asks only for its cost, and
// the reset itself is not requested here.
void CCBVillage::resetSingleBoss() {
    if (GameFlag::instance()->skipSingleBossResetConfirm()) {
        Network::instance()->refreshUse(REFRESH_SINGLE_BOSS);
        return;
    }
    Network::instance()->loadRefreshUseMoney(REFRESH_SINGLE_BOSS);
}
