/*
 * Shows one hero of the pub's list as a card and turns taps on it into a hire request, a trip to
 * the fragment draw or a preview popup. initViewInfo fills the card and remembers which of the two
 * buttons is in use, so that beHired can later relabel and disable it. The tap handlers do nothing
 * while the card is not clickable, and hire and find also ask guideAllows, so a running tutorial
 * limits which hero answers. makeClosingCard turns the card into a plain picture instead.
 */
#include "ccb/pub/CCBPubSection.h"

#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "io/FileUtils.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kUnlockCharacter = 2;  // the unlock kind of a hero
constexpr int kGuideDrawArg = 64;    // the draw's tutorial step when it opens from the pub's lesson
// Character ids as the pub list gives them, before the plus one that pubSectionHire sends.
constexpr int kHiredInLessonOne = 11, kHiredInLessonTwo = 2;
constexpr engine::Color3B kComplete{0, 255, 0};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string picture(const char* pattern, int value) {
    return TextFormat::format(pattern, {static_cast<long long>(value)});
}

std::string pubPicture(const char* pattern, int value) {
    return GameCommon::getCcbResroucePath("pub", picture(pattern, value).c_str());
}

}  // namespace

void CCBPubSection::bind(engine::ScreenBindings& b) {
    b.member("bg", bg);
    b.member("cardBg", cardBg);
    b.member("bgLight", bgLight);
    b.member("hire", hire);
    b.member("findBtn", findBtn);
    b.member("retainNum", retainNum);
    b.member("sign", sign);
    b.member("characterBg", characterBg);
    b.member("sprite", sprite);
    b.member("title", title);
    b.member("roleIcon", roleIcon);
    b.member("roleSprite", roleSprite);
    b.member("starSpr", starSpr);
    b.member("atkTypeIcon", atkTypeIcon);
    b.handler("openCharacterProperty", &CCBPubSection::openCharacterProperty);
    b.handler("pubSectionHire", &CCBPubSection::pubSectionHire);
    b.handler("onClickFindTatter", &CCBPubSection::onClickFindTatter);
}

int CCBPubSection::getCharacterId() const { return info_ ? info_->characterid() : -1; }

// The info is kept as a pointer, not copied as CCBPopupTatterView does, so the message must live
// as long as the card uses it. With a null info the hire, find and preview handlers start nothing;
// without a character row the method stops before a button is chosen.
void CCBPubSection::initViewInfo(CCBPopupPubView* pub, const pb::PbPubInfo* info) {
    pub_ = pub;
    info_ = info;
    bgLight->setVisible(false);
    if (!info) return;
    const int job = info->characterid();
    // Only character 0 follows the player's gender; the others use the gender 0 row and picture.
    gender_ = job == 0 ? UserData::instance()->getGender() : 0;
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    const CharacterInfo* row = characters.getCharacterInfo(job, gender_);
    if (!row) {
        engine::log("CCBPubSection::initViewInfo: no character row for job %d", job);
        return;
    }
    ViewHelper::setSpriteTextureUsingRandomReader(roleSprite, characters.getCharacterImage(job, gender_));
    ViewHelper::setSpriteTextureUsingRandomReader(roleIcon, characters.getJobImage(job, 2));
    roleIcon->setScale(kJobScale);
    ViewHelper::setSpriteTexture(cardBg, pubPicture("ccard_b_%d.png", row->mStar));
    ViewHelper::setSpriteTexture(bg, pubPicture("ccard_f_%d.png", row->mStar));
    ViewHelper::setLabelProperty(title, characters.getCharacterName(job, true).c_str(), engine::colors::white,
                                 engine::colors::black, title->getFontSize(), kStroke);
    const std::string fragments = TextFormat::format(
        text("PUB_VIEW_14"), {static_cast<long long>(info->num()), static_cast<long long>(info->reqnum())});
    // Strictly fewer fragments than needed means find: 9 of 10 keeps the find button, 10 of 10
    // brings the hire button and a green counter.
    if (info->num() < info->reqnum()) {
        activeButton_ = findBtn;
        ViewHelper::setControlButtonTitle(findBtn, text("PUB_VIEW_12"), ViewHelper::kTitleColor, engine::colors::black,
                                          kButtonFontSize, kStroke);
        hire->setVisible(false);
        findBtn->setVisible(true);
    } else {
        retainNum->setColor(kComplete);
        hire->setVisible(true);
        findBtn->setVisible(false);
        activeButton_ = hire;
    }
    retainNum->setString(fragments);
    const std::string signFile = picture("ccb/ccbResources/pub/tavern_sign%d.png", info->tips());
    // tips picks the sign's picture, and a value that has no file shows no sign.
    const bool hasSign = engine::FileUtils::instance().isFileExist(signFile);
    if (hasSign) ViewHelper::setSpriteTexture(sign, signFile);
    sign->setVisible(hasSign);
    // The stars are found by their tags, 1 to kStars, and a missing tag is skipped. mStar 4 shows
    // tags 1 to 4 and hides the rest.
    for (int i = 1; i <= kStars; ++i)
        if (engine::Node* star = starSpr->getChildByTag(i)) star->setVisible(row->mStar >= i);
    characterValue_ = info->charactervalue();
    engine::logDebug("酒館 戰力 %d", characterValue_);
    // The type icon is chosen from the monster record tied to this job; without one the icon is
    // left as it was.
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(MonsterDataMgr::getMonsterIdByJobId(job));
    if (!monster) return;
    ViewHelper::setSpriteTexture(atkTypeIcon, pubPicture("mcard_t%d.png", monster->mMonsterType));
    atkTypeIcon->setScale(kAttackTypeScale);
}

