/*
 * Fills a character card from three sources: the character tables for pictures, names and skill
 * text, the player's own record for level and values, and the grade table for growth. The entry
 * point sets what depends on the job alone, then looks up the player's record and passes it to the
 * refresh steps. Without a record the card still gets its pictures, name and skill text. Labels
 * and stars inside the layers are found by tag, so the layout's tags and the tables here have to
 * agree.
 */
#include "ccb/selectPlayer/CCBPopupCharacterInfo.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/CharacterRecords.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kValueColor{92, 225, 226};
constexpr engine::Color3B kNameColor{255, 148, 21};
constexpr engine::Color3B kSkillColor{250, 235, 137};
constexpr engine::Color3B kStroke{0, 0, 0};
constexpr const char* kSkillNameColour = "0xf39700";
constexpr const char* kSkillTextColour = "0x61acff";
// The order must match the values array in refreshCharacterDec, because both are read with the
// same index.
constexpr const char* kValueKeys[CCBPopupCharacterInfo::kValueLabels] = {
    "PLAYER_DESC_POWER", "PLAYER_DESC_HP",        "PLAYER_DESC_ATK",
    "PLAYER_DESC_DEF",   "PLAYER_DESC_SKILL_ATK", "PLAYER_DESC_SKILL_DEF"};

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

void setNumber(engine::Label* label, const char* pattern, TextFormat::Arg value) {
    label->setString(TextFormat::format(pattern, {std::move(value)}));
}

}  // namespace

void CCBPopupCharacterInfo::bind(engine::ScreenBindings& b) {
    b.member("characterInfoLayer", characterInfoLayer);
    b.member("infoLayer", infoLayer);
    b.member("levelLabel", levelLabel);
    b.member("playerIcon", playerIcon);
    b.member("playerImage", playerImage);
    b.member("playerName", playerName);
    b.member("starLayer", starLayer);
    b.member("levelNameLabel", levelNameLabel);
    b.member("levelValueLabel", levelValueLabel);
    b.member("powerNameLabel", powerNameLabel);
    b.member("powerValueLabel", powerValueLabel);
    b.member("growNameLabel", growNameLabel);
    b.member("growValueLabel", growValueLabel);
}

void CCBPopupCharacterInfo::initWithJob(int job, int) {
    CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    const int gender = UserData::instance()->getPlayerGender(job);
    ViewHelper::setSpriteTextureUsingRandomReader(playerImage, characters.getCharacterImage(job, gender));
    ViewHelper::setSpriteTextureUsingRandomReader(playerIcon, characters.getJobImage(job, 2));
    // Job 0 shows the user's own name; other jobs take theirs from the character table.
    const std::string name = job == 0 ? UserData::instance()->getName() : characters.getJobName(job, true);
    ViewHelper::setLabelProperty(playerName, name.c_str(), kNameColor, kStroke, 30, 2);
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    // No record means no level, values or grade to show, so those labels and stars are left
    // untouched and only the skill text is added.
    if (!info) {
        engine::log("CCBPopupCharacterInfo::initWithJob no character of job %d", job);
        refreshSkillDec(job);
        return;
    }
    const std::string level = TextFormat::format(text("PLAYER_INFO_VIEW_01"), {static_cast<long long>(info->level)});
    ViewHelper::setLabelProperty(levelLabel, level.c_str(), kValueColor, kStroke, 20, 2);
    refreshCharacterDec(info, job);
    refreshSkillDec(job);
    refreshGrade(info->grade);
}

void CCBPopupCharacterInfo::refreshCharacterDec(const PlayerInfo* info, int job) {
    if (!info) return;
    const long long values[kValueLabels] = {info->combatPower, info->hp,          info->attack,
                                            info->defense,     info->attackSkill, info->defenseSkill};
    // Tags start at 1 and the arrays at 0, so the label tagged 3 takes index 2, the attack text
    // and value. A tag without a label is skipped and the rest are still filled.
    for (int tag = 1; tag <= kValueLabels; ++tag) {
        auto* label = infoLayer->getChildByTag<engine::Label>(tag);
        if (!label) continue;
        label->setColor(kValueColor);
        label->setString(TextFormat::format(text(kValueKeys[tag - 1]), {values[tag - 1]}));
    }
    setNumber(levelValueLabel, "%d", static_cast<long long>(info->level));
    setNumber(powerValueLabel, "%d", static_cast<long long>(info->combatPower));
    // Growth depends on both job and grade. A missing grade row shows as 0.00, and the cast to
    // double suits the %0.2f pattern.
    const CharacterGradeData* grade = CharacterGradeMgr::instance().getCharacterGradeData(job, info->grade);
    setNumber(growValueLabel, "%0.2f", static_cast<double>(grade ? grade->value6 : 0));
}

void CCBPopupCharacterInfo::refreshSkillDec(int job) {
    // The row is chosen by job and gender together; without one no skill text is added.
    const CharacterInfo* row =
        CharacterInfoDataMgr::instance().getCharacterInfo(job, UserData::instance()->getPlayerGender(job));
    if (!row) return;
    // Two lines, each a heading in one colour followed by its text in another: the job name with
    // its description, then a fixed heading with the row's further text.
    const std::string skill = GameCommon::createColorString(row->mJobName, kSkillNameColour) + "  " +
                              GameCommon::createColorString(row->mDesc, kSkillTextColour) + "\n" +
                              GameCommon::createColorString(text("PLAYER_INFO_VIEW_08"), kSkillNameColour) + "  " +
                              GameCommon::createColorString(row->mText7, kSkillTextColour);
    const engine::Size area = characterInfoLayer->getContentSize();
    // The layer's width is passed on for the text, so the layer must already have its size from
    // the layout.
    engine::Ref<ZNTextView> view =
        ZNTextView::create(engine::Color4B{0, 0, 0, 0}, skill, area.width, ViewHelper::kFontName, 20, kSkillColor);
    if (!view) return;
    // The anchor is the view's top left corner and it is placed at the layer's full height, so the
    // text starts at the top and grows downwards whatever its length.
    view->setAnchorPoint({0, 1});
    view->setPosition(0, area.height);
    // Every call adds another text view and removes none, so a card should get one call;
    // initWithJob makes exactly one on either of its paths.
    characterInfoLayer->addChild(view.get());
}

// Grade 3 shows stars 1 to 3 and hides 4 to 6; 0 hides them all, and a grade above 6 shows all
// six.
void CCBPopupCharacterInfo::refreshGrade(int grade) {
    for (int n = 1; n <= kStars; ++n)
        if (engine::Node* star = starLayer->getChildByTag(n)) star->setVisible(grade >= n);
}

bool CCBPopupCharacterInfo::onTouchBegan(engine::Touch*) {
    // Removal may release the last reference to this card, so no member is touched afterwards.
    removeFromParent();
    return true;
}
