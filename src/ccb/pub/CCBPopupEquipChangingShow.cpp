/*
 * Fills a hero preview by one of two entry points. initViewInfo dresses three figures by the stage
 * qualities from the game's data tables; initViewWithPlayerInfo puts a single figure, built from
 * the player's own record, into the middle holder. Both store power_ and, for an own hero,
 * ownCharacter_ before they call initCharacterDesc, which reads them for the texts. The figures
 * live in models_, and a scheduled updateSprite passes the time step on to them until the popup is
 * closed.
 */
#include "ccb/pub/CCBPopupEquipChangingShow.h"

#include <cmath>
#include <sstream>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/ModelSprite.h"
#include "core/Log.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

// Names the scheduled callback; both entry points use the same key.
constexpr const char* kUpdateKey = "updateSprite";
constexpr engine::Color3B kCaption{243, 151, 0};
constexpr engine::Color3B kNameColor{255, 239, 129}, kDescColor{117, 213, 225}, kNameStroke{69, 0, 0};
constexpr float kCaptionSize = 25, kNumberSize = 22, kTextSize = 25, kNameSize = 24, kStroke = 2, kDescStroke = 0.5f;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void caption(engine::Label* label, const std::string& value) {
    ViewHelper::setLabelProperty(label, value.c_str(), kCaption, engine::colors::black, kCaptionSize, kStroke);
}

void value(engine::Label* label, const std::string& value, float size) {
    ViewHelper::setLabelProperty(label, value.c_str(), engine::colors::white, engine::colors::black, size, kStroke);
}

}  // namespace

// Defined here because ModelSprite is only declared in the header, while models_ holds references
// to it.
CCBPopupEquipChangingShow::CCBPopupEquipChangingShow() = default;
CCBPopupEquipChangingShow::~CCBPopupEquipChangingShow() = default;

void CCBPopupEquipChangingShow::bind(engine::ScreenBindings& b) {
    b.member("firstEquip", firstEquip);
    b.member("midEquip", midEquip);
    b.member("finalEquip", finalEquip);
    b.member("equipDesc1", equipDesc1);
    b.member("equipDesc2", equipDesc2);
    b.member("equipDesc3", equipDesc3);
    b.member("starNode", starNode);
    b.member("tips", tips);
    b.member("nameLabel", nameLabel);
    b.member("descLabel", descLabel);
    b.member("growLabel", growLabel);
    b.member("growValueLabel", growValueLabel);
    b.member("powerLabel", powerLabel);
    b.member("powerValueLabel", powerValueLabel);
    b.member("jobLabel", jobLabel);
    b.member("jobDescLabel", jobDescLabel);
    b.member("skillLabel", skillLabel);
    b.member("skillDescLabel", skillDescLabel);
    b.member("jobIcon1", jobIcon1);
    b.member("jobIcon2", jobIcon2);
    b.member("jobIcon3", jobIcon3);
    b.handler("onClickBack", &CCBPopupEquipChangingShow::onClickBack);
}

engine::Label* CCBPopupEquipChangingShow::getDesc(int stage) const {
    // Stages count from 0 and the member names from 1, so stage 0 is equipDesc1. The array is
    // built on each call because the pointers are filled in by binding, after construction; at()
    // throws for a stage outside 0 to 2.
    const std::array<engine::Label*, 3> descs{equipDesc1, equipDesc2, equipDesc3};
    return descs.at(stage);
}

engine::Node* CCBPopupEquipChangingShow::getStageHolder(int stage) const {
    // Must keep the order of getDesc, since initViewInfo uses one stage number for the figure and
    // its caption.
    const std::array<engine::Node*, 3> holders{firstEquip, midEquip, finalEquip};
    return holders.at(stage);
}

engine::Sprite* CCBPopupEquipChangingShow::getJobIcon(int stage) const {
    const std::array<engine::Sprite*, 3> icons{jobIcon1, jobIcon2, jobIcon3};
    return icons.at(stage);
}

