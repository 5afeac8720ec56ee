/*
 * Runs a battle on the shared World: update() advances the world and its managers, draw() paints
 * the world, then the win or lose sprite, then the team-skill cut-in. Game code reaches the scene
 * through flags in World and through notifications, both turned here into sounds, animations and
 * scene changes. A win or loss starts delayed callbacks; the win path raises the completed flag,
 * which a later update() resolves into the next sub-chapter, the box draw, the end story or the
 * result. Scene changes go through leave(), whose left_ flag stops later updates and delayed
 * callbacks.
 */
#include "fight/GameScene.h"

#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/CommonUtil.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/effect/SimpleAniMgr.h"
#include "battle/map/Map.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleTown.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/stat/StatScene.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "fight/GameTouchLayer.h"
#include "loading/GotoChapterScene.h"
#include "modes/boss/BossFightState.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "story/BattleGuideMgr.h"
#include "story/StoryScene.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/net/Reply.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr int kLevelUpSound = 1007;
constexpr int kLoseSound = 1006;
// Camera mode in which the team-skill cut-in is drawn, in place of the map mode used for the rest
// of the battle.
constexpr int kScreenMode = 2;
// The destructor unsubscribes by walking this list, so it must name each notification that
// initGame observes. A name missing here would leave a callback holding a dead scene pointer.
constexpr const char* kNotices[] = {"NOTI_PLAYER_SKILL_START", "shock_camera", "EARTH_QUAKE",
                                    "NOTI_TEAM_SKILL_START",   "FRESH_SCREEN", "NOTI_SHOW_INFO_IN_GAME_VIEW"};
const engine::Point kScreenCentre{533, 320};
const engine::Point kCutInPoint{533, 440};

// The function-local static is created on first use and shared by all battle scenes. While it is
// empty, changeScene falls back to the Director.
std::function<void(GameScene::Next)>& sceneChanger() {
    static std::function<void(GameScene::Next)> changer;
    return changer;
}

// An installed changer replaces the switch entirely: it gets the requested destination and no
// Director call is made here.
void changeScene(GameScene::Next next) {
    if (sceneChanger()) {
        sceneChanger()(next);
        return;
    }
    switch (next) {
        case GameScene::Next::kLoading:
            engine::Director::instance().replaceScene(GotoChapterScene::create());
            break;
        case GameScene::Next::kResult:
            engine::Director::instance().replaceScene(StatScene::create());
            break;
        case GameScene::Next::kStory:
            engine::Director::instance().replaceScene(StoryScene::create());
            break;
    }
}

// Notification payloads may carry any of three numeric types. A null or other payload gives 0,
// which showTeamSkillAni ignores and shock adds without effect.
float numberOf(engine::Object* payload) {
    if (auto* f = dynamic_cast<engine::Float*>(payload)) return f->value();
    if (auto* d = dynamic_cast<engine::Double*>(payload)) return static_cast<float>(d->value());
    if (auto* i = dynamic_cast<engine::Integer*>(payload)) return static_cast<float>(i->value());
    return 0;
}

}  // namespace

void GameScene::setSceneChanger(std::function<void(Next)> changer) { sceneChanger() = std::move(changer); }

engine::Ref<GameScene> GameScene::create() {
    auto scene = engine::make<GameScene>();
    return scene->init() ? scene : nullptr;
}

// World outlives the scene, so a black background and its model set during an earlier battle are
// cleared before this one starts.
GameScene::GameScene() {
    World::instance()->setBlackBackground(false);
    World::instance()->setBlackBackgroundModel(nullptr);
}

// Some observers capture this scene as a raw pointer, so they have to be gone before its memory
// is.
GameScene::~GameScene() {
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    for (const char* name : kNotices) centre.removeObserver(this, name);
}

// A failure in the base class returns before any observer is registered. The touch layer and the
// HUD are optional: without them the battle still runs, and later uses check for null.
bool GameScene::init() {
    if (!BaseScene::init()) return false;
    initGame();
    initSprite();
    initCamera();
    touchLayer_ = engine::Ref<engine::Node>(GameTouchLayer::create());
    if (touchLayer_) addChild(touchLayer_);
    gameView_ = CCBGameView::createView();
    if (gameView_) addChild(gameView_);
    return true;
}

