/*
 * Shows one character's support skill with its level, the next level's text and the item count for
 * an upgrade, and sends the upgrade request. CCBPopupSkill opens it and fills it through
 * initSupportSkillView; it also receives the network replies and passes new states to
 * refreshSupportSkillView. Both methods copy the state into state_ before drawing, because the
 * drawing helpers and the request read from there. A refresh also sets upgraded_, which makes
 * onBackPressed ask for the support skill data again before the popup closes.
 */
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kNameFontSize = 26, kCountFontSize = 24, kInfoFontSize = 18, kFragmentFontSize = 22;
constexpr float kStrokeWidth = 2;
// Used just to create the label; initPlayerHeadImage then sets kFragmentFontSize on it.
constexpr int kFragmentTextSize = 2;
// The count's box is as high as a line of its font, so that the number is not cut.
constexpr float kFragmentLabelHeight = 30, kFragmentLabelX = -10;
constexpr float kDigitSpacing = -2;

// Returns a copy, so a c_str() taken from the result is valid only until the end of the calling
// statement and must not be stored.
std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void setWhite(engine::Label* label, const std::string& line, float size) {
    ViewHelper::setLabelProperty(label, line.c_str(), engine::colors::white, engine::colors::black, size, kStrokeWidth);
}

}  // namespace

// onLoadCompleted uses titleLabel, updateButton and ani without a null check, so these members
// must be bound before it runs.
void CCBPopupSupportSkillUpdate::bind(engine::ScreenBindings& b) {
    b.member("levelNumLayer", levelNumLayer);
    b.member("playerIcon", playerIcon);
    b.member("playerImage", playerImage);
    b.member("playerName", playerName);
    b.member("selectedCountLabel", selectedCountLabel);
    b.member("skillInfo", skillInfo);
    b.member("skillName", skillName);
    b.member("updateButton", updateButton);
    b.member("ani", ani);
    b.member("cardImage", cardImage);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupSupportSkillUpdate::onBackPressed);
    b.handler("updateSkill", &CCBPopupSupportSkillUpdate::updateSkill);
}

void CCBPopupSupportSkillUpdate::onLoadCompleted() {
    ViewHelper::initTitleWith(titleLabel, text("SUPPORT_SKILL_UPDATE_VIEW_04").c_str());
    ViewHelper::setControlButtonTitle(updateButton, text("SUPPORT_SKILL_UPDATE_VIEW_05"));
    // Stays hidden until refreshSupportSkillView shows it for the success timeline.
    ani->setVisible(false);
}

void CCBPopupSupportSkillUpdate::initSupportSkillView(const pb::PbSupportSkillUpgrade& state) {
    state_ = state;
    const int id = state_.characterid();
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    ViewHelper::setSpriteTextureUsingRandomReader(
        playerImage, characters.getCharacterImage(id, UserData::instance()->getPlayerGender(id)));
    setWhite(playerName, characters.getJobName(id, true), kNameFontSize);
    ViewHelper::setSpriteTextureUsingRandomReader(playerIcon, characters.getJobImage(id, 2));
    setWhite(selectedCountLabel,
             TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_08"), {state_.reqnum(), state_.framenum()}),
             kCountFontSize);
    // Without a skill row the character's picture, name and counts are already drawn, but the
    // skill texts, button visibility, item picture and level digits are left untouched.
    if (!AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(id)) return;
    setWhite(skillName, text("SUPPORT_SKILL_UPDATE_VIEW_07"), kCountFontSize);
    showNextLevel();
    updateButton->setVisible(state_.framenum() > 0);
    initPlayerHeadImage();
    addLevelView();
}

// The row after the current level; past the last row the text stays empty.
void CCBPopupSupportSkillUpdate::showNextLevel() {
    const AssistantSkillData* row = AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(state_.characterid());
    // The texts are indexed from zero, so the current level is already the index of the next one.
    // At level 3 this reads mLevelTexts[3], the fourth text; with five texts, level 5 fails the
    // range check.
    const int next = state_.nowlevel();
    const bool exists = row && next >= 0 && next < static_cast<int>(row->mLevelTexts.size());
    setWhite(skillInfo, exists ? row->mLevelTexts[static_cast<std::size_t>(next)] : std::string{}, kInfoFontSize);
}

