/*
 * Runs the screen of a replayed duel around the state kept in PVPMgr. The constructor switches PVP
 * mode on, starts the arena music, listens for battle events and begins the replay after a short
 * delay; the destructor undoes the mode, the observers and the music. refreshView reads players
 * and fighters from PVPMgr and adds a CCBPVPPlayer panel for each occupied place, tagged with its
 * position so that a later event can find and remove it. finishBattle ends the replay by laying a
 * CCBPVPResult on top.
 */
#include "ccb/pvp/CCBPVPView.h"

#include <string>

#include "app/common/CommonUtil.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/attack/AttObj.h"
#include "battle/world/World.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "modes/pvp/PVPDrawLayer.h"
#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"
#include "player/chat/FriendData.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kPlayerClass = "PVPPlayerView";
constexpr int kQuickUnlockType = 11, kQuickUnlockSite = 3;
constexpr int kSideA = 6;

const char* text(const char* key, const char* fallback = "") { return Language::instance()->getText(key, fallback); }

}  // namespace

CCBPVPView::CCBPVPView() {
    // The screen may be gone before the delay runs out; the weak reference then reads null and no
    // battle starts.
    engine::Weak<CCBPVPView> weak(this);
    CommonUtil::delayAction(kStartDelay, [weak] {
        if (weak.get()) PVPMgr::instance()->startBattle();
    });
    auto& centre = engine::NotificationCenter::instance();
    // A payload of another type becomes null in the cast, and changeCharacter ignores null.
    centre.addObserver(this, PVPMgr::kNextCharacter,
                       [this](engine::Object* payload) { changeCharacter(dynamic_cast<PVPModel*>(payload)); });
    centre.addObserver(this, AttObj::kEarthQuake, [this](engine::Object* payload) {
        auto* value = dynamic_cast<engine::Integer*>(payload);
        earthquake(value ? static_cast<int>(value->value()) : 0);
    });
    PVPMgr::instance()->setIsPVPMode(true);
    GameMusic::instance()->play(kArenaMusic);
}

CCBPVPView::~CCBPVPView() {
    // The observers' lambdas capture this, so they must not outlive the screen.
    engine::NotificationCenter::instance().removeAllObservers(this);
    PVPMgr::instance()->setIsPVPMode(false);
    const int music = GameMusic::instance()->getMusicIDBy(Village::instance()->getVillageId());
    // An id below 1 is not played, which leaves the arena music as it is.
    if (music >= 1) GameMusic::instance()->play(music);
}

engine::Ref<CCBPVPView> CCBPVPView::createView() {
    return ::createView<CCBPVPView>({{kPlayerClass, CCBPVPViewLoader::loader()}});
}

void CCBPVPView::bind(engine::ScreenBindings& b) {
    b.member("bg", bg);
    // Layout names count from 1 and the array from 0: "player1" lands in player_[0], "player12" in
    // player_[11].
    for (int p = 1; p <= kPlaces; ++p) b.member("player" + std::to_string(p), player_[static_cast<std::size_t>(p - 1)]);
    b.member("power1", power1);
    b.member("power2", power2);
    b.member("user1", user1);
    b.member("user2", user2);
    b.member("quickBut", quickBut);
    b.handler("onQuickPressed", &CCBPVPView::onQuickPressed);
}

void CCBPVPView::onLoadCompleted() {
    drawLayer_ = PVPDrawLayer::create();
    if (drawLayer_) addChild(drawLayer_.get());
    ViewHelper::setControlButtonTitle(quickBut, text("PVP_VIEW_01"));
    // Only ever shows the button; while the feature is locked, its visibility stays as the layout
    // set it.
    if (World::instance()->isUnlockWithType(kQuickUnlockType, kQuickUnlockSite, 0)) quickBut->setVisible(true);
}

void CCBPVPView::refreshView() {
    refreshBg();
    refreshPower();
    refreshName();
    addPlayerView();
}

void CCBPVPView::refreshBg() {
    const char* file = PVPMgr::instance()->isTrainingRoom() ? "battlefield2.png" : "battlefield.png";
    bg->setTexture(engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("PVP", file)));
}