// Resets the per-battle state, starts the music for the map's style if a map is loaded, and
// subscribes to the names in kNotices. It does not touch left_, so a scene that has been left
// cannot be restarted through it.
void GameScene::initGame() {
    gameOverHandled_ = boxClosed_ = shockSet_ = false;
    shockSum_ = 0;
    World* world = World::instance();
    world->setAuraOn(true);
    revealTimer_ = 0;
    if (world->getMap()) GameMusic::instance()->play(GameMusic::instance()->getMusicIDBy(world->getMap()->getStyle()));
    cutInScale_ = 1.0f;
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    centre.addObserver(this, "NOTI_PLAYER_SKILL_START",
                       [](engine::Object* unit) { World::instance()->showSkillAni(dynamic_cast<Model*>(unit)); });
    centre.addObserver(this, "shock_camera", [this](engine::Object* value) { shock(numberOf(value)); });
    centre.addObserver(this, "EARTH_QUAKE",
                       [this](engine::Object* value) { earthquake(static_cast<int>(numberOf(value))); });
    centre.addObserver(this, "NOTI_TEAM_SKILL_START",
                       [this](engine::Object* value) { showTeamSkillAni(static_cast<int>(numberOf(value))); });
    // These two notifications are observed with empty handlers, so posting them has no effect in
    // this scene.
    centre.addObserver(this, "FRESH_SCREEN", [](engine::Object*) {});
    centre.addObserver(this, "NOTI_SHOW_INFO_IN_GAME_VIEW", [](engine::Object*) {});
}

void GameScene::initSprite() {
    winSprite_ = Sprite::createWithFile("eff_32012.spr");
    loseSprite_ = Sprite::createWithFile("eff_32013.spr");
    // Stopped sprites are skipped by drawAni, so neither banner shows until handleSimpleAnimation
    // gets a request for it.
    for (Sprite* sprite : {winSprite_.get(), loseSprite_.get()})
        if (sprite) sprite->setState(Sprite::State::kStopped);
}

void GameScene::initCamera() {
    Camera& camera = Camera::instance();
    camera.setCameraMode(Camera::CAMERA_MODE_MAP);
    camera.setMoveType(Camera::MOVE_NONE);
    const engine::Size size = World::instance()->getMapSize();
    engine::logDebug("=======222 setmaxsize=%f,%f", size.width, size.height);
    // The map's size is set as the limit first, so that the bound check and the view rectangle
    // that follow work with this map and not with earlier limits.
    camera.limitToBattleArea(size);
    camera.checkBound();
    camera.updateViewRect();
}

bool GameScene::leave(Next next) {
    if (left_) return false;
    // Set before the scene change, so a call that comes back in while the change is under way
    // returns false instead of changing the scene twice.
    left_ = true;
    changeScene(next);
    return true;
}

void GameScene::update(float dt) {
    if (left_) return;
    BaseScene::update(dt);
    if (touchLayer_) touchLayer_->update(dt);
    World* world = World::instance();
    // Handled ahead of the pause check because the world was paused when the box draw opened;
    // below that check the closing would never be noticed. The two outcomes repeat the last two
    // steps of doCompletedLogic, so a change to one belongs in the other.
    if (boxClosed_) {
        boxClosed_ = false;
        if (ChapterMgr::instance().didCurSubChapterHasEndStory()) {
            world->setStoryType(2);
            leave(Next::kLoading);
        } else {
            world->stats().battleResult = 1;
            cleanGameData();
            leave(Next::kResult);
        }
    }
    // The world is empty once the battle has been left; nothing more of this frame may run on it.
    if (left_) return;
    // Also ahead of the pause check, so the box draw keeps animating while the world stands still.
    if (dropBoxView_) dropBoxView_->updateView(dt);
    if (world->isGamePause()) {
        doGamePauseLogic(dt);
        return;
    }
    // Paused frames have already returned and the count ends once the result is handled, so
    // neither pauses nor the closing delays add to the play time.
    if (!gameOverHandled_) world->stats().playTime += dt;
    if (world->flags().completed) doCompletedLogic();
    if (left_) return;
    handleSimpleAnimation(dt);
    updateTeamSkillAin(dt);
    // Runs before the world's update, so a win or loss raised during that update is picked up in
    // the next frame.
    doGameOverLogic();
    ChapterObjMgr::instance().update(dt);
    world->update(dt);
    if (gameView_) gameView_->refreshView(dt);
    if (BossFightState* boss = BossFightState::current()) boss->updateInGameStage(dt);
    if (BattleGuideMgr::instance().isInGuide()) BattleGuideMgr::instance().updateGuide(dt);
    TeamSkillMgr::instance()->update(dt);
    SupportSkillMgr::instance()->update(dt);
}

