/*
 * Builds the battle HUD once when the screen has loaded, then refreshes it from the world's state
 * on each refreshView call. Loading picks the pieces by mode: a story map gets the skip layer,
 * while other fights may get the team-skill row, boss bar and support bar, so the refresh code
 * tests such pieces for null. The refresh methods read World, the managers and the camera afresh
 * and keep little of their own: the last combo count, the blink clock and the widgets made so far.
 * Markers and the black layer are created on first need and then reused. Player input goes the
 * other way, from the button handlers to World, the camera and the unit.
 */
#include "ccb/game/CCBGameView.h"
#include "ccb/village/CCBWorldBossHpBar.h"

#include <chrono>
#include <cstdlib>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/ComboNumView.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/UserData.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/BattleGuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kResetComboNotice = "NOTI_RESET_COMBO";
constexpr const char* kCombo1 = "ccb/ccbResources/game/combo1.png";
constexpr const char* kCombo2 = "ccb/ccbResources/game/combo2.png";
constexpr float kStrokeWidth = 0.75f;
constexpr float kComboSlide = 8;
constexpr float kComboStepSeconds = 0.1f;
constexpr float kComboPeakScale = 1.2f;
constexpr float kComboBigScale = 1.1f;
constexpr float kComboFadeSeconds = 0.5f;
constexpr engine::Point kComboNumPosition{85, 0};
constexpr engine::Point kTeamSkillPosition{856, 520};
constexpr engine::Point kAssistantPosition{8, 630};
constexpr float kBossBarY = 576;
constexpr float kSkipWidth = 120;
constexpr float kSkipArrowX = 130;
constexpr float kSkipFontSize = 30;
constexpr float kSkipStrokeWidth = 2;
constexpr float kFightTipRise = 50;
// The largest 32-bit int, which puts the skip layer above siblings with a lower order.
constexpr int kTopZ = 2147483647;
constexpr engine::Color3B kSkipStroke{70, 0, 0};

// All four edges count as inside. The zone tests below use strict comparisons to match, so a point
// exactly on the left or right edge is not counted as outside.
bool sameRectContains(const engine::Rect& view, engine::Point p) {
    return p.x >= view.origin.x && p.x <= view.origin.x + view.size.width && p.y >= view.origin.y &&
           p.y <= view.origin.y + view.size.height;
}

// The fight tips' random choice: one generator for the process, seeded from the clock on first use.
long drawTip(std::size_t count) {
    // The static's initialiser runs once, at the first draw, so later draws continue the same
    // sequence instead of seeding again.
    static const bool seeded = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        srand48(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        return true;
    }();
    (void)seeded;
    // lrand48 is never negative, so the result lies in 0 to count - 1 and can serve as an index.
    // The count must not be 0, since the remainder would be undefined; showFightTip tests for an
    // empty list first.
    return lrand48() % static_cast<long>(count);
}

}  // namespace

bool ClockBlink::tick(float remain, int limit, float dt) {
    // With a limit of 90 the share is 29.7, so 30 seconds left does nothing and 29 seconds left
    // lets the time add up. Frames of 0.25 s then flip the colour on the second one.
    if (limit <= 0 || remain >= kShare * static_cast<float>(limit)) return false;
    time += dt;
    if (time < kSeconds) return false;
    red = !red;
    // The count starts again from 0 and drops any overshoot, so a flip comes at least half a
    // second after the one before and at most once per call.
    time = 0;
    return true;
}

CCBGameView::CCBGameView() {
    engine::NotificationCenter::instance().addObserver(this, kResetComboNotice,
                                                       [this](engine::Object*) { resetCombo(); });
}

// The observer captured a plain this pointer, so it must not outlive the view.
CCBGameView::~CCBGameView() { engine::NotificationCenter::instance().removeObserver(this, kResetComboNotice); }

void CCBGameView::bind(engine::ScreenBindings& b) {
    // The methods that use these optional pieces test them for null. The three loc nodes and
    // comboText further down are used without such a test, so the screen file has to supply them.
    b.optional("player1MoveButton", player1MoveButton);
    b.optional("player2MoveButton", player2MoveButton);
    b.optional("player3MoveButton", player3MoveButton);
    b.optional("lifeText", lifeText);
    b.optional("remainStrText", remainStrText);
    b.optional("remainTimeText", remainTimeText);
    b.optional("comboLayer", comboLayer);
    b.member("comboText", comboText);
    b.member("loc1", loc1);
    b.member("loc2", loc2);
    b.member("loc3", loc3);
    b.handler("onPlayer1Pressed", &CCBGameView::onPlayer1Pressed);
    b.handler("onPlayer2Pressed", &CCBGameView::onPlayer2Pressed);
    b.handler("onPlayer3Pressed", &CCBGameView::onPlayer3Pressed);
    b.handler("onPlayer1MovePress", &CCBGameView::onPlayer1MovePress);
    b.handler("onPlayer2MovePress", &CCBGameView::onPlayer2MovePress);
    b.handler("onPlayer3MovePress", &CCBGameView::onPlayer3MovePress);
}

