// How a unit shows itself: the body with its tints, blinks and shake, the dying blink, the HP bar and the arrows.

#include <array>

#include "app/common/GameCommon.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/unit/BuffMgr.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/draw/DrawUtil.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

const engine::Color4F kHitTint{0.8f, 0, 0, 1};
const engine::Color4F kPaleTint{0.9f, 1, 1, 1};
const engine::Color4F kRedTint{0.8f, 0.3f, 0.3f, 1};
const engine::Color4F kFaintTint{1, 1, 1, 0.1f};
const engine::Color4F kClearTint{1, 1, 1, 0.8f};

// The flicker before a transformation ends starts once transfigureTime falls below this.
constexpr float kTransfigureWarning = 5.0f;
// Boss bars differ from the others in width only; height, border and offset are shared.
constexpr float kBossBarWidth = 120, kBarWidth = 56, kBarHeight = 8, kBarBorder = 1, kBarDrop = 15;
constexpr float kArrowRise = 40;
constexpr int kSummonerMeasuredJob = 4;

// The bar colours: background, fill, outline.
struct BarColours {
    engine::Color4F background, fill, outline;
};
// Bars of both sides share the background here and differ in the fill; the style 1 bar for enemies
// changes the background as well.
const BarColours kFriendBar{{1, 0, 0, 0.4f}, {1, 0.9f, 0, 0.5f}, {0, 0, 0, 1}};
const BarColours kEnemyBar{{1, 0, 0, 0.4f}, {0.05f, 1, 0, 0.5f}, {0, 0, 0, 1}};
const BarColours kEnemyBarStyle1{{0, 0, 1, 0.4f}, {1, 0, 1, 0.5f}, {0, 0, 0, 1}};

// The arrows over the three members, in the screens' "game" folder, and the arrow over a friendly NPC.
constexpr const char* kMemberArrows[] = {"player-arrow1.png", "player-arrow2.png", "player-arrow3.png"};
constexpr const char* kNpcArrow = "ccb/ccbResources/game/player-arrow4.png";
constexpr int kNpcArrowIndex = 3;

// The arrow pictures, loaded on first use and kept for the program's life; a picture that does not load stays null.
engine::Texture* arrowTexture(int index) {
    static std::array<engine::Ref<engine::Texture>, 4> textures;
    // Kept apart from the textures so that a failed load is remembered: a null texture alone would
    // cause a new load attempt on every frame.
    static std::array<bool, 4> tried{};
    // The index is not checked, so callers must pass 0 to 3: 0 to 2 for the members, 3 for the NPC
    // arrow.
    if (!tried[index]) {
        tried[index] = true;
        const std::string path =
            index == kNpcArrowIndex ? kNpcArrow : GameCommon::getCcbResroucePath("game", kMemberArrows[index]);
        textures[index] = ViewHelper::createTextureWithFile(path);
    }
    return textures[index].get();
}

// Period of the dying blink for the time left: faster as the body disappears.
float dyingBlinkPeriod(float dieTimer) {
    if (dieTimer <= 0.5f) return 0.05f;
    if (dieTimer <= 1.0f) return 0.1f;
    return 0.2f;
}

void drawIfPresent(Sprite* sprite) {
    if (sprite) sprite->drawSprite();
}

}  // namespace

void Model::draw() {
    if (!sprite_ || hurt_.invulnerable) return;
    // While the game is paused, the boss flash, the no-hurt blink and the shake are skipped, so
    // those steps neither advance a counter nor draw a random number.
    const bool paused = World::instance()->isGamePause();
    // The body is drawn where the unit stands; the hurt shake below moves it off for this frame only.
    sprite_->setPosition(position_);
    // A dying unit leaves here, so it gets no tint, shake, effects or status drawings.
    if (state_ == MODEL_STATE_DIE) {
        drawMonsterDie();
        return;
    }
    // The tints are set one after another on the same sprite, so when several apply the last one
    // set is seen; the no-hurt blink therefore goes over the hit tint.
    if (hurt_.hitPause > 0) sprite_->setColor4F(kHitTint);
    if (!paused && life_.bossLowHp) drawBossFlashEffect();
    if (life_.transfigured && life_.transfigureTime < kTransfigureWarning) drawTimeRuningOutEffect();
    if (!paused && hurt_.noHurtTime > 0) blinkWhileUnhurt();
    if (!paused && hurt_.hurtTime > 0) {
        // Moves the sprite by up to about 5 sideways and 2 up or down; a draw of 0.5 means no
        // shift. Only the sprite moves, position_ does not, so collisions and the HP bar stay put.
        const float dx = -5 + 10 * UnitRandom::unit(), dy = -2 + 4 * UnitRandom::unit();
        sprite_->setPosition(position_.x + dx, position_.y + dy);
    }
    sprite_->drawSprite();
    // Must follow drawSprite: it takes the tint off again, so the body is not left coloured once
    // the hit pause, the no-hurt time or the boss state is over.
    if (hurt_.hitPause > 0 || hurt_.noHurtTime > 0 || life_.bossLowHp) sprite_->resetColor();
    drawBodyExtras();
}