// Stands in for the normal frame while the world is paused. The guide state still advances the
// guide; the leave state resumes the world first, so that the pause does not carry over into what
// follows the loading scene.
void GameScene::doGamePauseLogic(float dt) {
    World* world = World::instance();
    switch (world->flags().pauseState) {
        case PAUSE_STATE_GUIDE:
            BattleGuideMgr::instance().updateGuide(dt);
            break;
        case PAUSE_STATE_LEAVE:
            world->resumeGame();
            leave(Next::kLoading);
            break;
        default:
            break;
    }
}

// Schedules the end of the battle once: gameOverHandled_ is set in the same frame as the flag is
// seen, so later frames add no further callbacks. The loss is tested first and wins if both flags
// are set.
void GameScene::doGameOverLogic() {
    World* world = World::instance();
    if (gameOverHandled_) return;
    // The delayed callbacks hold this reference, so the scene stays alive until they have run,
    // even if it is replaced meanwhile. Each callback then checks left_ before touching the world.
    engine::Ref<GameScene> self = this;
    if (world->flags().lost) {
        gameOverHandled_ = true;
        CommonUtil::delayAction(kDefeatDelay, [self] { self->defeat(); });
        world->statisticsPlayerHpLeft();
    } else if (world->flags().won) {
        gameOverHandled_ = true;
        world->statisticsPlayerHpLeft();
        CommonUtil::delayAction(kWinPoseDelay, [self] { self->startWinAni(); });
        CommonUtil::delayAction(kCompletedDelay, [self] { self->goAndWin(); });
    }
}

// The result code 2 marks a loss, against 1 for a completed chapter. It is written before the
// cleanup and the move to the result scene.
void GameScene::defeat() {
    if (left_) return;
    World::instance()->stats().battleResult = 2;
    gameOverHandled_ = true;
    cleanGameData();
    leave(Next::kResult);
}

void GameScene::startWinAni() {
    if (left_) return;
    World::instance()->winGameAni();
    World::instance()->setIsTimeToAniWin(true);
}

// Raises the flag and leaves the work to the next unpaused update(), so the scene change happens
// at a known point of the frame and not inside a delayed action.
void GameScene::goAndWin() {
    if (!left_) World::instance()->flags().completed = true;
}

// Picks the first destination that applies: world boss result, next sub-chapter, box draw, end
// story, plain result. The flag is cleared first so that one completion is resolved once.
void GameScene::doCompletedLogic() {
    World* world = World::instance();
    world->flags().completed = false;
    // A world boss battle skips the chapter steps and goes to the result scene without setting
    // battleResult or cleaning the chapter here.
    if (battleTownKind() == TOWN_KIND_WORLD_BOSS) {
        leave(Next::kResult);
        return;
    }
    ChapterMgr& chapters = ChapterMgr::instance();
    if (chapters.nextSubChapter()) {
        world->setStoryType(0);
        leave(Next::kLoading);
        return;
    }
    // The scene stays here while boxes are waiting; closing the view sets boxClosed_, and update()
    // then chooses between the end story and the result.
    if (!DropDataMgr::instance().getRandomBoxes().empty()) {
        engine::logDebug("开箱子!!");
        openDropBoxView();
        world->pauseGame(PAUSE_STATE_GUIDE);
        return;
    }
    if (chapters.didCurSubChapterHasEndStory()) {
        engine::logDebug("有片尾剧情!!!!");
        world->setStoryType(2);
        leave(Next::kLoading);
        return;
    }
    world->stats().battleResult = 1;
    cleanGameData();
    leave(Next::kResult);
}

void GameScene::openDropBoxView() {
    dropBoxView_ = CCBDropBoxView::createView();
    if (!dropBoxView_) {
        engine::log("the box draw cannot be shown");
        // Without a view nobody could close it, so the draw counts as closed at once and the next
        // update() moves on despite the pause.
        boxClosed_ = true;
        return;
    }
    if (gameView_)
        gameView_->addChild(dropBoxView_);
    else
        addChild(dropBoxView_);
    dropBoxView_->initWith(this, DropDataMgr::instance().getRandomBoxes());
}