bool CCBGameView::isStoryMapShown() { return World::instance()->isStoryMode(); }

// --- loading --------------------------------------------------------------------------------------------------------

void CCBGameView::onLoadCompleted() {
    initLabels();
    initCombo();
    initTeamSkillRow();
    initBossHpBar();
    initAssistantBar();
    if (isStoryMapShown()) initStoryUI();
    // The view may be closed during the two-second delay. The weak reference lets the callback
    // find that out and do nothing.
    engine::Weak<CCBGameView> alive(this);
    runAction(engine::Sequence::create({engine::DelayTime::create(kFightTipDelay), engine::CallFunc::create([alive] {
                                            if (alive) alive->showFightTip();
                                        })}));
    World::instance()->resetCombo();
    initStatViews();
}

void CCBGameView::initLabels() {
    if (remainStrText) remainStrText->setString(Language::instance()->getText("GAME_INOF_3", ""));
    for (engine::Label* label : {remainStrText, remainTimeText, lifeText}) {
        if (label) label->enableStroke(engine::colors::black, kStrokeWidth);
    }
}

void CCBGameView::initCombo() {
    // The number view is created even when the screen has no combo layer, but it is attached and
    // placed only when there is one.
    comboNumView_ = ComboNumView::create();
    if (!comboLayer) return;
    comboNumView_->setPosition(kComboNumPosition);
    comboLayer->addChild(comboNumView_);
    // Taken once, before any slide, so that refreshCombo can aim at a fixed point. Measured from
    // the current position, each new count would push the layer another 8 units to the right.
    comboHomePosition_ = comboLayer->getPosition();
    comboLayer->setVisible(false);
}

void CCBGameView::initTeamSkillRow() {
    const std::vector<const TeamSkillMgr::Status*> statuses = TeamSkillMgr::instance()->getAllTeamSkillData();
    if (isStoryMapShown() || statuses.empty()) return;
    teamSkillView_ = TeamSkillView::create(statuses);
    teamSkillView_->setPosition(kTeamSkillPosition);
    addChild(teamSkillView_);
}

void CCBGameView::initBossHpBar() {
    World* world = World::instance();
    const bool bossTown = Village::instance()->isBossVillage();
    Model* boss = world->getWorldBoss();
    engine::logDebug("isBossVillage == %d, WORLD.mBossMonster is %d", bossTown ? 1 : 0, boss ? 1 : 0);
    // A boss town gets the bar even while the world has no boss unit; elsewhere a boss unit is
    // required. Story maps never get it.
    if ((!bossTown && !boss) || isStoryMapShown()) return;
    bossHpBar_ = CCBWorldBossHpBar::createView();
    if (!bossHpBar_) return;
    bossHpBar_->setPosition(getContentSize().width / 2, kBossBarY);
    bossHpBar_->setState(CCBWorldBossHpBar::kStateBattle);
    addChild(bossHpBar_.get());
    // Only a chapter boss has its icon and type set here. The file name comes from the boss id, so
    // id 7 gives bossface_n7.png.
    if (!bossTown && boss) {
        const std::string file =
            TextFormat::format("bossface_n%d.png", {static_cast<long long>(ChapterMgr::instance().getBossID())});
        const std::string icon = GameCommon::getCcbResroucePath("boss", file.c_str());
        bossHpBar_->setBossIcon(icon.c_str());
        bossHpBar_->setBossType(CCBWorldBossHpBar::kChapterBoss);
        engine::logDebug("boss icon %s", icon.c_str());
    }
}

void CCBGameView::initAssistantBar() {
    const std::vector<int> jobs = SupportSkillMgr::instance()->getJobList();
    if (isStoryMapShown() || jobs.empty()) return;
    assistantView_ = CCBAssistantView::createView();
    if (!assistantView_) return;
    assistantView_->initWith(jobs);
    assistantView_->setPosition(kAssistantPosition);
    addChild(assistantView_);
}