std::string CCBPopupEquipChangingShow::growthText(int growth) {
    std::ostringstream out;
    // 25 gives 1.25 and 100 gives 2: the stream drops trailing zeros, and the float cast keeps the
    // division from cutting off the fraction.
    out << (static_cast<float>(growth) + 100) / 100;
    return out.str();
}

engine::Ref<ModelSprite> CCBPopupEquipChangingShow::createSpriteWithCharacterId(int characterId, int gender,
                                                                                int quality) const {
    // The look starts from the job's default icon, is handed to the equipment lookup for this
    // quality, and only then goes into the model.
    Icon icon = ModelSprite::getDefaultIconByJob(characterId, gender);
    MonsterItemDataMgr::instance().getIconBy(characterId, gender, kAllParts, quality, icon);
    engine::Ref<ModelSprite> model = ModelSprite::create();
    model->initWithJob(characterId, icon, gender);
    model->setCurrentAnimation(0, true, -1);
    return model;
}

void CCBPopupEquipChangingShow::showStars(int grade) {
    // The stars are found by their tags 1 to 6; grade 4 shows 1 to 4 and hides 5 and 6. A missing
    // tag is skipped.
    for (int i = 1; i <= kStars; ++i)
        if (engine::Node* star = starNode->getChildByTag(i)) star->setVisible(grade >= i);
    const float x0 = std::trunc(starNode->getPositionX());
    // Half a step to the right for each hidden star keeps the visible ones centred. With a node
    // 300 wide the step is 60, so grade 4 moves it by 2 * 60 * 0.5 = 60. The shift adds to the
    // present position, so a second call would move the row again.
    const float shift = static_cast<float>(kStars - grade) * (starNode->getContentSize().width / 5) * 0.5f;
    starNode->setPositionX(std::trunc(x0 + shift));
}

void CCBPopupEquipChangingShow::initViewInfo(int characterId, int gender, int power) {
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    const CharacterInfo* row = characters.getCharacterInfo(characterId, gender);
    // Checked before anything is changed, so an unknown hero leaves the popup as it was loaded;
    // the row is needed again at the end for the stars.
    if (!row) {
        engine::log("CharacterInfo* cInfo is nil");
        return;
    }
    // Has to be set before initCharacterDesc, which prints it.
    power_ = power;
    for (engine::Sprite* icon : {jobIcon1, jobIcon2, jobIcon3}) {
        ViewHelper::setSpriteTextureUsingRandomReader(icon, characters.getJobImage(characterId, 2));
        icon->setScale(kJobScale);
    }
    // One pass for each stage: stage 0 wears quality 1, stage 1 quality 4 and stage 2 quality 6.
    for (size_t stage = 0; stage < kStageQualities.size(); ++stage) {
        const int quality = kStageQualities[stage];
        models_[stage] = createSpriteWithCharacterId(characterId, gender, quality);
        getStageHolder(static_cast<int>(stage))->addChild(models_[stage].get());
        const ItemSetData* set = ItemSetMgr::instance().getItemSetData(characterId, quality);
        // Without set data the figure still stands; only its caption is left alone.
        if (!set) continue;
        engine::Label* desc = getDesc(static_cast<int>(stage));
        desc->setString(set->name);
        desc->enableStroke(engine::colors::black, kDescStroke);
        engine::logDebug("m_equipDesc%d %s", static_cast<int>(stage) + 1, set->name.c_str());
    }
    schedule(kUpdateKey, [this](float dt) { updateSprite(dt); });
    initCharacterDesc(characterId);
    ViewHelper::setLabelProperty(nameLabel, characters.getJobName(characterId, true).c_str(), kNameColor, kNameStroke,
                                 kNameSize, kStroke);
    ViewHelper::setLabelProperty(descLabel, text("PLAYER_INFO_VIEW_14").c_str(), kDescColor, kNameStroke, kNameSize,
                                 kStroke);
    // The stars show the grade from the data table here, whereas the player's own hero shows the
    // grade it has reached.
    showStars(row->mStar);
}