void CCBPopupSupportSkillUpdate::initPlayerHeadImage() {
    // Cleared before the early returns, so a refresh does not stack pictures, and a count that has
    // dropped to zero leaves the frame empty.
    cardImage->removeAllChildren();
    if (state_.framenum() <= 0) return;
    const std::string icon = ItemDataMgr::instance().getItemIconFile(state_.useitem());
    if (icon.empty()) {
        engine::logDebug("initPlayerHeadImage error itemID = %d", state_.useitem());
        return;
    }
    engine::Ref<engine::Sprite> picture = ViewHelper::createSpriteWithFileUsingRandomReader(icon);
    if (!picture) return;
    const engine::Size frame = cardImage->getContentSize();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(frame.width / 2, frame.height / 2);
    cardImage->addChild(picture.get());
    // The box is as wide as the frame and right-aligned, which keeps the number's right edge in
    // place as digits are added. In a frame 100 wide, the offset of -10 makes it span -10 to 90 in
    // the picture's coordinates. As a child of the picture, the label goes away with it on the
    // next redraw.
    engine::Ref<engine::Label> count = ViewHelper::createLabelTTF(
        TextFormat::format("%d", {state_.framenum()}), kFragmentTextSize, {frame.width, kFragmentLabelHeight});
    count->setAnchorPoint({0, 0});
    ViewHelper::setLabelProperty(count.get(), count->getString().c_str(), ViewHelper::kTitleColor,
                                 engine::colors::black, kFragmentFontSize, kStrokeWidth);
    count->setHorizontalAlignment(engine::TextHAlignment::Right);
    count->setPosition(kFragmentLabelX, 0);
    picture->addChild(count.get());
}

void CCBPopupSupportSkillUpdate::addLevelView() {
    levelNumLayer->removeAllChildren();
    const std::string strip = GameCommon::getCcbResroucePath("animal", "mcard_1.png");
    if (engine::Ref<engine::Node> digits =
            GameCommon::getDigitalUIImageView(state_.nowlevel(), strip.c_str(), kDigitSpacing))
        levelNumLayer->addChild(digits.get());
}

// Redraws what an upgrade changes and keeps the character's picture, job name and skill title from
// initSupportSkillView.
void CCBPopupSupportSkillUpdate::refreshSupportSkillView(const pb::PbSupportSkillUpgrade& state) {
    state_ = state;
    upgraded_ = true;
    updateButton->setVisible(state_.framenum() > 0);
    selectedCountLabel->setString(
        TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_08"), {state_.reqnum(), state_.framenum()}));
    // The next level's description moves on with the level.
    showNextLevel();
    initPlayerHeadImage();
    addLevelView();
    ani->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline("successAni");
}

void CCBPopupSupportSkillUpdate::updateSkill(engine::Object*, unsigned) {
    // The button is normally hidden at zero, but initSupportSkillView can return before setting
    // its visibility, so the handler checks the count itself.
    if (state_.framenum() == 0) return ViewHelper::showToastText(text("SUPPORT_SKILL_UPDATE_VIEW_11"));
    // The loading display ends in CCBPopupSkill::handleNetworkData, which stops it as soon as the
    // reply arrives.
    ViewHelper::startLoading();
    Network::instance()->requestSupportSkillLearn(state_.characterid());
}

void CCBPopupSupportSkillUpdate::onBackPressed(engine::Object*, unsigned) {
    if (upgraded_) {
        ViewHelper::startLoading();
        Network::instance()->requestSupportSkillShow();
    }
    // The window removes this popup and drops its reference, which may destroy the object, so no
    // member may be touched after this call. Without a window the popup just removes itself.
    if (window_) return window_->colseSupportSkillUpdateView();
    removeFromParent();
}