void CCBGameView::initStoryUI() {
    const engine::Size size = getContentSize();
    // The layer starts with zero alpha, so it covers the whole view without being seen.
    engine::Ref<engine::LayerColor> bg = engine::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
    addChild(bg);
    // A plain pointer is enough because the layer is a child of this view, which keeps it alive
    // after the local reference ends. The same holds for skipStoryView_ below.
    storyBg_ = bg.get();

    const std::string normal = GameCommon::getCcbResroucePath("game", "skip1.png");
    const std::string pressed = GameCommon::getCcbResroucePath("game", "skip2.png");
    const std::string arrow = GameCommon::getCcbResroucePath("game", "skip3.png");
    // This sprite is never added to the scene; it only measures the button image, whose height
    // sizes the layer, the label and the arrow's position. A missing image gives a height of 0.
    engine::Ref<engine::Sprite> probe = engine::Sprite::create(normal);
    const float height = probe ? probe->getContentSize().height : 0;
    engine::Ref<engine::Layer> skipLayer = engine::Layer::create();
    skipLayer->setContentSize({kSkipWidth, height});
    // Layers ignore their anchor for positioning by default. With that turned off, the anchor {0,
    // 1} pins the layer's top left corner to the top left corner of the view.
    skipLayer->ignoreAnchorPointForPosition(false);
    skipLayer->setAnchorPoint({0, 1});
    skipLayer->setPosition({0, size.height});
    addChild(skipLayer, kTopZ);
    skipStoryView_ = skipLayer.get();

    engine::Weak<CCBGameView> alive(this);
    engine::Ref<engine::Button> button =
        ViewHelper::createControlButton(normal, pressed, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->skip(sender, event);
        });
    if (button) {
        button->setAnchorPoint({0, 0});
        button->setPosition({0, 0});
        skipLayer->addChild(button);
    }
    engine::Ref<engine::Label> label =
        engine::Label::create(Language::instance()->getText("GAME_INOF_1", ""), "Arial", kSkipFontSize,
                              {kSkipWidth, height}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setColor(engine::colors::white);
        label->enableStroke(kSkipStroke, kSkipStrokeWidth);
        label->setAnchorPoint({0, 0});
        label->setPosition({0, 0});
        skipLayer->addChild(label);
    }
    engine::Ref<engine::Sprite> arrowSprite = engine::Sprite::create(arrow);
    if (arrowSprite) {
        arrowSprite->setAnchorPoint({0.5f, 0.5f});
        // The arrow's centre lies 10 units beyond the 120-wide layer, to the right of the label,
        // and halfway up the button.
        arrowSprite->setPosition({kSkipArrowX, height / 2});
        skipLayer->addChild(arrowSprite);
    }
    World* world = World::instance();
    const int storyType = world->getStoryType();
    // Story type 2 hides the skip layer in every case, type 1 only while the world does not allow
    // the start story to be skipped. The layer is still built, so getSkipStoryView returns it
    // either way.
    if (storyType == 2 || (storyType == 1 && !world->getCanSkipStartStory())) skipLayer->setVisible(false);
}

// Only marks the story as ended in the world; the views on screen are not touched here.
void CCBGameView::skip(engine::Object*, unsigned) { World::instance()->setStoryEnd(true); }

void CCBGameView::initStatViews() {
    const std::array<engine::Node*, kPositions> holders{loc1, loc2, loc3};
    World* world = World::instance();
    // Team positions count from 1 while the arrays count from 0, hence the i - 1 in both places. A
    // panel that cannot be created leaves its entry null, which refreshView skips.
    for (int i = 1; i <= kPositions; ++i) {
        engine::Ref<CCBGameStatView> panel = CCBGameStatView::createView();
        if (!panel) continue;
        Model* member = world->getMyModel(i);
        panel->initWith(member, world->getExchangeModel(i), i);
        panel->setPosition({0, 0});
        holders[static_cast<std::size_t>(i - 1)]->addChild(panel);
        // The panel is kept even without a member, because its playerDidChanged can make it
        // visible once a unit takes the position.
        if (!member) panel->setVisible(false);
        statViews_[static_cast<std::size_t>(i - 1)] = panel;
    }
}

// --- per frame ------------------------------------------------------------------------------------------------------

