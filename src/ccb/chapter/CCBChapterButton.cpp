/*
 * Draws one section's button in the chapter selection and forwards its presses to the popup.
 * setChapterButton stores the section, its kind and the popup, then chooses pictures, name, rating
 * and lock by the section's battle status; the drawing helpers and press handlers work from those
 * stored values, so it has to run before them. A current section not yet cleared also gets an
 * animated sprite, which update advances. The speech bubbles are set separately, by setDialogView,
 * from the village's find-chapter state.
 */
#include "ccb/chapter/CCBChapterButton.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "core/Log.h"
#include "modes/chapter/ChapterMgr.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kBossName{255, 103, 1};
constexpr engine::Color3B kPlainName{254, 232, 82};
constexpr engine::Color3B kGreyName{50, 50, 50};
constexpr engine::Color3B kNameStroke{48, 11, 0};
constexpr float kNameSize = 24;
constexpr float kNameStrokeWidth = 2;
constexpr float kLoadedStrokeWidth = 0.5f;
// The find-chapter states of the leader that name a bubble text.
constexpr int kFindMaterials = 1;
constexpr int kFindMonsters = 2;
constexpr int kFindMaterialsAgain = 3;

// A grey copy of a loose picture on the sprite, with the copy's whole rectangle.
void setGrey(engine::Sprite* sprite, const std::string& path) {
    // An empty path or a failed grey copy leaves the sprite with the picture it had.
    if (path.empty()) return;
    engine::Ref<engine::Texture> grey = GameCommon::createTextureWithGrayColor(path);
    if (!grey) return;
    sprite->setTexture(grey.get());
    // The sprite may still carry the rectangle of a picture of another size, which would crop or
    // overrun the grey copy.
    sprite->setTextureRect({0, 0, static_cast<float>(grey->pixelsWide()), static_cast<float>(grey->pixelsHigh())});
}

}  // namespace

CCBChapterButton::CCBChapterButton() = default;
CCBChapterButton::~CCBChapterButton() = default;

void CCBChapterButton::bind(engine::ScreenBindings& b) {
    b.member("chapterBG", chapterBG);
    b.member("chapterIcon", chapterIcon);
    b.member("lockSpr", lockSpr);
    b.member("monsterSpr", monsterSpr);
    b.member("chapterText", chapterText);
    b.member("chapterButton", chapterButton);
    b.member("cleanButton", cleanButton);
    b.member("dialogLayerL", dialogLayerL);
    b.member("dialogTextL", dialogTextL);
    b.member("dialogLayerR", dialogLayerR);
    b.member("dialogTextR", dialogTextR);
    b.member("spriteLayer", spriteLayer);
    b.member("labelBg", labelBg);
    b.handler("onChapterPressed", &CCBChapterButton::onChapterPressed);
    b.handler("cleanAllMonster", &CCBChapterButton::cleanAllMonster);
}

void CCBChapterButton::onLoadCompleted() {
    // A thin stroke for the label as loaded; setting the name later replaces it with the wider
    // kNameStrokeWidth.
    chapterText->enableStroke(kNameStroke, kLoadedStrokeWidth);
    // The clean button and both bubbles start hidden. The first appears only for a completed
    // section with a high enough grade, a bubble only through setDialogView.
    cleanButton->setVisible(false);
    dialogLayerL->setVisible(false);
    dialogLayerR->setVisible(false);
}

void CCBChapterButton::onEnter() {
    CCBBase::onEnter();
    // Paired with the unschedule in onExit, so the animation advances only while the button is on
    // stage.
    scheduleUpdate();
}

void CCBChapterButton::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

void CCBChapterButton::update(float dt) {
    // The frame time is scaled by kGlowSpeed, which changes the pace of this animation alone.
    if (mCurSprite) mCurSprite->update(dt * kGlowSpeed);
}

