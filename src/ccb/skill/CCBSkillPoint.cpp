/*
 * Draws one button of the skill tree from its node number and status, and passes a press on to the
 * window that holds it. initWithParent writes straight to the bound controls, so it can run only
 * once the screen is loaded; it picks the pictures and leaves the texts to addSkillName. The
 * status object is held by reference and read at each call, so a change in it shows only when one
 * of these two methods runs again.
 */
#include "ccb/skill/CCBSkillPoint.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "core/Log.h"
#include "data/skill/SkillDataMgr.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kFolder = "skill";
constexpr engine::Color3B kNameColor{255, 243, 175};
constexpr float kFontSize = 22, kStrokeWidth = 2;

std::string picture(const std::string& file) { return GameCommon::getCcbResroucePath(kFolder, file.c_str()); }

}  // namespace

void CCBSkillPoint::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("imageView", imageView);
    b.member("skillName", skillName);
    b.member("levelLabel", levelLabel);
    b.handler("skillInfo", &CCBSkillPoint::skillInfo);
}

void CCBSkillPoint::initWithParent(CCBPopupSkill* popup, SkillStatus* status, int index) {
    popup_ = popup;
    status_ = status;
    index_ = index;
    using State = engine::ControlState;
    // The node number picks the pictures: index 3 gives skill_pskill3.png at rest and
    // skill_pskill3a.png while pressed or selected. The disabled picture carries no number, so
    // disabled nodes share one look.
    ViewHelper::setControlButtonBg(button, State::Normal, picture(TextFormat::format("skill_pskill%d.png", {index})));
    const std::string pressed = picture(TextFormat::format("skill_pskill%da.png", {index}));
    ViewHelper::setControlButtonBg(button, State::Highlighted, pressed);
    ViewHelper::setControlButtonBg(button, State::Selected, pressed);
    ViewHelper::setControlButtonBg(button, State::Disabled, picture("skill_pskill.png"));
    // A null status counts as locked: the node gets the locked frame and a disabled button, and
    // its labels stay as they were.
    const int state = status ? status->status : SkillStatus::kLocked;
    ViewHelper::setSpriteTexture(imageView,
                                 picture(state == SkillStatus::kLocked ? "skill_frame7.png" : "skill_frame6.png"));
    if (state == SkillStatus::kLocked) button->setEnabled(false);
    // The null test must stay in front, because addSkillName reads status_ without checking it.
    if (status && state >= 0 && state <= 3) addSkillName();
}

// Needs a status. States 0 and 2 hide the level, and the others write it first, so a skill missing
// from the table still shows its level.
void CCBSkillPoint::addSkillName() {
    const int state = status_->status;
    if (state == 0 || state == 2) {
        levelLabel->setVisible(false);
    } else {
        ViewHelper::setLabelProperty(levelLabel, status_->getLevelString().c_str(), engine::colors::white,
                                     engine::colors::black, kFontSize, kStrokeWidth);
        levelLabel->setVisible(true);
    }
    if (state == SkillStatus::kLocked) {
        ViewHelper::setLabelProperty(skillName, Language::instance()->getText("SKILL_VIEW_11", ""), kNameColor,
                                     engine::colors::black, kFontSize, kStrokeWidth);
        return;
    }
    const SkillData* row = SkillDataMgr::instance().getSkillData(status_->skillId);
    if (!row) {
        engine::logDebug("skill data is nil skillID = %d", status_->skillId);
        return;
    }
    // State 1 shows the bare skill name; any other state that gets this far has the SKILL_VIEW_12
    // text appended to it.
    const std::string name =
        state == 1 ? row->mSkill_name
                   : TextFormat::format(
                         "%s%s", {row->mSkill_name, std::string(Language::instance()->getText("SKILL_VIEW_12", ""))});
    ViewHelper::setLabelProperty(skillName, name.c_str(), kNameColor, engine::colors::black, kFontSize, kStrokeWidth);
}

void CCBSkillPoint::skillInfo(engine::Object*, unsigned) {
    engine::logDebug("CCBSkillPoint::skillInfo");
    if (popup_) popup_->skillInfo(this);
}