void CCBGameView::refreshView(float dt) {
    refreshTimer(dt);
    refreshCombo();
    refreshLife();
    refreshCampaign();
    if (teamSkillView_) teamSkillView_->update(dt);
    if (bossHpBar_) bossHpBar_->update(dt);
    refreshMarkers();
    for (const engine::Ref<CCBGameStatView>& panel : statViews_)
        if (panel) panel->update(dt);
}

void CCBGameView::refreshTimer(float dt) {
    World* world = World::instance();
    // Once everything is cleared, the clock keeps the last text and colour it had.
    if (world->flags().allCleared || !remainTimeText) return;
    const float remain = ChapterObjMgr::instance().getRemainTime();
    // The cast drops the fraction, so 29.7 seconds left is shown as 29.
    remainTimeText->setString(StringUtil::getTimeTextWithoutSuffix(static_cast<int>(remain)));
    // A sub-chapter that cannot be found never blinks.
    const SubChapter* sub = ChapterMgr::instance().getCurSubChapterData();
    if (sub && clock_.tick(remain, sub->mTimeLimit, dt))
        remainTimeText->setColor(clock_.red ? engine::colors::red : engine::colors::white);
}

void CCBGameView::refreshCombo() {
    const int count = World::instance()->timers().comboCount;
    // Most frames end here, since the animation must start only when the count changes. Counts 1
    // and 2 are not shown, 3 is the first to appear, and 10 brings the second picture and the
    // larger resting scale.
    if (count < kFirstShownCombo || count == lastComboCount_ || !comboLayer) return;
    const bool big = count >= kBigCombo;
    comboLayer->setVisible(true);
    // A fade from resetCombo may still be running or may have lowered the opacity. Stopping it and
    // restoring 255 keeps the new combo from appearing faint or fading away.
    comboLayer->stopAllActions();
    comboLayer->setOpacity(255);
    comboText->setTexture(engine::TextureCache::instance().addImage(big ? kCombo2 : kCombo1));
    comboNumView_->setComboNum(count);
    comboLayer->runAction(
        engine::MoveTo::create(kComboStepSeconds, {comboHomePosition_.x + kComboSlide, comboHomePosition_.y}));
    comboNumView_->stopAllActions();
    // The number swells to 1.2 and settles at 1.0, or at 1.1 from a count of 10. The earlier
    // actions are stopped first so that two scalings do not pull against each other when hits come
    // quickly.
    comboNumView_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kComboStepSeconds, kComboPeakScale),
                                  engine::ScaleTo::create(kComboStepSeconds, big ? kComboBigScale : 1.0f)}));
    lastComboCount_ = count;
}

void CCBGameView::resetCombo() {
    if (comboLayer) {
        comboLayer->runAction(engine::FadeOut::create(kComboFadeSeconds));
        comboLayer->setVisible(false);
    }
    lastComboCount_ = 0;
}

void CCBGameView::refreshLife() {
    if (!lifeText) return;
    const int revivals = UserData::instance()->getCurrencyValue(UserData::kCurrencyRevival);
    lifeText->setString(std::to_string(revivals));
}

void CCBGameView::refreshCampaign() {
    CampaignMgr* campaign = CampaignMgr::instance();
    if (!campaign->getNeedOpenSelectPlayer()) return;
    World::instance()->pauseGame(PAUSE_STATE_GUIDE);
    // The request is cleared at once so that it is handled in a single frame; otherwise each later
    // refresh would pause the game again.
    campaign->setNeedOpenSelectPlayer(false);
    // A request that arrives while a popup is still remembered pauses the game but does not open a
    // second one.
    if (selectPlayerView_) return;
    engine::Ref<CCBPopupSelectPlayer> popup = CCBPopupSelectPlayer::createView();
    if (!popup) return;
    popup->initWith(CCBPopupSelectPlayer::kModeCampaign, 0);
    addChild(popup.get());
    popup->setIsInBattle(true);
    selectPlayerView_ = popup.get();
}

// Emptying the reference is what allows refreshCampaign to open a popup for a later request.
void CCBGameView::selectPlayerViewClosed() { selectPlayerView_ = nullptr; }

// --- markers --------------------------------------------------------------------------------------------------------

CCBGameView::Zone CCBGameView::zoneOf(const Model* member, const engine::Rect& view) {
    if (!member || member->isDie()) return kZoneNone;
    const engine::Point p = member->getPosition();
    if (sameRectContains(view, p)) return kZoneInView;
    if (p.x < view.origin.x) return kZoneLeft;
    if (p.x > view.origin.x + view.size.width) return kZoneRight;
    return kZoneNone;
}