std::string CCBChapterButton::buttonPicture(int kind, bool boss, int state) {
    // The picture number is the state added to a base for the button's look. The instance kind is
    // tested first, so a boss section of an instance uses the instance picture and not the boss
    // one.
    int number = state + kPlainPicture;
    if (kind == Chapter::kInstance)
        number = state + kInstancePicture;
    else if (boss)
        number = state + kBossPicture;
    std::string picture(kPictureFolder);
    picture.append("stagemap_sicon").append(std::to_string(number)).append(".png");
    return picture;
}

std::string CCBChapterButton::ratingPicture(int grade) {
    static constexpr const char* kRatings[] = {"stagemap_b.png", "stagemap_a.png", "stagemap_s.png",
                                               "stagemap_s_plus.png"};
    // Grades count from 1 and the table from 0: grade 3 reads index 2, stagemap_s.png. Any grade
    // outside 1 to 4 gives an empty path, which showGrey takes as no rating.
    if (grade < 1 || grade > 4) return "";
    return std::string(kPictureFolder) + kRatings[grade - 1];
}

std::string CCBChapterButton::bossPicture(int monsterId) {
    std::string picture(kPictureFolder);
    picture.append("stagemap_n").append(std::to_string(monsterId)).append(".png");
    return picture;
}

void CCBChapterButton::setChapterButton(int kind, const pb::SectionInfo& section, CCBPopupSelectChapter* popup,
                                        int fastBattleGrade) {
    mPopup = popup;
    section_ = section;
    mKind = kind;
    // Set before the table lookup, so a section missing from the chapter table still has a plain
    // background. Such a section gets nothing further, as the function returns below.
    ViewHelper::setSpriteTexture(chapterBG, buttonPicture(kind, false, kNormalState));
    sectionId_ = section.sectionid();
    const Chapter* chapter = ChapterMgr::instance().getChapterData(sectionId_);
    if (chapter == nullptr) return;
    const bool boss = chapter->mBossId > 0;
    switch (section.battlestatus()) {
        // A locked section shows only its background: name plate, rating and monster are hidden
        // and the button is disabled. lockSpr is left as loaded, while the other handled states
        // hide it.
        case CCBPopupSelectChapter::kLocked:
            ViewHelper::setSpriteTexture(chapterBG, buttonPicture(kind, boss, kNormalState));
            chapterIcon->setVisible(false);
            labelBg->setVisible(false);
            monsterSpr->setVisible(false);
            chapterButton->setEnabled(false);
            break;
        case CCBPopupSelectChapter::kCurrent:
            setPictures(boss);
            if (boss) ViewHelper::setSpriteTexture(monsterSpr, bossPicture(chapter->mBossId));
            setName(boss);
            lockSpr->setVisible(false);
            // A current section may already have a grade. The rating picture is set only from
            // grade 1 up, since below that there is no file to load.
            if (section.grade() >= 1) ViewHelper::setSpriteTexture(chapterIcon, ratingPicture(section.grade()));
            chapterIcon->setVisible(section.grade() >= 1);
            // Marks the section still to be beaten; a current section with another grade gets no
            // animation.
            if (section.grade() == CCBPopupSelectChapter::kNotCleared) addCurSprite();
            break;
        case CCBPopupSelectChapter::kCompleted:
            lockSpr->setVisible(false);
            setPictures(boss);
            ViewHelper::setSpriteTexture(chapterIcon, ratingPicture(section.grade()));
            chapterIcon->setVisible(true);
            if (boss) ViewHelper::setSpriteTexture(monsterSpr, bossPicture(chapter->mBossId));
            // Cleaning is offered for normal sections only, from the caller's grade upwards: with
            // a threshold of 3, grades 3 and 4 show the button and grade 2 does not.
            if (section.grade() >= fastBattleGrade && kind == Chapter::kNormal) {
                ViewHelper::setControlButtonTitle(cleanButton,
                                                  Language::instance()->getText("SELECT_CHAPTER_VIEW_03", ""));
                cleanButton->setTag(sectionId_);
                cleanButton->setVisible(true);
            }
            setName(boss);
            break;
        case CCBPopupSelectChapter::kGrey:
            showGrey(boss);
            break;
        default:
            break;
    }
}