// Drops the view and sets a flag; the scene change itself waits for the next update().
void GameScene::closeDropBoxView() {
    if (dropBoxView_) dropBoxView_->removeFromParent();
    dropBoxView_.reset();
    boxClosed_ = true;
}

// Clearing the reference also stops update() from driving the layer, not just its drawing as a
// child.
void GameScene::removeTouchLayer() {
    if (touchLayer_) touchLayer_->removeFromParent();
    touchLayer_.reset();
}

// Empties the chapter's world and releases the sounds. Callers leave the scene straight
// afterwards, and update() must not run the world again.
void GameScene::cleanGameData() {
    World::instance()->cleanChapter();
    GameSound::instance()->releaseAllSound();
}

// Each request flag is cleared as it is taken, so one request plays its sound or animation once.
// The sprites advance every unpaused frame, whether or not a request came.
void GameScene::handleSimpleAnimation(float dt) {
    BattleFlags& flags = World::instance()->flags();
    if (flags.levelUpRequest) {
        flags.levelUpRequest = false;
        GameSound::instance()->playSound(static_cast<SOUND_ID>(kLevelUpSound));
        // One sound serves the whole team, while each of the three slots that holds a member plays
        // its own effect.
        for (int slot = 1; slot <= 3; ++slot)
            if (Model* member = World::instance()->getMyModel(slot)) member->playLevelUpSpr();
    }
    if (flags.winAniRequest) {
        flags.winAniRequest = false;
        if (winSprite_)
            winSprite_->setCurrentAnimation(winSprite_->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
        ItemObjMgr::instance().pickedAllItem();
    }
    if (flags.loseAniRequest) {
        flags.loseAniRequest = false;
        if (loseSprite_)
            loseSprite_->setCurrentAnimation(loseSprite_->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
        GameSound::instance()->playSound(static_cast<SOUND_ID>(kLoseSound));
    }
    if (winSprite_) winSprite_->update(dt);
    if (loseSprite_) loseSprite_->update(dt);
}

void GameScene::draw() {
    World::instance()->draw();
    drawAni();
    drawTeamSkillAin();
}

void GameScene::drawAni() {
    // A banner is drawn while it is playing, so it disappears by itself when its state changes.
    for (Sprite* sprite : {winSprite_.get(), loseSprite_.get()})
        if (sprite && sprite->getState() == Sprite::State::kPlaying) sprite->drawSprite(kScreenCentre, false);
}

// Builds the cut-in from the team: slot 1 supplies ani2_, slot 2 the texture revealed row by row,
// slot 3 ani4_. An empty slot is skipped, and skill 0, also the value of an unreadable payload,
// shows nothing.
void GameScene::showTeamSkillAni(int skillId) {
    if (skillId == 0) return;
    cutInPoint_ = kCutInPoint;
    const SimpleAniMgr& anis = SimpleAniMgr::instance();
    ani1_ = anis.createTeamSkillTeam(cutInPoint_);
    World* world = World::instance();
    for (int slot = 1; slot <= 3; ++slot) {
        Model* member = world->getMyModel(slot);
        if (!member) continue;
        const CharacterInfo* info =
            CharacterInfoDataMgr::instance().getCharacterInfo(member->getJob(), member->getSex());
        if (!info) {
            engine::log("info is nil job=%d", member->getJob());
            return;
        }
        const std::string head =
            "ex4_head_" + std::to_string(info->mImageId) + "_" + std::to_string(member->getSex() + 1) + "@2x.png";
        if (slot == 1) ani2_ = anis.createTeamSkillAni1(head, cutInPoint_);
        if (slot == 2) {
            ani3_ = RandomReaderMgr::instance().readArtTexture(head.c_str());
            revealStep_ = 0;
            revealTimer_ = 0;
            revealing_ = true;
        }
        if (slot == 3) ani4_ = anis.createTeamSkillAni3(head, cutInPoint_);
    }
    ani5_ = anis.createTeamSkillAni4("ex4_name_0_1@2x.png", cutInPoint_);
    const TeamSkillData* skill = TeamSkillDataMgr::instance().getTeamSkillDataWithID(skillId);
    ani6_ =
        anis.createTeamSkillAni5("ex4_skill_" + std::to_string(skill ? skill->mIcon : 0) + "_1@2x.png", cutInPoint_);
    if (ani1_) ani1_->setScale({2, 2});
    for (SimpleAnimation* ani : {ani1_.get(), ani2_.get(), ani4_.get(), ani5_.get(), ani6_.get()}) {
        if (!ani) continue;
        if (ani != ani1_.get()) ani->setScale({1, 1});
        ani->stop();
        ani->play();
    }
}

void GameScene::updateTeamSkillAin(float dt) {
    if (ani1_) ani1_->update(dt);
    if (ani2_) ani2_->update(dt);
    if (revealing_ && ani3_ && revealStep_ <= kLastRevealStep) {
        revealTimer_ += dt;
        // The step comes from the total time, so a slow frame skips steps instead of slowing the
        // reveal. After 0.5 s, 0.5 / 0.04167 is just under 12 and truncates to step 11. Step 36,
        // at about 1.5 s, ends both the updating and the drawing of this piece.
        revealStep_ = static_cast<int>(revealTimer_ / kRevealStepTime);
    }
    for (SimpleAnimation* ani : {ani4_.get(), ani5_.get(), ani6_.get()})
        if (ani) ani->update(dt);
}

void GameScene::drawTeamSkillAin() {
    Camera& camera = Camera::instance();
    camera.setCameraMode(kScreenMode);
    if (ani1_) ani1_->draw();
    if (ani2_) ani2_->draw();
    if (revealing_ && ani3_ && revealStep_ <= kLastRevealStep) {
        const engine::Size size = ani3_->getContentSize();
        // Five more rows show per step, capped at the texture's height: step 10 shows 50 rows, and
        // step 35 at most 175. The y position falls by half the visible rows; for a height of 100
        // the offset is 31 at 50 rows and 6 at 100.
        const float rows = std::min(static_cast<float>(revealStep_ * kRevealRowsPerStep), size.height);
        BatchRenderer::instance().renderImage(ani3_, cutInPoint_.x, cutInPoint_.y + 6 + size.height / 2 - rows / 2,
                                              cutInScale_, cutInScale_, 0, 0, 0, static_cast<int>(size.width),
                                              static_cast<int>(rows), 1.0f);
        BatchRenderer::instance().drawQuads();
    }
    for (SimpleAnimation* ani : {ani4_.get(), ani5_.get(), ani6_.get()})
        if (ani) ani->draw();
    // Put back so that whatever is drawn next, such as the world in the following frame, uses the
    // map mode again.
    camera.setCameraMode(Camera::CAMERA_MODE_MAP);
}

// The first value after initGame replaces the sum and later ones add to it: 3 and then 2 give 5.
void GameScene::shock(float value) {
    shockSum_ = shockSet_ ? shockSum_ + value : value;
    shockSet_ = true;
}

// Passes the value on under a different name together with this scene as the node, so the new post
// does not come back to the observer that called it.
void GameScene::earthquake(int value) {
    auto param = engine::make<EarthQuakeParam>();
    param->setNode(this);
    param->setValue(value);
    engine::NotificationCenter::instance().post("EARTH_QUAKE_NEW", param);
}

void GameScene::actionDidExecute(Action* action) {
    if (!action || action->type != ACTION_NETWORK) return;
    if (auto* reply = dynamic_cast<NetworkAction*>(action)) handleResponse(reply->getResult());
}

// The common handling runs first for every reply. Boss damage is loaded from accepted replies,
// while a box reply goes to the open view even when refused, so the view can react to the refusal;
// with the view closed it is dropped here.
void GameScene::handleResponse(pb::Result* result) {
    if (!result) return;
    handleCommonNetworkResponse(result);
    const bool accepted = reply::accepted(*result);
    if (!accepted) engine::log("报错: %s", result->msg().c_str());
    if (result->cmd() == pb::CmdTypeBossAttackNum && accepted) loadBossDamage(*result);
    if (result->cmd() == pb::CmdTypeBattleBoxOpen && dropBoxView_) dropBoxView_->handleNetworkResult(result);
}

void GameScene::loadBossDamage(const pb::Result& result) {
    pb::PbAttackNums nums;
    // A reply that cannot be parsed leaves the stored boss damage as it was.
    if (!reply::parse(result, nums, "GameScene")) return;
    WorldBossMgr::instance()->loadBossDamage(&nums);
}

void GameScene::confirmTouched(int /*index*/, CCBPopupConfirmView* /*view*/) {}