// The first count is for the left and the second for the right. A monster above or below the view
// but within its width is in neither.
std::array<int, 2> CCBGameView::countMonstersOutside(const engine::Rect& view) {
    std::array<int, 2> counts{0, 0};
    for (const auto& [id, unit] : World::instance()->allModels()) {
        if (!unit || unit->getCamp() == MODEL_CAMP_PLAYER || unit->isDie()) continue;
        const engine::Point p = unit->getPosition();
        if (sameRectContains(view, p)) continue;
        if (p.x < view.origin.x)
            ++counts[0];
        else if (p.x > view.origin.x + view.size.width)
            ++counts[1];
    }
    return counts;
}

void CCBGameView::refreshMarkers() {
    // The rectangle is read once, so monsters and members are judged against the same camera
    // position within a frame.
    const engine::Rect view = Camera::instance().getViewRect();
    refreshMonsterMarkers(view);
    refreshPlayerMarkers(view);
}

void CCBGameView::refreshMonsterMarkers(const engine::Rect& view) {
    const std::array<int, 2> counts = countMonstersOutside(view);
    placeMonsterMarker(monsterMarkerLeft_, counts[0], true);
    placeMonsterMarker(monsterMarkerRight_, counts[1], false);
}

// A marker is created the first time its side has a monster and afterwards only shown or hidden,
// so an empty side costs nothing until then. In a view 960 wide the left one stands at x 52 and
// the right one at 908.
void CCBGameView::placeMonsterMarker(engine::Ref<CCBMonsterLoc>& marker, int count, bool left) {
    if (!marker) {
        if (count <= 0) return;
        marker = CCBMonsterLoc::createView();
        if (!marker) return;
        const float width = getContentSize().width;
        marker->setPosition({left ? kMonsterMarkerInset : width - kMonsterMarkerInset, kMonsterMarkerY});
        marker->setCount(count);
        addChild(marker);
        marker->setDirection(left);
        return;
    }
    if (count <= 0) {
        marker->setVisible(false);
        return;
    }
    marker->setVisible(true);
    marker->setCount(count);
    marker->setDirection(left);
}

void CCBGameView::refreshPlayerMarkers(const engine::Rect& view) {
    constexpr int kTutorialChapter = 1;
    // The early return leaves the markers as they are; it neither places nor hides any.
    if (BattleGuideMgr::instance().isGuide() && ChapterMgr::instance().getCurChapter() == kTutorialChapter) return;
    std::vector<int> left;
    std::vector<int> right;
    World* world = World::instance();
    // Going through the positions in order keeps the jobs on each side in team order. Each member
    // goes to one side at most, so both lists together never exceed the three markers.
    for (int position = 1; position <= kPositions; ++position) {
        Model* member = world->getMyModel(position);
        if (!member) continue;
        const Zone zone = zoneOf(member, view);
        if (zone == kZoneLeft) left.push_back(member->getJob());
        if (zone == kZoneRight) right.push_back(member->getJob());
    }
    const float width = getContentSize().width;
    // The number picks the marker and runs on from the left side to the right, while the height
    // depends on the place within a side. With positions 1 and 3 on the left and 2 on the right,
    // markers 1 and 2 stand at heights 402 and 316 on the left, and marker 3 at 402 on the right.
    int number = 0;
    for (int job : left) {
        ++number;
        placePlayerMarker(number, job, {kPlayerMarkerInset, kPlayerMarkerY[static_cast<std::size_t>(number - 1)]},
                          true);
    }
    for (std::size_t j = 0; j < right.size(); ++j) {
        ++number;
        placePlayerMarker(number, right[j], {width - kPlayerMarkerInset, kPlayerMarkerY[j]}, false);
    }
    // Markers used in an earlier frame but not in this one would otherwise stay on screen. With
    // one member outside the view, markers 2 and 3 are hidden if they exist.
    for (int unused = number + 1; unused <= kPositions; ++unused) {
        if (CCBPlayerLoc* marker = playerMarkers_[static_cast<std::size_t>(unused - 1)]) marker->setVisible(false);
    }
}

void CCBGameView::placePlayerMarker(int number, int job, engine::Point at, bool left) {
    engine::Ref<CCBPlayerLoc>& marker = playerMarkers_[static_cast<std::size_t>(number - 1)];
    if (!marker) {
        marker = CCBPlayerLoc::createView();
        if (!marker) return;
        marker->setPosition(at);
        marker->initWith(job);
        marker->setScale(kPlayerMarkerScale);
        addChild(marker);
    } else {
        marker->setVisible(true);
        // Markers belong to a number and not to a member, so the same one may stand for another
        // job in the next frame and has to be given its job each time.
        marker->initWith(job);
        marker->setPosition(at);
    }
    marker->setDirection(left);
}

