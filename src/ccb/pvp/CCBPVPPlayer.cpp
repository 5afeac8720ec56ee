/*
 * Fills one fighter's panel from its PVPModel and keeps the HP bar in step with it.
 * setViewByPVPModel stores the model and draws the whole panel once; after that update, scheduled
 * between onEnter and onExit, redraws just the bar. The icon, name, level and HP refreshes read
 * model_ and return at once when it is null, so a panel without a model can still be updated.
 */
#include "ccb/pvp/CCBPVPPlayer.h"

#include <algorithm>

#include "app/archive/RandomReaderMgr.h"
#include "app/text/TextFormat.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"
#include "player/chat/FriendData.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kTextColor{255, 239, 129};
constexpr engine::Color3B kStrokeColor{69, 0, 0};
constexpr float kNumSize = 22, kNameSize = 26, kLevelSize = 20, kStrokeWidth = 2;
constexpr int kPerRow = 3, kSideA = 6;

// The rect is set along with the texture so that it covers the whole new picture. When addImage
// gives nothing, the sprite keeps what it had.
void showTexture(engine::Sprite* sprite, const std::string& path) {
    if (engine::Texture* texture = engine::TextureCache::instance().addImage(path)) {
        sprite->setTexture(texture);
        sprite->setTextureRect({0, 0, texture->getContentSize().width, texture->getContentSize().height});
    }
}

}  // namespace

CCBPVPPlayer::CCBPVPPlayer() = default;
CCBPVPPlayer::~CCBPVPPlayer() = default;

void CCBPVPPlayer::bind(engine::ScreenBindings& b) {
    b.member("bar1", bar1);
    b.member("bar2", bar2);
    b.member("bg1", bg1);
    b.member("bg2", bg2);
    b.member("icon", icon);
    b.member("name", name);
    b.member("num", num);
    b.member("hp", hp);
    b.member("level", level);
}

void CCBPVPPlayer::onEnter() {
    CCBBase::onEnter();
    scheduleUpdate();
}

void CCBPVPPlayer::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

void CCBPVPPlayer::update(float) { refreshHP(); }

// Swaps the model without redrawing: the bar follows the new one from the next update, while icon,
// name, level and number stay as they were.
void CCBPVPPlayer::setPVPModel(PVPModel* model) { model_ = model; }

void CCBPVPPlayer::setViewByPVPModel(PVPModel* model) {
    model_ = model;
    if (!model) {
        setVisible(false);
        return;
    }
    setVisible(true);
    refreshBgAndNum(model->getPvpPosition());
    refreshIcon();
    refreshName();
    refreshHP();
    refreshLevel();
}

void CCBPVPPlayer::refreshBgAndNum(int position) {
    // Counts 1 to 3 within each group of three places: position 3 gives 3, position 4 starts again
    // at 1, position 5 gives (5 - 1) % 3 + 1 = 2.
    const int number = (position - 1) % kPerRow + 1;
    showTexture(bg1, std::string(kFolder) + (position <= kPerRow ? "pvp_avatara1.png" : "pvp_avatara2.png"));
    showTexture(bg2, TextFormat::format("%spvp_avatarb%d.png", {kFolder, number}));
    ViewHelper::setLabelProperty(num, std::to_string(number).c_str(), kTextColor, kStrokeColor, kNumSize, kStrokeWidth);
}

void CCBPVPPlayer::refreshIcon() {
    if (!model_) return;
    // The job comes from the model but the gender from the player who owns the side: places 1 to 6
    // belong to player A, higher ones to player B.
    FriendData* player =
        model_->getPvpPosition() > kSideA ? PVPMgr::instance()->getPlayerB() : PVPMgr::instance()->getPlayerA();
    const std::string file =
        CharacterInfoDataMgr::instance().getCharacterIcon1(model_->getJob(), player ? player->gender : 0);
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(file.c_str());
    if (!texture) return;
    icon->setTexture(texture.get());
    icon->setTextureRect({0, 0, texture->getContentSize().width, texture->getContentSize().height});
}

std::string CCBPVPPlayer::shownName(const std::string& name) {
    const std::size_t bar = name.rfind('|');
    // Searching from index 1 leaves a name whose only bar comes first untouched: "|abc" stays
    // whole, while "a|b|c" gives "c".
    if (bar == std::string::npos || name.find('|', 1) == std::string::npos) return name;
    return name.substr(bar + 1);
}

void CCBPVPPlayer::refreshName() {
    if (!model_) return;
    ViewHelper::setLabelProperty(name, shownName(model_->getObjName()).c_str(), kTextColor, kStrokeColor, kNameSize,
                                 kStrokeWidth);
}

void CCBPVPPlayer::refreshLevel() {
    if (!model_) return;
    ViewHelper::setLabelProperty(level, TextFormat::format("Lv %d", {model_->getLevel()}).c_str(), kTextColor,
                                 kStrokeColor, kLevelSize, kStrokeWidth);
}

int CCBPVPPlayer::barWidth(long long hpLeft, long long maxHp) {
    const long long maximum = maxHp <= 0 ? 1 : maxHp;
    const long long clamped = std::clamp<long long>(hpLeft, 0, maximum);
    // Multiplies before dividing, as whole-number division first would give 0 for any HP below the
    // maximum: 50 of 200 gives 4500 / 200 = 22.
    return static_cast<int>(clamped * static_cast<long long>(kBarWidth) / maximum);
}

void CCBPVPPlayer::refreshHP() {
    if (!model_) return;
    const float width = static_cast<float>(barWidth(model_->getHP(), model_->getMaxHp()));
    bar1->setTextureRect({0, 0, width, kBarHeight});
}

void CCBPVPPlayer::setReverse(bool reverse) {
    const float scale = reverse ? -1.0f : 1.0f;
    setScaleX(scale);
    // The labels inherit the panel's -1, so a second -1 on each brings them back to 1.
    for (engine::Label* label : {hp, name, num, level}) label->setScaleX(scale);
}