void CCBPVPView::refreshPower() {
    FriendData* a = PVPMgr::instance()->getPlayerA();
    FriendData* b = PVPMgr::instance()->getPlayerB();
    // The fallback carries a %d of its own, as the pattern is formatted with the power. A side
    // without a player shows 0.
    const std::string pattern = text("PVP_VIEW_02", "戰力 %d");
    power1->setString(TextFormat::format(pattern, {a ? a->getCombatPower() : 0}));
    power2->setString(TextFormat::format(pattern, {b ? b->getCombatPower() : 0}));
}

void CCBPVPView::refreshName() {
    FriendData* a = PVPMgr::instance()->getPlayerA();
    FriendData* b = PVPMgr::instance()->getPlayerB();
    user1->setString(a ? a->name : "playerA");
    user2->setString(b ? b->name : "playerB");
}

void CCBPVPView::addPlayerView() {
    // The layout's place nodes serve only as position marks: they are hidden, and the panels
    // become children of the screen at their coordinates.
    for (engine::Node* place : player_) place->setVisible(false);
    const auto addPanel = [this](int p, bool reverse) {
        engine::Node* place = player_[static_cast<std::size_t>(p - 1)];
        PVPModel* model = PVPMgr::instance()->getModelByPosition(p);
        // A place without a fighter gets no panel, so getPanel returns null for it.
        if (!model) return;
        engine::Ref<CCBPVPPlayer> panel = CCBPVPPlayer::createView();
        if (!panel) return;
        // getPanel and changeCharacter look the panel up by this tag, so it must equal the model's
        // position.
        panel->setTag(p);
        if (reverse) panel->setReverse(true);
        panel->setPosition(place->getPosition());
        panel->setViewByPVPModel(model);
        addChild(panel.get());
    };
    for (int p = kSideA; p >= 1; --p) addPanel(p, false);
    // Places 7 to 12 are side B and face the other way.
    for (int p = kPlaces; p > kSideA; --p) addPanel(p, true);
}

CCBPVPPlayer* CCBPVPView::getPanel(int position) const { return dynamic_cast<CCBPVPPlayer*>(getChildByTag(position)); }

void CCBPVPView::changeCharacter(PVPModel* model) {
    if (!model) return;
    // A repeated event for the same fighter finds no panel and does nothing.
    if (CCBPVPPlayer* panel = getPanel(model->getPvpPosition())) panel->removeFromParent();
}

// Passes the quake on under another event name, with this screen as the node it applies to. The
// local reference keeps the parameter alive while post runs.
void CCBPVPView::earthquake(int value) {
    engine::Ref<EarthQuakeParam> param = engine::make<EarthQuakeParam>();
    param->setValue(value);
    param->setNode(this);
    engine::NotificationCenter::instance().post("EARTH_QUAKE_NEW", param.get());
}

void CCBPVPView::onQuickPressed(engine::Button*, unsigned) {
    quickBut->setVisible(false);
    finishBattle();
}

void CCBPVPView::finishBattle() {
    PVPMgr* replay = PVPMgr::instance();
    // The flag lives in PVPMgr and is set before anything is built, so a second call, such as the
    // skip button after the replay has ended, adds no second banner.
    if (replay->getBattleFinished()) return;
    replay->setBattleFinished(true);
    const bool win = replay->getIsWin();
    engine::logDebug("CCBPVPView::finishBattle ISWIN = %d", win ? 1 : 0);
    std::string text1, text2;
    if (replay->getFaith() >= 1) text1 = TextFormat::format(text("PVP_VIEW_04"), {replay->getFaith()});
    if (replay->getCoin() >= 1) text2 = TextFormat::format(text("PVP_VIEW_05"), {replay->getCoin()});
    // The plain win or loss words stand in only when there is no reward at all. With faith 0 and
    // coin 50, text1 stays empty and text2 carries the coins.
    if (text1.empty() && text2.empty()) text1 = text(win ? "PVP_VIEW_06" : "PVP_VIEW_07");
    engine::Ref<CCBPVPResult> result = CCBPVPResult::createView();
    if (!result) return;
    // Added before start, because the banner advances through the update that its onEnter
    // schedules.
    addChild(result.get());
    result->start(win, text1, text2);
}