// --- buttons --------------------------------------------------------------------------------------------------------

void CCBGameView::pressPlayer(int position) {
    Model* member = World::instance()->getMyModel(position);
    if (!member) return;
    Camera& camera = Camera::instance();
    // A member outside the view is brought into it before the attack call, which follows whether
    // or not the camera had to move.
    if (!sameRectContains(camera.getViewRect(), member->getPosition())) camera.focusAtMapPoint(member->getPosition());
    CCBGamePlayerIcon::powerAttack(member, position);
}

engine::Button* CCBGameView::moveButton(int position) const {
    switch (position) {
        case 1:
            return player1MoveButton;
        case 2:
            return player2MoveButton;
        case 3:
            return player3MoveButton;
        default:
            return nullptr;
    }
}

void CCBGameView::pressMove(int position) {
    // The battle guide can block the toggle, in which case neither the unit nor the button
    // changes.
    if (!BattleGuideMgr::instance().canTouchAutoButton()) return;
    Model* member = World::instance()->getMyModel(position);
    if (!member) return;
    World::instance()->onOffMoveState(member);
    // Read after the toggle, so the highlight shows the new state: lit when the unit is no longer
    // movable. Positions without a bound button still toggle the unit.
    if (engine::Button* button = moveButton(position)) button->setHighlighted(!member->motion().movable);
}

// --- fight tips and overlay -----------------------------------------------------------------------------------------

void CCBGameView::showFightTip() {
    ChapterMgr& chapters = ChapterMgr::instance();
    // Tips belong to the first sub-chapter, index 0, and never appear in a story map.
    if (chapters.getCurSubChapter() != 0 || isStoryMapShown()) return;
    const int chapter = chapters.getCurChapter();
    engine::logDebug("showFightTip sectionId=%d", chapter);
    // The list and the index start afresh together, because fightTipDone uses the index to walk
    // this list.
    fightTips_.clear();
    fightTipIndex_ = 0;
    for (int type : {kFightTipType1, kFightTipType2}) {
        std::vector<LoadingMessage> messages = LoadingDataMgr::instance().getLoadingMessagesWithType(type, chapter);
        // At most one message is drawn per type, so the list holds two tips at most; a type
        // without messages for the chapter adds none.
        if (!messages.empty()) fightTips_.push_back(messages[static_cast<std::size_t>(drawTip(messages.size()))]);
    }
    if (!fightTips_.empty()) fireFightTip(fightTips_.front());
}

void CCBGameView::fireFightTip(const LoadingMessage& message) {
    engine::Ref<CCBFightTip> tip = CCBFightTip::createView();
    if (!tip) return;
    const engine::Size size = getContentSize();
    // The tip is given a point centred across the view and 50 units above its top edge. Its
    // callback holds the view weakly, since the tip may finish after the view is gone.
    tip->initWithTip(message.messageText, {size.width / 2, size.height + kFightTipRise},
                     [alive = engine::Weak<CCBGameView>(this)] {
                         if (alive) alive->fightTipDone();
                     });
    addChild(tip);
    tip->appear();
    fightTipView_ = tip;
}

void CCBGameView::fightTipDone() {
    // Each finished tip starts the next, so they appear one after another. With two tips, the
    // first call moves the index to 1 and fires the second; the next call moves it to 2 and ends
    // the chain.
    ++fightTipIndex_;
    if (fightTipIndex_ < static_cast<int>(fightTips_.size()))
        fireFightTip(fightTips_[static_cast<std::size_t>(fightTipIndex_)]);
}

// Creates the layer on first use and returns the same one afterwards. It is opaque black in colour
// but starts at opacity 0, so adding it does not darken the screen by itself.
engine::LayerColor* CCBGameView::blackScreen() {
    if (!blackScreen_) {
        const engine::Size size = getContentSize();
        engine::Ref<engine::LayerColor> layer = engine::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
        layer->setOpacity(0);
        addChild(layer);
        blackScreen_ = layer.get();
    }
    return blackScreen_;
}

// Going through blackScreen() means that a call before any other use first builds the layer and
// then hides it, so there is no null case to handle.
void CCBGameView::disableBlackScreen() { blackScreen()->setVisible(false); }