// The background sprite and the button's normal state get the same picture, and the highlighted
// state its counterpart, so all three must be chosen with the same kind and boss flag. mKind has
// to be stored before this runs.
void CCBChapterButton::setPictures(bool boss) {
    ViewHelper::setSpriteTexture(chapterBG, buttonPicture(mKind, boss, kNormalState));
    ViewHelper::setControlButtonBg(chapterButton, engine::ControlState::Normal,
                                   buttonPicture(mKind, boss, kNormalState));
    ViewHelper::setControlButtonBg(chapterButton, engine::ControlState::Highlighted,
                                   buttonPicture(mKind, boss, kHighlightedState));
}

// Looks the chapter up again through sectionId_, so the id must be stored first. A boss section
// differs from a plain one only in the colour of its name.
void CCBChapterButton::setName(bool boss) {
    const Chapter* chapter = ChapterMgr::instance().getChapterData(sectionId_);
    if (!chapter) return;
    ViewHelper::setLabelProperty(chapterText, chapter->mChapterName.c_str(), boss ? kBossName : kPlainName, kNameStroke,
                                 kNameSize, kNameStrokeWidth);
}

// Unlike a locked section, a grey one keeps its name, its boss and any rating in view, drawn from
// grey copies, but it cannot be pressed either.
void CCBChapterButton::showGrey(bool boss) {
    const Chapter* chapter = ChapterMgr::instance().getChapterData(sectionId_);
    setGrey(chapterBG, buttonPicture(mKind, boss, kNormalState));
    if (boss && chapter) {
        setGrey(monsterSpr, bossPicture(chapter->mBossId));
        monsterSpr->setVisible(true);
    }
    // A grey section that was never rated has no rating picture: its rating stays empty.
    const std::string rating = ratingPicture(section_.grade());
    if (rating.empty()) {
        chapterIcon->setVisible(false);
    } else {
        setGrey(chapterIcon, rating);
        chapterIcon->setVisible(true);
    }
    if (chapter)
        ViewHelper::setLabelProperty(chapterText, chapter->mChapterName.c_str(), kGreyName, kNameStroke, kNameSize,
                                     kNameStrokeWidth);
    lockSpr->setVisible(false);
    chapterButton->setEnabled(false);
}

void CCBChapterButton::addCurSprite() {
    // Filling the button again keeps the sprite it has, so the animations do not pile up. If
    // loading fails the pointer stays null, update skips it and a later call tries again.
    if (mCurSprite) return;
    mCurSprite = Sprite::createWithFile(kGlowFile);
    if (!mCurSprite) return;
    mCurSprite->setAnchorPoint({0.5f, 0.5f});
    mCurSprite->setScale(kGlowScale, kGlowScale);
    mCurSprite->setCurrentAnimationID(0);
    spriteLayer->addChild(mCurSprite.get());
}

// Both labels get the same text, but exactly one bubble is shown, the left or the right. States 1
// and 3 share the materials text and 2 has the monsters text; any other state leaves the text
// empty while the bubble is still shown.
void CCBChapterButton::setDialogView(bool left) {
    const char* text = "";
    switch (Village::instance()->getFindChapterState()) {
        case kFindMaterials:
        case kFindMaterialsAgain:
            text = Language::instance()->getText("SELECT_CHAPTER_VIEW_04", "材料掉落副本");
            break;
        case kFindMonsters:
            text = Language::instance()->getText("SELECT_CHAPTER_VIEW_05", "怪物出现副本");
            break;
        default:
            break;
    }
    dialogTextL->setString(text);
    dialogTextR->setString(text);
    dialogLayerL->setVisible(left);
    dialogLayerR->setVisible(!left);
}

void CCBChapterButton::onChapterPressed(engine::Button*, unsigned) {
    // The popup receives the whole section as last set, not just its id. A button that was given
    // no popup ignores the press.
    if (mPopup) mPopup->gotoChapter(section_);
}

void CCBChapterButton::cleanAllMonster(engine::Button*, unsigned) {
    engine::logDebug("==============");
    // Here the id alone is enough; it is the one stored by the last setChapterButton.
    if (mPopup) mPopup->cleanAllMonster(sectionId_);
}