void CCBPopupEquipChangingShow::initViewWithPlayerInfo(int characterId) {
    PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId);
    if (!info) {
        engine::log("CCBPopupEquipChangingShow::initViewWithPlayerInfo: no hero %d", characterId);
        return;
    }
    // Set before initCharacterDesc, which takes the grade for the growth value from the player's
    // record only when this flag is on.
    ownCharacter_ = true;
    power_ = info->combatPower;
    const int gender = UserData::instance()->getPlayerGender(characterId);
    // Only the middle figure is made. The other two entries are not filled here, which is why
    // updateSprite tests each one.
    models_[1] = ModelSprite::create();
    // The look comes from the hero's own record, not from a stage quality.
    models_[1]->initWithJob(characterId, info->getModelIcon(), gender);
    models_[1]->setCurrentAnimation(0, true, -1);
    midEquip->addChild(models_[1].get());
    equipDesc2->setString(TextFormat::format("LV:%d", {static_cast<long long>(info->level)}));
    equipDesc2->enableStroke(engine::colors::black, kDescStroke);
    // The outer stages have no figure for an own hero, so their holders are hidden.
    finalEquip->setVisible(false);
    firstEquip->setVisible(false);
    schedule(kUpdateKey, [this](float dt) { updateSprite(dt); });
    initCharacterDesc(characterId);
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    // The figure, its level and the timer are already in place at this point; a missing row costs
    // only the name, stars and job icon, besides the texts that initCharacterDesc skips for the
    // same reason.
    if (!characters.getCharacterInfo(characterId, gender)) {
        engine::log("CharacterInfo* cInfo is nil");
        return;
    }
    ViewHelper::setLabelProperty(nameLabel, characters.getJobName(characterId, true).c_str(), kNameColor, kNameStroke,
                                 kNameSize, kStroke);
    ViewHelper::setLabelProperty(descLabel, text("PLAYER_INFO_VIEW_14").c_str(), kDescColor, kNameStroke, kNameSize,
                                 kStroke);
    showStars(info->grade);
    ViewHelper::setSpriteTextureUsingRandomReader(jobIcon2, characters.getJobImage(characterId, 2));
    jobIcon2->setScale(kJobScale);
}

void CCBPopupEquipChangingShow::initCharacterDesc(int characterId) {
    const int gender = UserData::instance()->getPlayerGender(characterId);
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(characterId, gender);
    if (!row) {
        engine::log("CharacterInfo* cInfo is nil");
        return;
    }
    // own is null for a preview from the data tables, and also if the record cannot be found; both
    // fall back to the star count of the table row.
    const PlayerInfo* own = ownCharacter_ ? PlayerInfoMgr::instance()->getPlayerInfo(characterId) : nullptr;
    const int grade = own ? own->grade : row->mStar;
    caption(growLabel, text("PUB_VIEW_15"));
    // A grade without data leaves only the growth number unset; the texts below are still filled.
    if (const CharacterGradeData* data = CharacterGradeMgr::instance().getCharacterGradeData(characterId, grade)) {
        value(growValueLabel, growthText(data->value6), kNumberSize);
    } else {
        engine::log("CCBPopupEquipChangingShow: no grade %d of hero %d", grade, characterId);
    }
    caption(powerLabel, text("PUB_VIEW_16"));
    value(powerValueLabel, std::to_string(power_), kNumberSize);
    caption(jobLabel, row->mJobName);
    value(jobDescLabel, row->mDesc, kTextSize);
    caption(skillLabel, text("PLAYER_INFO_VIEW_11"));
    value(skillDescLabel, row->mText7, kTextSize);
    engine::logDebug("%s", row->mText7.c_str());
    // Passes the label's own font size back in, so the size set in the screen layout stays.
    ViewHelper::setLabelProperty(tips, text("PLAYER_INFO_VIEW_12").c_str(), engine::colors::white,
                                 engine::colors::black, tips->getFontSize(), kStroke);
}

void CCBPopupEquipChangingShow::updateSprite(float dt) {
    for (const engine::Ref<ModelSprite>& model : models_)
        if (model) model->update(dt);
}

void CCBPopupEquipChangingShow::onClickBack(engine::Object*, unsigned) { removeFromParent(); }