// The layout's nodes go with the children, so methods that use them, such as setSelect, must not
// be called on this card afterwards.
void CCBPubSection::makeClosingCard() {
    clickable_ = false;
    removeAllChildren();
    ViewHelper::addImageToCenter(this, GameCommon::getCcbResroucePath("pub", kClosingCard), {});
}

void CCBPubSection::beHired() {
    hired_ = true;
    if (!activeButton_) return;
    activeButton_->setEnabled(false);
    ViewHelper::setControlButtonTitle(activeButton_, text("PUB_VIEW_13"));
    if (engine::Node* holder = retainNum->getParent()) holder->setVisible(false);
}

void CCBPubSection::setSelect(bool selected) {
    selected_ = selected;
    bgLight->setVisible(selected);
}

int CCBPubSection::visibleStars() const {
    int shown = 0;
    for (int i = 1; i <= kStars; ++i)
        if (const engine::Node* star = starSpr->getChildByTag(i); star && star->isVisible()) ++shown;
    return shown;
}

// With no tutorial step every hero is allowed. In GUIDE_STEP_PUB_SECTION only character 11 passes,
// in GUIDE_STEP_PUB_SECTION_THIRD only character 2, and any other step refuses them all.
bool CCBPubSection::guideAllows(int characterId) {
    const int step = GuideMgr::instance().mGuideStep;
    return step == GUIDE_STEP_NONE || (step == GUIDE_STEP_PUB_SECTION_THIRD && characterId == kHiredInLessonTwo) ||
           (step == GUIDE_STEP_PUB_SECTION && characterId == kHiredInLessonOne);
}

void CCBPubSection::pubSectionHire(engine::Object*, unsigned) {
    if (!clickable_ || !info_ || !guideAllows(info_->characterid())) return;
    ViewHelper::startLoading();
    Network::instance()->unlock(kUnlockCharacter, info_->characterid() + 1);
}

void CCBPubSection::onClickFindTatter(engine::Object*, unsigned) {
    if (!clickable_) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!info_ || !guideAllows(info_->characterid())) return;
    auto action = std::make_unique<Action>(ACTION_OPEN_FRAGMENT_DRAW);
    // guideAllows has let only character 11 through in this step. If that hero is already unlocked
    // the tutorial ends here; otherwise the action carries step 64 on to the draw.
    if (GuideMgr::instance().mGuideStep == GUIDE_STEP_PUB_SECTION) {
        if (PlayerInfoMgr::instance()->isJobUnlocked(kHiredInLessonOne))
            GuideMgr::instance().stopGuide();
        else
            action->setGuideStep(kGuideDrawArg);
    }
    // The guide step has to be set before this, as the move leaves action empty.
    ActionManager::instance()->addAction(std::move(action));
    // The pub leaves for the draw; the card goes with it.
    engine::Ref<CCBPubSection> keep(this);
    // keep holds a reference until the handler returns, because removing the pub can free its
    // cards, this one included.
    if (pub_) pub_->removeFromParent();
}

void CCBPubSection::openCharacterProperty(engine::Object*, unsigned) {
    if (!clickable_) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (GuideMgr::instance().isRunning() || !info_ || !pub_) return;
    engine::Node* parent = pub_->getParent();
    if (!parent) return;
    engine::Ref<CCBPopupEquipChangingShow> preview = CCBPopupEquipChangingShow::createView();
    if (!preview) return;
    preview->initViewInfo(info_->characterid(), gender_, characterValue_);
    // The preview becomes a sibling of the pub, so removing the pub does not take it away.
    parent->addChild(preview.get());
}