// Counts frames, not time, in a cycle of ten: counts 1 to 5 draw the body nearly solid, 6 to 10
// almost invisible, and at 10 the counter returns to 0.
void Model::blinkWhileUnhurt() {
    ++life_.blinkCount;
    if (life_.blinkCount > 5) {
        sprite_->setColor4F(kFaintTint);
        if (life_.blinkCount > 9) life_.blinkCount = 0;
    } else {
        sprite_->setColor4F(kClearTint);
    }
}

// Draws everything attached to the body after the body itself. The order of the calls is the
// painting order, so moving one changes what covers what; managers and sprites that do not exist
// are skipped.
void Model::drawBodyExtras() {
    drawIfPresent(effects_.extra);
    drawIfPresent(effects_.extraMonster);
    drawIfPresent(effects_.power);
    drawIfPresent(effects_.powerMonster);
    if (statusMgr_) statusMgr_->draw();
    if (buffMgr_) buffMgr_->draw();
    if (abilityMgr_) abilityMgr_->draw();
    // The appear sprite is kept after it has played, so its state decides whether it is drawn. Its
    // scale is set to 1 before each drawing.
    if (effects_.appear && effects_.appear->getState() == Sprite::State::kPlaying) {
        effects_.appear->setScale(1, 1);
        effects_.appear->drawSprite();
    }
    drawNPCSign();
    if (chapterBuffer_) chapterBuffer_->draw();
    drawIfPresent(effects_.teamSkill);
    drawDebug();
}

// A cycle of twenty frames: counts 1 to 10 are pale, 11 to 20 red, then the counter starts again.
void Model::drawBossFlashEffect() {
    life_.flashCount += 1.0f;
    if (life_.flashCount <= 10) {
        sprite_->setColor4F(kPaleTint);
        return;
    }
    sprite_->setColor4F(kRedTint);
    if (life_.flashCount >= 20) life_.flashCount = 0;
}

// Uses the same flashCount as the boss flash. Counts 1 to 5 set the pale tint, 6 to 9 leave the
// colour alone, and 10 sets red and restarts.
void Model::drawTimeRuningOutEffect() {
    life_.flashCount += 1.0f;
    if (life_.flashCount <= 5) {
        sprite_->setColor4F(kPaleTint);
    } else if (life_.flashCount >= 10) {
        sprite_->setColor4F(kRedTint);
        life_.flashCount = 0;
    }
}

// Runs through three steps over several frames: the death animation plays, its end freezes the
// last frame and starts dieTimer, and from then on the body blinks. The timer is only read here;
// it has to be counted down elsewhere.
void Model::drawMonsterDie() {
    if (!sprite_) return;
    if (sprite_->getState() == Sprite::State::kHolding) {
        const float period = dyingBlinkPeriod(life_.dieTimer);
        // The body shows while the whole number of periods left is odd. At 0.75 left the period is
        // 0.1, giving 7, so it is drawn; at 0.65 the result is 6 and it is skipped.
        if (static_cast<int>(life_.dieTimer / period) % 2 != 0) sprite_->drawSprite();
        return;
    }
    // Entered once per death, since the state becomes kHolding inside and the branch above takes
    // over. A unit already removed does not restart its timer.
    if (!life_.removed && sprite_->getState() == Sprite::State::kStopped) {
        sprite_->setCurrentFrameIndex(sprite_->getCurrentFrameCount() - 1);
        sprite_->setState(Sprite::State::kHolding);
        life_.dieTimer = kDieTime;
        // Posted when the death animation has ended, not when HP runs out, and only for the
        // player's own unit.
        if (isMyPlayer()) engine::NotificationCenter::instance().post("NOTI_PLAYER_DIE", this);
    }
    sprite_->drawSprite();
}

void Model::drawHPBar() {
    World* world = World::instance();
    if (isDie() || hurt_.hitImmune || hurt_.invulnerable || world->isStoryMode()) return;
    // The box monster has no bar, but the player's own unit keeps its bar even if the ids match.
    if (!isMyPlayer() && identity_.monsterId == world->getBoxMonsterId()) return;
    if (identity_.type == MODEL_TYPE_NPC && identity_.neverDiesKind == kNeverDiesNpcKind) return;
    // The ratio is recomputed only when HP has changed, so a change of maximum HP alone shows with
    // the next HP change. The cast avoids integer division: 150 of 200 gives 0.75, not 0.
    if (vitals_.hp != vitals_.hpShown) {
        vitals_.hpShown = vitals_.hp;
        vitals_.hpBarRatio = static_cast<float>(static_cast<double>(vitals_.hp) / getValue(MODEL_ATTR_MAX_HP));
    }
    const float width = identity_.isBoss ? kBossBarWidth : kBarWidth;
    // An enemy is a unit of the monsters' side: the first member, against whom it was once judged, may have fallen.
    const BarColours& colours = identity_.camp != MODEL_CAMP_MONSTER ? kFriendBar
                                : identity_.hpBarStyle == 1          ? kEnemyBarStyle1
                                                                     : kEnemyBar;
    // Half the width is taken off so the bar is centred on the unit: a normal bar for a unit at x
    // 100 starts at 72.
    const engine::Point corner = Camera::instance().toDraw({position_.x - width / 2, position_.y + kBarDrop});
    DrawUtil::drawGLBar(vitals_.hpBarRatio, corner.x, corner.y, width, kBarHeight, kBarBorder, colours.background,
                        colours.fill, colours.outline);
}

void Model::drawPlayerSign(const engine::Point& scale) {
    if (isDie() || !sprite_) return;
    World* world = World::instance();
    int index = -1;
    // Member slots count from 1 and the arrow pictures from 0, so slot 3 uses index 2. A unit in
    // none of the three slots keeps -1 and gets no arrow.
    for (int slot = 1; slot <= 3; ++slot)
        if (world->getMyModel(slot) == this) index = slot - 1;
    if (index < 0) return;
    engine::Texture* arrow = arrowTexture(index);
    if (arrow == nullptr) return;
    // -1 marks the height as not yet measured. It is measured once and kept, so the arrow does not
    // bob with the animation frames.
    if (life_.signHeight == -1.0f) life_.signHeight = static_cast<float>(sprite_->getSpriteMinHeight());
    const engine::Point at = Camera::instance().mapToDraw(position_);
    BatchRenderer::instance().renderImage(arrow, at.x, at.y + life_.signHeight + kArrowRise, scale.x, scale.y, 0, 1);
    BatchRenderer::instance().drawQuads();
}

void Model::drawNPCSign() {
    if (!isNpc() || isDie()) return;
    engine::Texture* arrow = arrowTexture(kNpcArrowIndex);
    if (life_.signHeight == -1.0f) life_.signHeight = npcSignHeight();
    if (arrow == nullptr) return;
    // The height is subtracted in map coordinates before the conversion, while drawPlayerSign adds
    // it after converting; the two offsets have opposite signs for that reason and cannot be
    // swapped.
    const engine::Point at = Camera::instance().toDraw({position_.x, position_.y - life_.signHeight - kArrowRise});
    BatchRenderer::instance().renderImage(arrow, at.x, at.y, 0.5f, 0.5f, 0, 1);
    BatchRenderer::instance().drawQuads();
}

float Model::npcSignHeight() const {
    const Model* summoner = World::instance()->getModel(identity_.summonerId);
    // For a summoned unit of the player whose summoner has the measured job, the summoner's sprite
    // gives the height. If any condition fails, the unit's own sprite is used, and without one the
    // height is 0.
    if (summoner && isMyPlayer() && summoner->getJob() == kSummonerMeasuredJob && summoner->getSprite())
        return static_cast<float>(summoner->getSprite()->getSpriteMinHeight());
    return sprite_ ? static_cast<float>(sprite_->getSpriteMinHeight()) : 0.0f;
}
